#include "platform/startup_marks.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

constexpr const char* kStartupLogVariable = "BANGAROTTA_STARTUP_LOG";

std::int64_t clock_us(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// Opened on the first mark and left open for the process's life: a start's phases are a handful
// of lines, and the file must take a mark from whichever thread ends a phase.
std::FILE* startup_log() {
    static std::FILE* const file = [] {
        const char* path = std::getenv(kStartupLogVariable);
        return path != nullptr && *path != '\0' ? std::fopen(path, "w") : nullptr;
    }();
    return file;
}

void write_mark(const std::string& line) {
    static std::mutex writing;
    std::lock_guard<std::mutex> lock(writing);
    if (std::FILE* file = startup_log()) {
        std::fputs(line.c_str(), file);
        std::fflush(file);
    }
}

std::string mark_line(const std::string& name, std::int64_t steady, std::int64_t cpu) {
    return name + "," + std::to_string(steady) + "," + std::to_string(cpu);
}

}  // namespace

[[gnu::noinline]] void mark_startup_phase(const char* phase) {
    std::int64_t steady = clock_us(CLOCK_MONOTONIC);
    write_mark(mark_line(phase, steady, clock_us(CLOCK_PROCESS_CPUTIME_ID)) + "\n");
}

std::int64_t startup_clock_us() {
    return clock_us(CLOCK_MONOTONIC);
}

void mark_startup_work(const char* work, std::int64_t began_us) {
    std::int64_t steady = clock_us(CLOCK_MONOTONIC);
    write_mark(mark_line(std::string("work:") + work, steady, clock_us(CLOCK_THREAD_CPUTIME_ID)) +
               "," + std::to_string(began_us) + "\n");
}
