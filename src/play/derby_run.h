#pragma once

#include <cstdint>

// The derby in progress.
struct DerbyRun {
    std::int32_t opponent = 0;
    std::int32_t norma = 0;
    std::int32_t home_runs = 0;
    std::int32_t balls_left = 0;
    std::int32_t streak = 0;
    std::int32_t score = 0;
    std::int32_t pitch_without_hr = 0;
    std::int32_t pitcher = 0;
    std::int32_t batter = 0;
    std::int32_t cycle_frame = 0;
    std::int32_t hr_show_frames = 0;
};

// The player always bats with this row of the batter table.
inline constexpr int kPlayerBatter = 28;
