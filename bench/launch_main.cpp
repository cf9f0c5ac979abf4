// Start-up time: from starting a program to its first presented frame of a given state, over
// several runs, and where that time went. The program writes a frame log (shell/frame_log.h)
// and the ends of its start's phases (platform/startup_marks.h); it is ended with SIGTERM once
// the log holds that frame and the frames after it that are watched.
//
//   launch --log FILE --state S [--runs N] [--after N] [--timeout S] [--callgrind PREFIX]
//          -- PROGRAM [ARG...]
//
//   --after N          frames watched after the first frame of the state (default 20): their
//                      intervals show whether the game keeps its pace once it runs
//   --timeout S        seconds a run may take to reach that frame (default 30), and under
//                      callgrind to end
//   --callgrind PREFIX the program runs under callgrind, which dumped its counts to PREFIX.1,
//                      PREFIX.2 ... at the end of each phase: each phase's instructions
//
// Prints, one line each:
//   summary runs= median_ms= min_ms= max_ms= cpu_median_ms= libraries=
//   phase NAME wall_ms= cpu_ms= [instructions=] shown=before|after   (medians over the runs;
//         work:NAME is work on a thread of its own, from its start, with the thread's own
//         processor time; instructions are those of every thread in the phase)
//   intervals ms=A,B,...    the median, over the runs, of each of the first N frame intervals
//   intervals_max ms=A,B,...
//   catch_up runs= frames=  frames presented less than half a frame after the one before
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "frame_log_reader.h"

extern char** environ;

namespace {

constexpr const char* kUsage =
    "usage: launch --log FILE --state S [--runs N] [--after N] [--timeout S]\n"
    "              [--callgrind PREFIX] -- PROGRAM [ARG...]\n";
constexpr auto kPollPeriod = std::chrono::milliseconds(2);
constexpr auto kExitTimeout = std::chrono::seconds(10);
constexpr int kDefaultAfter = 20;
constexpr int kDefaultTimeoutSeconds = 30;
constexpr double kFramePeriodMs = 1000.0 / 60.0;
// Presented sooner than this after the frame before, a frame was run to catch up, not paced.
constexpr double kCatchUpMs = kFramePeriodMs / 2;
constexpr double kUsPerMs = 1000.0;
constexpr std::string_view kWorkPrefix = "work:";

int fail(const std::string& message) {
    std::fprintf(stderr, "launch: %s\n", message.c_str());
    return 2;
}

std::int64_t steady_us() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

struct Options {
    std::string log;
    int state = 0;
    int runs = 1;
    int after = kDefaultAfter;
    int timeout_seconds = kDefaultTimeoutSeconds;
    std::string callgrind;
};

// One phase's end, as the program marked it; or work on a thread beside the phases, with the
// thread's own processor time and when it began.
struct Mark {
    std::string phase;
    std::int64_t steady_us = 0;
    std::int64_t cpu_us = 0;
    std::optional<std::int64_t> began_us;
};

struct Phase {
    std::string name;
    double wall_ms = 0;
    double cpu_ms = 0;
    bool before_frame = true;  // ended before the first frame of the state was presented
};

struct Run {
    double wall_ms = 0;
    double cpu_ms = 0;  // the program's own processor time until then
    int libraries = 0;
    std::vector<Phase> phases;
    std::vector<double> intervals_ms;
};

std::vector<Mark> read_marks(const std::string& path) {
    std::vector<Mark> marks;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        Mark m;
        char comma = 0;
        if (std::getline(fields, m.phase, ',') && fields >> m.steady_us >> comma >> m.cpu_us) {
            std::int64_t began = 0;
            if (fields >> comma >> began) {
                m.began_us = began;
            }
            marks.push_back(m);
        }
    }
    return marks;
}

// The frames from the first of `state` on, at most 1 + after of them; empty before it.
std::vector<LoggedFrame> frames_from(const std::string& log, int state, int after) {
    std::vector<LoggedFrame> frames;
    std::string error;
    if (!read_frame_log(log, frames, error)) {
        return {};
    }
    auto first = std::find_if(frames.begin(), frames.end(),
                              [&](const LoggedFrame& f) { return f.state == state; });
    if (first == frames.end()) {
        return {};
    }
    std::vector<LoggedFrame> shown(first, frames.end());
    shown.resize(std::min<std::size_t>(shown.size(), static_cast<std::size_t>(after) + 1));
    return shown;
}

// Shared libraries mapped into the process.
int count_libraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libraries;
    std::string line;
    while (std::getline(maps, line)) {
        std::size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) {
            libraries.insert(line.substr(slash));
        }
    }
    return static_cast<int>(libraries.size());
}

bool wait_exit(pid_t pid, std::chrono::seconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return true;
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}

// Each phase from the end of the one before (the first from the spawn), in the order marked.
// The frame is marked as it is logged, just after it was presented: the first mark at or after
// the present ends the phase that presented it.
std::vector<Phase> phases_of(const std::vector<Mark>& marks, std::int64_t start_us,
                             std::int64_t shown_us) {
    std::vector<Phase> phases;
    std::int64_t steady = start_us;
    std::int64_t cpu = 0;
    bool shown = false;
    for (const Mark& m : marks) {
        if (m.began_us) {
            phases.push_back(
                Phase{m.phase, static_cast<double>(m.steady_us - *m.began_us) / kUsPerMs,
                      static_cast<double>(m.cpu_us) / kUsPerMs, m.steady_us <= shown_us});
            continue;
        }
        phases.push_back(Phase{m.phase, static_cast<double>(m.steady_us - steady) / kUsPerMs,
                               static_cast<double>(m.cpu_us - cpu) / kUsPerMs, !shown});
        shown = shown || m.steady_us >= shown_us;
        steady = m.steady_us;
        cpu = m.cpu_us;
    }
    return phases;
}

std::optional<Run> one_run(char** program, const Options& o, std::string& error) {
    const std::string marks_path = o.log + ".phases";
    std::remove(o.log.c_str());
    std::remove(marks_path.c_str());
    std::vector<std::string> settings;
    for (char** e = environ; *e != nullptr; ++e) {
        settings.emplace_back(*e);
    }
    settings.push_back("BANGAROTTA_FRAME_LOG=" + o.log);
    settings.push_back("BANGAROTTA_STARTUP_LOG=" + marks_path);
    std::vector<char*> env;
    for (std::string& s : settings) {
        env.push_back(s.data());
    }
    env.push_back(nullptr);

    std::int64_t start = steady_us();
    pid_t pid = 0;
    if (posix_spawnp(&pid, program[0], nullptr, nullptr, program, env.data()) != 0) {
        error = std::string("cannot start ") + program[0];
        return std::nullopt;
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(o.timeout_seconds);
    std::vector<LoggedFrame> shown;
    int libraries = 0;
    while ((shown = frames_from(o.log, o.state, o.after)).size() <
           static_cast<std::size_t>(o.after) + 1) {
        if (!shown.empty() && libraries == 0) {
            libraries = count_libraries(pid);
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            error = std::string(program[0]) + " ended before its first frames of state " +
                    std::to_string(o.state);
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            error = "no frames of state " + std::to_string(o.state) + " in time";
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
    if (libraries == 0) {
        libraries = count_libraries(pid);
    }
    kill(pid, SIGTERM);
    // Under callgrind the end, a picture being decoded finished first, is as slow as the start.
    if (!wait_exit(pid,
                   o.callgrind.empty() ? kExitTimeout : std::chrono::seconds(o.timeout_seconds))) {
        error = std::string(program[0]) + " did not end on SIGTERM";
        return std::nullopt;
    }
    Run run;
    run.wall_ms = static_cast<double>(shown.front().present_us - start) / kUsPerMs;
    run.cpu_ms = static_cast<double>(shown.front().cpu_us) / kUsPerMs;
    run.libraries = libraries;
    run.phases = phases_of(read_marks(marks_path), start, shown.front().present_us);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        run.intervals_ms.push_back(
            static_cast<double>(shown[i].present_us - shown[i - 1].present_us) / kUsPerMs);
    }
    return run;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Instructions of each dump callgrind wrote at a phase's end: PREFIX.1 is the first phase's.
std::vector<long long> dumped_instructions(const std::string& prefix) {
    std::vector<long long> counts;
    for (int dump = 1;; ++dump) {
        std::ifstream file(prefix + "." + std::to_string(dump));
        if (!file) {
            return counts;
        }
        long long count = -1;
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) {
                count = std::atoll(line.c_str() + line.find(':') + 1);
                break;
            }
        }
        counts.push_back(count);
    }
}

std::string joined(const std::vector<double>& values) {
    std::string text;
    char number[32];
    for (double v : values) {
        std::snprintf(number, sizeof number, "%s%.1f", text.empty() ? "" : ",", v);
        text += number;
    }
    return text;
}

void print(const std::vector<Run>& runs, const Options& o) {
    std::vector<double> times;
    std::vector<double> cpu;
    std::vector<double> libraries;
    for (const Run& r : runs) {
        times.push_back(r.wall_ms);
        cpu.push_back(r.cpu_ms);
        libraries.push_back(r.libraries);
    }
    auto [low, high] = std::minmax_element(times.begin(), times.end());
    std::printf(
        "summary runs=%zu median_ms=%.1f min_ms=%.1f max_ms=%.1f cpu_median_ms=%.1f "
        "libraries=%.0f\n",
        runs.size(), median(times), *low, *high, median(cpu), median(libraries));

    std::vector<long long> instructions;
    if (!o.callgrind.empty()) {
        instructions = dumped_instructions(o.callgrind);
    }
    // Phases in the order of the first run; a phase a run did not mark is left out of it.
    // Callgrind dumps at the phases' ends only: work on a thread of its own is counted in
    // whichever phases ran beside it.
    const std::vector<Phase>& order = runs.front().phases;
    std::size_t dump = 0;
    for (std::size_t p = 0; p < order.size(); ++p) {
        std::vector<double> wall;
        std::vector<double> phase_cpu;
        int before = 0;
        for (const Run& r : runs) {
            for (const Phase& phase : r.phases) {
                if (phase.name == order[p].name) {
                    wall.push_back(phase.wall_ms);
                    phase_cpu.push_back(phase.cpu_ms);
                    before += phase.before_frame ? 1 : 0;
                }
            }
        }
        std::printf("phase %s wall_ms=%.1f cpu_ms=%.1f", order[p].name.c_str(), median(wall),
                    median(phase_cpu));
        bool on_thread = order[p].name.starts_with(kWorkPrefix);
        if (!on_thread && dump < instructions.size()) {
            std::printf(" instructions=%lld", instructions[dump]);
        }
        dump += on_thread ? 0 : 1;
        std::printf(" shown=%s\n",
                    2 * before >= static_cast<int>(wall.size()) ? "before" : "after");
    }

    std::vector<double> medians;
    std::vector<double> highest;
    int catch_up = 0;
    for (int i = 0; i < o.after; ++i) {
        std::vector<double> at;
        for (const Run& r : runs) {
            if (static_cast<std::size_t>(i) < r.intervals_ms.size()) {
                at.push_back(r.intervals_ms[static_cast<std::size_t>(i)]);
                catch_up += r.intervals_ms[static_cast<std::size_t>(i)] < kCatchUpMs ? 1 : 0;
            }
        }
        medians.push_back(median(at));
        highest.push_back(at.empty() ? 0 : *std::max_element(at.begin(), at.end()));
    }
    std::printf("intervals ms=%s\n", joined(medians).c_str());
    std::printf("intervals_max ms=%s\n", joined(highest).c_str());
    std::printf("catch_up runs=%zu frames=%d\n", runs.size(), catch_up);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    int i = 1;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) {
            return fail("missing value for " + arg + "\n" + kUsage);
        }
        std::string value = argv[++i];
        if (arg == "--log") {
            o.log = value;
        } else if (arg == "--state") {
            o.state = std::atoi(value.c_str());
        } else if (arg == "--runs") {
            o.runs = std::max(1, std::atoi(value.c_str()));
        } else if (arg == "--after") {
            o.after = std::max(0, std::atoi(value.c_str()));
        } else if (arg == "--timeout") {
            o.timeout_seconds = std::max(1, std::atoi(value.c_str()));
        } else if (arg == "--callgrind") {
            o.callgrind = value;
        } else {
            return fail("unknown option " + arg + "\n" + kUsage);
        }
    }
    if (o.log.empty() || i + 1 >= argc) {
        return fail(std::string("missing log or program\n") + kUsage);
    }
    std::vector<Run> runs;
    for (int run = 0; run < o.runs; ++run) {
        std::string error;
        std::optional<Run> measured = one_run(argv + i + 1, o, error);
        if (!measured) {
            return fail(error);
        }
        runs.push_back(*measured);
    }
    print(runs, o);
    return 0;
}
