#include <windows.h>
// After windows.h, which it needs.
#include <timeapi.h>

#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/system_clock.h"

// Windows' own monotonic clock and timers: MinGW's clock_nanosleep knows no monotonic clock.

namespace {

constexpr std::int64_t kNsPerMs = 1000000;
constexpr std::int64_t kNsPerSecond = 1000000000;
constexpr std::int64_t kNsPerTimerUnit = 100;
constexpr UINT kTimerPeriodMs = 1;
// Windows 10's value, which MinGW's headers here do not have yet.
constexpr DWORD kHighResolutionTimer = 0x00000002;

// A timer to the 100 ns where Windows has one (10, 1803 on); else Sleep, to the millisecond
// that timeBeginPeriod asks for.
void sleep_ns(std::int64_t ns) {
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    if (timer == nullptr) {
        Sleep(static_cast<DWORD>((ns + kNsPerMs - 1) / kNsPerMs));
        return;
    }
    LARGE_INTEGER due{};
    due.QuadPart = -(ns + kNsPerTimerUnit - 1) / kNsPerTimerUnit;  // negative: relative
    if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
        WaitForSingleObject(timer, INFINITE);
    } else {
        Sleep(static_cast<DWORD>((ns + kNsPerMs - 1) / kNsPerMs));
    }
    CloseHandle(timer);
}

}  // namespace

std::int64_t monotonic_ns() {
    LARGE_INTEGER count{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    std::int64_t seconds = count.QuadPart / frequency.QuadPart;
    std::int64_t rest = count.QuadPart % frequency.QuadPart;
    return seconds * kNsPerSecond + rest * kNsPerSecond / frequency.QuadPart;
}

void sleep_until_ns(std::int64_t wake_ns) {
    for (std::int64_t left = wake_ns - monotonic_ns(); left > 0; left = wake_ns - monotonic_ns()) {
        sleep_ns(left);
    }
}

void tighten_timer_slack() {
    timeBeginPeriod(kTimerPeriodMs);
}
