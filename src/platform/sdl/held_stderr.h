#pragma once

#include <cstdio>
#include <string_view>

// Sound libraries (ALSA above all) write screens of their own complaints to stderr while they
// look for a device; the game says in one line what came of it, so they are held back meanwhile.
// The device is looked for on a thread of its own while the game boots and plays its first
// frames, so the game's own lines must still get through: those written by write_game_stderr go
// straight to the terminal, and lines beginning "bangarotta: " written any other way are let
// through once the hold ends.
class HeldStderr {
  public:
    HeldStderr();
    ~HeldStderr();
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

  private:
    int saved_ = -1;
    std::FILE* held_ = nullptr;
};

// A text of the game's own on stderr, held back by no HeldStderr.
void write_game_stderr(std::string_view text);
