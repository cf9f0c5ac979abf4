/*
 * Counts time from a monotonic origin and aligns sleeps to whole ticks of that count.
 */
#include "platform/sdl/sdl_clock.h"

#include "platform/sdl/system_clock.h"

namespace {

constexpr std::int64_t kTickMask = 0x7FFFFFFF;
constexpr std::int64_t kNsPerMs = 1000000;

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
    // At 10.7 ms a sleep of 3 wakes at tick 13, after 2.3 ms.
    std::int64_t wake_tick = elapsed_ns() / kNsPerMs + ms;
    sleep_until_ns(origin_ns_ + wake_tick * kNsPerMs);
}
