#pragma once

#include <cstdint>

// What the tick clock asks of the operating system, written once for each:
// posix/system_clock_posix.cpp and windows/system_clock_windows.cpp. Each also defines
// tighten_timer_slack (sdl_clock.h).

// A monotonic clock in nanoseconds, from an origin of its own.
std::int64_t monotonic_ns();
// Sleeps until the monotonic clock reads at least `wake_ns`, through interruptions by signals.
void sleep_until_ns(std::int64_t wake_ns);
