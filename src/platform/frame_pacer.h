#pragma once

#include <array>
#include <cstdint>

inline constexpr int kCycleFrames = 60;
inline constexpr double kFramePeriodMs = 16.666666666666668;
inline constexpr int kCycleMs = 1000;

// Holds the frame rate at 60 per second: each frame's end is aimed at a fixed point of a
// 60-frame cycle, so errors do not pile up. It counts in the platform's ticks; the loop that
// waits by it is the shell's (shell/main_loop.h).
struct FramePacer {
    std::int32_t frame_index = 0;
    std::int32_t cycle_start_ms = 0;
    std::int32_t last_frame_ms = 0;
    std::array<std::int32_t, kCycleFrames> frame_ms{};
    double average_ms = 0;
};
