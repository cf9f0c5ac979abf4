#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncates toward zero like an integer conversion, but a value beyond the 32-bit range (a
// runaway ball from a hand-edited table) saturates, and NaN gives 0.
inline std::int32_t truncate_to_int32(double value) {
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= kLowest) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value >= kHighest) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}
