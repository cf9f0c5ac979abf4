#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "game.h"

// A record of every presented frame, for the benchmarks only: which state ran, when the pacer
// meant the frame to end, when it was presented and what the process had used by then. One CSV
// row per frame:
//   frame,state,pacer_index,deadline_ms,tick_ms,present_us,cpu_us,rss_kb
// deadline_ms is -1 on the first frame (it has none); tick_ms is the game's tick read just after
// present_us (steady clock), so the two time lines can be matched; rss_kb is read once per
// 60-frame cycle and is -1 on the other frames.
struct FrameLogFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct FrameLog {
    std::unique_ptr<std::FILE, FrameLogFile> file;
    std::int64_t frames = 0;
    std::int32_t last_state = -1;
    // The first frames of the first states are marks of the start (platform/startup_marks.h):
    // the boot frame and the title's first frame.
    int states_marked = 0;
};

// What the log needs to know of a frame before it runs.
struct FrameMark {
    std::int32_t state = 0;
    std::int32_t pacer_index = 0;
    std::optional<int> deadline_ms;
};

// Nothing, with the reason in `error`, when the file cannot be written.
std::unique_ptr<FrameLog> open_frame_log(const std::string& path, std::string& error);
FrameMark mark_frame(const Game& g);
// Called right after the frame was presented.
void log_frame(FrameLog& log, const FrameMark& mark, Game& g);
// The game's loop with every frame logged.
void run_logged_game(Game& g, FrameLog& log);
