#include "platform/sdl/sdl_clock.h"

#include <SDL.h>
#include <sys/prctl.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

namespace {

// The pacer sleeps a few milliseconds every frame; Linux would otherwise let such a sleep run
// up to 50 µs long.
constexpr unsigned long kTimerSlackNs = 1000;
constexpr std::uint32_t kTickMask = 0x7FFFFFFF;
constexpr long kNsPerMs = 1000000L;
constexpr int kMsPerSecond = 1000;

}  // namespace

int sdl_tick_ms() {
    return static_cast<int>(SDL_GetTicks() & kTickMask);
}

void sleep_whole_ms(int ms) {
    if (ms <= 0) {
        return;
    }
    timespec left{ms / kMsPerSecond, static_cast<long>(ms % kMsPerSecond) * kNsPerMs};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

void tighten_timer_slack() {
    prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0, 0, 0);
}
