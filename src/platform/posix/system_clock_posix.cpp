#include <sys/prctl.h>

#include <cerrno>
#include <ctime>

#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/system_clock.h"

namespace {

// The pacer sleeps a few milliseconds every frame; Linux would otherwise let such a sleep run
// up to 50 µs long.
constexpr unsigned long kTimerSlackNs = 1000;
constexpr std::int64_t kNsPerSecond = 1000000000;

}  // namespace

std::int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

void sleep_until_ns(std::int64_t wake_ns) {
    timespec wake{static_cast<time_t>(wake_ns / kNsPerSecond),
                  static_cast<long>(wake_ns % kNsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
}

void tighten_timer_slack() {
    prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0, 0, 0);
}
