#pragma once

#include <string>

// printf-style text, formatted into a string of at most 1023 characters. Screens draw with it and
// the table and save readers word their console messages with it, so it belongs to neither.
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
