#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of the frame log the game, the floor and screen_cost write (shell/frame_log.h).
struct LoggedFrame {
    std::int64_t frame = 0;
    int state = 0;
    int pacer_index = 0;
    int deadline_ms = -1;
    int tick_ms = 0;
    std::int64_t present_us = 0;
    std::int64_t cpu_us = 0;
    std::int64_t rss_kb = -1;
};

// The rows of a log; false with the reason in `error` when the file is missing or broken.
bool read_frame_log(const std::string& path, std::vector<LoggedFrame>& frames, std::string& error);
