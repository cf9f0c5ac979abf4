#include <cstdio>

#include "platform/sdl/held_stderr.h"

// Windows' sound drivers say nothing on stderr: there is nothing to hold back.
HeldStderr::HeldStderr() = default;
HeldStderr::~HeldStderr() = default;

void write_game_stderr(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}
