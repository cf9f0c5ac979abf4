#include <gtest/gtest.h>

#include "shell/main_loop.h"
#include "test_support.h"

namespace {

TEST(FramePacer, FirstFrameOfTheRunNeverSleeps) {
    TestGame t;
    t.platform.clock_ms = 5000;
    wait_frame(t.g());
    EXPECT_TRUE(t.platform.sleeps.empty());
    EXPECT_EQ(t.g().pacer.cycle_start_ms, 5000);
    EXPECT_EQ(t.g().pacer.frame_index, 1);
}

TEST(FramePacer, FramesAimAtTheCycleTimeLine) {
    TestGame t;
    t.platform.clock_ms = 1000;
    wait_frame(t.g());
    for (int i = 1; i < 60; ++i) {
        wait_frame(t.g());
    }
    // Each frame k ends at trunc(1000 + k * 16.666...), so the cycle lasts 983 ms before
    // frame 0 of the next cycle waits out the remainder of the second.
    EXPECT_EQ(t.platform.clock_ms, 1983);
    wait_frame(t.g());
    EXPECT_EQ(t.platform.clock_ms, 2000);
    EXPECT_EQ(t.g().pacer.cycle_start_ms, 2000);
}

TEST(FramePacer, OverrunFrameGetsNoSleepAndLaterFramesCatchUp) {
    TestGame t;
    t.platform.clock_ms = 1000;
    wait_frame(t.g());          // frame 0 anchors the cycle at 1000
    t.platform.clock_ms += 40;  // frame 1 overruns its slot (deadline 1016)
    std::size_t sleeps_before = t.platform.sleeps.size();
    wait_frame(t.g());
    EXPECT_EQ(t.platform.sleeps.size(), sleeps_before);
    wait_frame(t.g());  // frame 2: deadline 1033, already past
    EXPECT_EQ(t.platform.sleeps.size(), sleeps_before);
    wait_frame(t.g());  // frame 3: deadline 1050, sleeps the 10 ms left
    ASSERT_EQ(t.platform.sleeps.size(), sleeps_before + 1);
    EXPECT_EQ(t.platform.sleeps.back(), 10);
}

TEST(FramePacer, LateCycleIsReanchoredAtFrameZero) {
    TestGame t;
    t.platform.clock_ms = 1000;
    for (int i = 0; i < 60; ++i) {
        wait_frame(t.g());
    }
    t.platform.clock_ms = 5000;  // the window was inactive for a while
    wait_frame(t.g());
    EXPECT_EQ(t.g().pacer.cycle_start_ms, 5000);
    wait_frame(t.g());
    EXPECT_EQ(t.platform.clock_ms, 5016);
}

TEST(FramePacer, RestartAfterStandingStillMidCycleRunsAtOnceAndKeepsTheRate) {
    TestGame t;
    t.platform.clock_ms = 1000;
    for (int i = 0; i < 90; ++i) {
        wait_frame(t.g());
    }
    double shown = t.g().pacer.average_ms;
    t.platform.clock_ms = 50000;  // the page was hidden half way through a cycle
    restart_pacer(t.g().pacer, t.platform.clock_ms);
    std::size_t sleeps_before = t.platform.sleeps.size();
    wait_frame(t.g());
    EXPECT_EQ(t.platform.sleeps.size(), sleeps_before);
    EXPECT_EQ(t.g().pacer.cycle_start_ms, 50000);
    EXPECT_EQ(t.g().pacer.average_ms, shown);
    wait_frame(t.g());
    EXPECT_EQ(t.platform.clock_ms, 50016);
    for (int i = 2; i < 60; ++i) {
        wait_frame(t.g());
    }
    // The cycle after the pause counts its own frames, not the time the page stood still.
    EXPECT_NEAR(t.g().pacer.average_ms, 1000.0 / 60, 0.1);
}

TEST(FramePacer, AverageAndFrameRateTextAppearAfterTheFirstCycle) {
    TestGame t;
    t.platform.clock_ms = 1;
    for (int i = 0; i < 59; ++i) {
        wait_frame(t.g());
    }
    EXPECT_EQ(t.g().pacer.average_ms, 0);
    draw_frame_rate(t.g(), 0, 465);
    EXPECT_TRUE(t.platform.draws.empty());
    wait_frame(t.g());
    // Frame 0 is counted from tick 0 (1 ms); frames 1 to 59 end at 1 + trunc(k * 16.67).
    EXPECT_DOUBLE_EQ(t.g().pacer.average_ms, 984.0 / 60);
    draw_frame_rate(t.g(), 0, 465);
    ASSERT_EQ(t.platform.draws.size(), 1u);
    EXPECT_EQ(t.platform.draws[0].text, "[61.0]");
    EXPECT_EQ(t.platform.draws[0].y, 465);
}

}  // namespace
