// Start-up time: from starting a program to its first presented frame of a given state, over
// several runs. The program writes a frame log (shell/frame_log.h) and is ended with SIGTERM
// once that frame is in it.
//
//   launch --log FILE --state S [--runs N] -- PROGRAM [ARG...]
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frame_log_reader.h"

extern char** environ;

namespace {

constexpr const char* kUsage =
    "usage: launch --log FILE --state S [--runs N] -- PROGRAM [ARG...]\n";
constexpr auto kPollPeriod = std::chrono::milliseconds(2);
constexpr auto kFrameTimeout = std::chrono::seconds(30);
constexpr auto kExitTimeout = std::chrono::seconds(10);

int fail(const std::string& message) {
    std::fprintf(stderr, "launch: %s\n", message.c_str());
    return 2;
}

std::int64_t steady_us() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

std::optional<LoggedFrame> first_frame(const std::string& log, int state) {
    std::vector<LoggedFrame> frames;
    std::string error;
    if (!read_frame_log(log, frames, error)) {
        return std::nullopt;
    }
    for (const LoggedFrame& f : frames) {
        if (f.state == state) {
            return f;
        }
    }
    return std::nullopt;
}

struct Startup {
    double wall_ms = 0;
    double cpu_ms = 0;  // the program's own processor time until then
};

bool wait_exit(pid_t pid) {
    auto until = std::chrono::steady_clock::now() + kExitTimeout;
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

// From spawning the program to its first presented frame of `state`.
std::optional<Startup> one_run(char** program, const std::string& log, int state,
                               std::string& error) {
    std::remove(log.c_str());
    std::vector<std::string> settings;
    for (char** e = environ; *e != nullptr; ++e) {
        settings.emplace_back(*e);
    }
    settings.push_back("BANGAROTTA_FRAME_LOG=" + log);
    std::vector<char*> env;
    for (std::string& s : settings) {
        env.push_back(s.data());
    }
    env.push_back(nullptr);

    std::int64_t start = steady_us();
    pid_t pid = 0;
    if (posix_spawn(&pid, program[0], nullptr, nullptr, program, env.data()) != 0) {
        error = std::string("cannot start ") + program[0];
        return std::nullopt;
    }
    auto until = std::chrono::steady_clock::now() + kFrameTimeout;
    std::optional<LoggedFrame> shown;
    while (!(shown = first_frame(log, state))) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            error = std::string(program[0]) + " ended before its first frame of state " +
                    std::to_string(state);
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            error = "no frame of state " + std::to_string(state) + " in time";
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
    kill(pid, SIGTERM);
    if (!wait_exit(pid)) {
        error = std::string(program[0]) + " did not end on SIGTERM";
        return std::nullopt;
    }
    return Startup{static_cast<double>(shown->present_us - start) / 1000.0,
                   static_cast<double>(shown->cpu_us) / 1000.0};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string log;
    int state = 0;
    int runs = 1;
    int i = 1;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) {
            return fail("missing value for " + arg + "\n" + kUsage);
        }
        std::string value = argv[++i];
        if (arg == "--log") {
            log = value;
        } else if (arg == "--state") {
            state = std::atoi(value.c_str());
        } else if (arg == "--runs") {
            runs = std::max(1, std::atoi(value.c_str()));
        } else {
            return fail("unknown option " + arg + "\n" + kUsage);
        }
    }
    if (log.empty() || i + 1 >= argc) {
        return fail(std::string("missing log or program\n") + kUsage);
    }
    std::vector<double> times;
    std::vector<double> cpu;
    for (int run = 0; run < runs; ++run) {
        std::string error;
        std::optional<Startup> startup = one_run(argv + i + 1, log, state, error);
        if (!startup) {
            return fail(error);
        }
        times.push_back(startup->wall_ms);
        cpu.push_back(startup->cpu_ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("runs=%zu median_ms=%.1f min_ms=%.1f max_ms=%.1f cpu_median_ms=%.1f\n",
                times.size(), median(times), times.front(), times.back(), median(cpu));
    return 0;
}
