/*
 * Formats through a fixed stack buffer, which vsnprintf cuts and terminates before the string
 * copy.
 */
#include "format_text.h"

#include <cstdarg>
#include <cstdio>

std::string format_text(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}
