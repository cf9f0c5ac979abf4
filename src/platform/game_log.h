#pragma once

#include <string_view>

// The game's own lines for the terminal: the detail of a broken file, the message console's echo,
// a refusal. They go to stderr unless the platform leads them elsewhere: the desktop holds stderr
// back while a sound library looks for a device on a thread of its own, and the game's lines
// must get past that hold while the sound library's complaints do not.
using GameLogWriter = void (*)(std::string_view text);
// Set once, before any thread that could write starts.
void lead_game_log_to(GameLogWriter writer);

void write_game_log(std::string_view text);
// One line, "bangarotta: " and the text printf would make of the format and the values.
void say_in_game_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
