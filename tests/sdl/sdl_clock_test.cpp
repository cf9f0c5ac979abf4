#include "platform/sdl/sdl_clock.h"

#include <gtest/gtest.h>

namespace {

// A sleep never ends before the tick has advanced as many times as asked, wherever in its
// millisecond it began.
TEST(TickClock, SleepLastsUntilTheTickHasAdvancedThatManyTimes) {
    TickClock clock;
    EXPECT_GE(clock.tick_ms(), 0);
    for (int ms : {1, 2, 3, 5}) {
        int before = clock.tick_ms();
        clock.sleep_ms(ms);
        EXPECT_GE(clock.tick_ms(), before + ms) << ms;
    }
}

}  // namespace
