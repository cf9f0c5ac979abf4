/*
 * Writes one CSV row for each frame that was presented. The mark is taken before the frame runs,
 * because running it can change the state and moves the pacer on, and the row is written from that
 * mark once run_frame returns true. A frame that ends the loop therefore leaves no row.
 */
#include "shell/frame_log.h"

#include <chrono>
#include <cinttypes>
#include <ctime>

#include "platform/process_memory.h"
#include "platform/startup_marks.h"
#include "shell/main_loop.h"

namespace {

// A clock of 1000 ticks a second gives 1000 us a tick; one of 1000000 gives 1.
constexpr std::int64_t kMicrosecondsPerClock = 1000000 / CLOCKS_PER_SEC;
constexpr std::int64_t kNotMeasured = -1;
constexpr int kStatesMarked = 2;
constexpr std::uint64_t kBytesPerKiB = 1024;

std::int64_t steady_us() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

// The resident memory in KiB, as the log's rss_kb column counts it.
std::int64_t resident_kb() {
    std::optional<std::uint64_t> bytes = resident_bytes();
    return bytes ? static_cast<std::int64_t>(*bytes / kBytesPerKiB) : kNotMeasured;
}

}  // namespace

std::unique_ptr<FrameLog> open_frame_log(const std::string& path, std::string& error) {
    auto log = std::make_unique<FrameLog>();
    log->file.reset(std::fopen(path.c_str(), "w"));
    if (!log->file) {
        error = "cannot write the frame log " + path;
        return nullptr;
    }
    // Whole lines reach the file as they are written, so a watcher sees each frame at once.
    std::setvbuf(log->file.get(), nullptr, _IOLBF, 0);
    std::fputs("frame,state,pacer_index,deadline_ms,tick_ms,present_us,cpu_us,rss_kb\n",
               log->file.get());
    return log;
}

FrameMark mark_frame(const Game& g) {
    return FrameMark{g.func_state, g.pacer.frame_index, frame_deadline_ms(g.pacer)};
}

void log_frame(FrameLog& log, const FrameMark& mark, Game& g) {
    // Read before anything else, so that neither the memory read nor the formatting delays the
    // recorded time.
    std::int64_t present = steady_us();
    int tick = g.platform->tick_ms();
    std::int64_t cpu = static_cast<std::int64_t>(std::clock()) * kMicrosecondsPerClock;
    std::int64_t rss = mark.pacer_index == 0 ? resident_kb() : kNotMeasured;
    std::fprintf(log.file.get(), "%" PRId64 ",%d,%d,%d,%d,%" PRId64 ",%" PRId64 ",%" PRId64 "\n",
                 log.frames, mark.state, mark.pacer_index, mark.deadline_ms.value_or(-1), tick,
                 present, cpu, rss);
    ++log.frames;
    // last_state starts at -1, so the first frame logged counts as a change of state. A state that
    // lasts many frames is marked once, and after kStatesMarked marks no more are made.
    if (mark.state != log.last_state && log.states_marked < kStatesMarked) {
        ++log.states_marked;
        mark_startup_phase(("frame_state_" + std::to_string(mark.state)).c_str());
    }
    log.last_state = mark.state;
}

void run_logged_game(Game& g, FrameLog& log) {
    for (;;) {
        FrameMark mark = mark_frame(g);
        if (!run_frame(g)) {
            return;
        }
        log_frame(log, mark, g);
    }
}
