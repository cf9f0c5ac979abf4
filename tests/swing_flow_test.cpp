/*
 * Runs whole game frames with run_state while the mouse button is held, and checks how the aim and
 * the swing counter move together. The swing counter stands at 5 after the frame that starts a
 * swing and rises by one each frame after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/game_flow.h"
#include "test_support.h"

namespace {

// The aim moves twice on the frame a swing starts, then once a frame through swing frame 19.
TEST(SwingFlow, AimFollowsTheMouseUntilSwingFrame19) {
    TestGame t;
    Game& g = t.g();
    g.func_state = kStatePitching;
    g.derby.cycle_frame = 10;
    g.derby.balls_left = 5;
    g.swing.batter = kPlayerBatter;
    t.platform.set_mouse(639, 330, kMouseLeft);
    run_state(g);
    EXPECT_EQ(g.swing.swinging, 1);
    EXPECT_EQ(g.swing.frame, 5);
    // The cursor is far to the right, so the aim heads for its limit of 75 at 2 per move. Two
    // moves in this first frame give 4.
    EXPECT_EQ(g.swing.aim_x, 4);
    double aim = 4;
    for (int frame = 6; frame <= 22; ++frame) {
        run_state(g);
        ASSERT_EQ(g.swing.frame, frame);
        // Frames 6 to 19 add 14 moves, which takes the aim from 4 to 32, still short of 75. From
        // frame 20 on it must stay there although the mouse has not changed.
        if (frame <= 19) {
            aim = std::min(aim + 2, 75.0);
        }
        EXPECT_EQ(g.swing.aim_x, aim) << "swing frame " << frame;
    }
}

TEST(SwingFlow, HoldingTheButtonSwingsEvery26Frames) {
    TestGame t;
    Game& g = t.g();
    g.func_state = kStatePitching;
    g.derby.cycle_frame = 0;
    g.derby.balls_left = 5;
    g.swing.batter = kPlayerBatter;
    t.platform.set_mouse(315, 330, kMouseLeft);
    std::vector<int> starts;
    for (int frame = 0; frame < 100; ++frame) {
        run_state(g);
        // The counter is 5 only at the end of a frame that starts a swing. After a start on run 0
        // it would reach 31 on run 26; the swing is reset there and the held button starts the
        // next one in that same run.
        if (g.swing.frame == 5) {
            starts.push_back(frame);
        }
    }
    EXPECT_EQ(starts, (std::vector<int>{0, 26, 52, 78}));
}

}  // namespace
