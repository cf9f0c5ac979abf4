// Figures from frame logs (shell/frame_log.h), one line of name=value pairs per call.
//
//   frame_stats pacing LOG [--states S,S...] [--skip N] [--limit N]
//       frame intervals, 60-frame cycles, lateness against the pacer's deadlines and process
//       CPU, over the frames of the given states after the first N of them
//   frame_stats cost LOG --last N
//       process CPU per frame over the last N frames
//   frame_stats memory LOG [--states S,S...] [--skip N] --span N
//       resident memory at the first sample of the given states (after the first N of them),
//       N frames later, and the most it reached in between
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame_log_reader.h"

namespace {

constexpr const char* kUsage =
    "usage: frame_stats pacing LOG [--states S,S...] [--skip N] [--limit N]\n"
    "       frame_stats cost LOG --last N\n"
    "       frame_stats memory LOG [--states S,S...] [--skip N] --span N\n";
constexpr int kCycleFrames = 60;
constexpr double kUsPerMs = 1000.0;
// Half the frames over which the steady clock and the game's tick are matched: the two may
// drift apart slowly, so each frame is matched against its neighbourhood only.
constexpr std::size_t kClockMatchHalfWindow = 300;

struct Options {
    std::string command;
    std::string path;
    std::set<int> states;
    std::size_t skip = 0;
    std::size_t limit = 0;
    std::size_t last = 0;
    std::int64_t span = 0;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "frame_stats: %s\n", message.c_str());
    return 2;
}

// Nearest-rank percentile of sorted values.
double percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) {
        return NAN;
    }
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::vector<LoggedFrame> select_frames(const std::vector<LoggedFrame>& all, const Options& o) {
    std::vector<LoggedFrame> chosen;
    std::size_t skipped = 0;
    for (const LoggedFrame& f : all) {
        if (!o.states.empty() && o.states.count(f.state) == 0) {
            continue;
        }
        if (skipped < o.skip) {
            ++skipped;
            continue;
        }
        if (o.limit != 0 && chosen.size() >= o.limit) {
            break;
        }
        chosen.push_back(f);
    }
    return chosen;
}

// Where the game's tick 0 lies on the steady clock, in µs, near frame i: the tick is the steady
// time truncated to whole milliseconds, so the smallest difference nearby is the offset.
double tick_origin_us(const std::vector<LoggedFrame>& frames, std::size_t i) {
    std::size_t from = i > kClockMatchHalfWindow ? i - kClockMatchHalfWindow : 0;
    std::size_t to = std::min(frames.size(), i + kClockMatchHalfWindow + 1);
    double origin = INFINITY;
    for (std::size_t j = from; j < to; ++j) {
        origin = std::min(origin, static_cast<double>(frames[j].present_us) -
                                      static_cast<double>(frames[j].tick_ms) * kUsPerMs);
    }
    return origin;
}

int pacing(const std::vector<LoggedFrame>& frames) {
    if (frames.size() < 2) {
        return fail("too few frames to measure");
    }
    std::vector<double> intervals;
    std::vector<double> cycles;
    std::vector<double> lateness;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const LoggedFrame& f = frames[i];
        if (f.deadline_ms >= 0) {
            double deadline_us = tick_origin_us(frames, i) + f.deadline_ms * kUsPerMs;
            lateness.push_back((static_cast<double>(f.present_us) - deadline_us) / kUsPerMs);
        }
        if (i == 0 || frames[i - 1].frame + 1 != f.frame) {
            continue;
        }
        intervals.push_back(static_cast<double>(f.present_us - frames[i - 1].present_us) /
                            kUsPerMs);
        if (f.pacer_index == 0 && i >= kCycleFrames &&
            frames[i - kCycleFrames].frame + kCycleFrames == f.frame) {
            cycles.push_back(
                static_cast<double>(f.present_us - frames[i - kCycleFrames].present_us) / kUsPerMs);
        }
    }
    std::sort(intervals.begin(), intervals.end());
    std::sort(cycles.begin(), cycles.end());
    std::sort(lateness.begin(), lateness.end());
    const LoggedFrame& first = frames.front();
    const LoggedFrame& last = frames.back();
    double wall_us = static_cast<double>(last.present_us - first.present_us);
    double cpu_us = static_cast<double>(last.cpu_us - first.cpu_us);
    double spans = static_cast<double>(frames.size() - 1);
    std::printf(
        "frames=%zu cycles=%zu cycle_min_ms=%.2f cycle_max_ms=%.2f p50_ms=%.2f p99_ms=%.2f "
        "p999_ms=%.2f max_ms=%.2f late_p50_ms=%.2f late_p99_ms=%.2f late_max_ms=%.2f "
        "cpu_pct=%.1f cpu_per_frame_ms=%.3f\n",
        frames.size(), cycles.size(), cycles.empty() ? NAN : cycles.front(),
        cycles.empty() ? NAN : cycles.back(), percentile(intervals, 0.5),
        percentile(intervals, 0.99), percentile(intervals, 0.999),
        intervals.empty() ? NAN : intervals.back(), percentile(lateness, 0.5),
        percentile(lateness, 0.99), lateness.empty() ? NAN : lateness.back(),
        wall_us > 0 ? 100 * cpu_us / wall_us : NAN, cpu_us / spans / kUsPerMs);
    return 0;
}

int cost(const std::vector<LoggedFrame>& frames, std::size_t last) {
    if (last == 0 || frames.size() <= last) {
        return fail("the log has " + std::to_string(frames.size()) + " frames, not more than " +
                    std::to_string(last));
    }
    const LoggedFrame& from = frames[frames.size() - 1 - last];
    const LoggedFrame& to = frames.back();
    double cpu_ms = static_cast<double>(to.cpu_us - from.cpu_us) / kUsPerMs;
    std::printf("frames=%zu cpu_per_frame_ms=%.3f\n", last, cpu_ms / static_cast<double>(last));
    return 0;
}

// The most resident memory shows whether it climbed and fell back within the span, which the
// two ends alone would hide.
int memory(const std::vector<LoggedFrame>& frames, std::int64_t span) {
    const LoggedFrame* start = nullptr;
    std::int64_t most_kb = 0;
    for (const LoggedFrame& f : frames) {
        if (f.rss_kb < 0) {
            continue;
        }
        if (start == nullptr) {
            start = &f;
        }
        most_kb = std::max(most_kb, f.rss_kb);
        if (f.frame >= start->frame + span) {
            std::printf(
                "frames=%lld rss_start_kb=%lld rss_end_kb=%lld rss_max_kb=%lld growth_kb=%lld\n",
                static_cast<long long>(f.frame - start->frame),
                static_cast<long long>(start->rss_kb), static_cast<long long>(f.rss_kb),
                static_cast<long long>(most_kb), static_cast<long long>(f.rss_kb - start->rss_kb));
            return 0;
        }
    }
    return fail("the log holds fewer than " + std::to_string(span) + " frames of those states");
}

bool parse(int argc, char** argv, Options& o, std::string& error) {
    if (argc < 3) {
        error = "missing command or log";
        return false;
    }
    o.command = argv[1];
    o.path = argv[2];
    for (int i = 3; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        std::string value = argv[i + 1];
        if (arg == "--states") {
            std::stringstream list(value);
            std::string item;
            while (std::getline(list, item, ',')) {
                o.states.insert(std::atoi(item.c_str()));
            }
        } else if (arg == "--skip") {
            o.skip = std::strtoul(value.c_str(), nullptr, 10);
        } else if (arg == "--limit") {
            o.limit = std::strtoul(value.c_str(), nullptr, 10);
        } else if (arg == "--last") {
            o.last = std::strtoul(value.c_str(), nullptr, 10);
        } else if (arg == "--span") {
            o.span = std::atoll(value.c_str());
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (argc % 2 == 0) {
        error = "an option without its value";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) {
        return fail(error + "\n" + kUsage);
    }
    std::vector<LoggedFrame> all;
    if (!read_frame_log(o.path, all, error)) {
        return fail(error);
    }
    if (o.command == "pacing") {
        return pacing(select_frames(all, o));
    }
    if (o.command == "cost") {
        return cost(all, o.last);
    }
    if (o.command == "memory") {
        return memory(select_frames(all, o), o.span);
    }
    return fail("unknown command " + o.command + "\n" + kUsage);
}
