#pragma once

#include <string_view>

// Sound libraries (ALSA above all) write screens of their own complaints to stderr while they
// look for a device; the game says in one line what came of it, so they are held back meanwhile.
// The device is looked for on a thread of its own while the game boots and plays its first
// frames, so the game's own lines must still get through: the desktop leads the game's log
// (platform/game_log.h) to write_game_stderr, which writes straight to the terminal. Whatever
// else is written to stderr meanwhile is dropped. Written once for each system:
// posix/held_stderr_posix.cpp; windows/held_stderr_windows.cpp, where nothing needs holding.
class HeldStderr {
  public:
    HeldStderr();
    ~HeldStderr();
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

  private:
    int saved_ = -1;
    int dropped_ = -1;
};

// A text of the game's own on stderr, held back by no HeldStderr.
void write_game_stderr(std::string_view text);
