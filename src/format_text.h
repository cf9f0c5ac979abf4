#pragma once

#include <string>

// grouped_number, which the platforms' own lines use too.
#include "platform/language.h"

// printf-style text, formatted into a string of at most 1023 characters. Screens draw with it and
// the table and save readers word their console messages with it, so it belongs to neither.
// gnu_printf: C99's formats (%zu) are checked on MinGW too, where libstdc++ has the C library
// format them itself.
// clang (the web build's emscripten) knows no gnu_printf; its printf checks the same formats.
#if defined(__clang__)
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
#else
std::string format_text(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
#endif
