#include "format_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

std::string format_text(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

std::string grouped_number(long long value) {
    constexpr int kGroup = 3;
    std::string digits = std::to_string(std::llabs(value));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % kGroup == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}
