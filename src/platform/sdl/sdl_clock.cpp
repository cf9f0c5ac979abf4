#include "platform/sdl/sdl_clock.h"

#include <sys/prctl.h>

#include <cerrno>
#include <ctime>

namespace {

// The pacer sleeps a few milliseconds every frame; Linux would otherwise let such a sleep run
// up to 50 µs long.
constexpr unsigned long kTimerSlackNs = 1000;
constexpr std::int64_t kTickMask = 0x7FFFFFFF;
constexpr std::int64_t kNsPerMs = 1000000;
constexpr std::int64_t kNsPerSecond = 1000000000;

std::int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

}  // namespace

TickClock::TickClock() : origin_ns_(monotonic_ns()) {}

std::int64_t TickClock::elapsed_ns() const {
    return monotonic_ns() - origin_ns_;
}

int TickClock::tick_ms() const {
    return static_cast<int>((elapsed_ns() / kNsPerMs) & kTickMask);
}

void TickClock::sleep_ms(int ms) const {
    if (ms <= 0) {
        return;
    }
    std::int64_t wake_tick = elapsed_ns() / kNsPerMs + ms;
    std::int64_t wake_ns = origin_ns_ + wake_tick * kNsPerMs;
    timespec wake{static_cast<time_t>(wake_ns / kNsPerSecond),
                  static_cast<long>(wake_ns % kNsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
}

void tighten_timer_slack() {
    prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0, 0, 0);
}
