/*
 * Keeps what must be remembered about a batted ball between frames.
 */
#pragma once

#include <array>
#include <cstdint>

// The play after contact.
struct BattedBall {
    std::int32_t home_run = 0;
    std::int32_t settled = 0;
    std::int32_t settle_frames = 0;
    std::int32_t distance_x100 = 0;
    std::int32_t score_x100 = 0;
    // Depth at the ball's present x, then at its next x.
    std::array<double, 2> fence_depth{};
    double fence_slope = 0;
};
