/*
 * Checks how the pitch frame picks the pitcher's motion cell and when the pitch ends. One test
 * sets the frame by hand and calls run_motion; the other lets pitch_step carry it past the limit.
 */
#include "play/pitcher_motion.h"

#include <gtest/gtest.h>

#include "play/pitch_flight.h"
#include "test_support.h"

namespace {

struct CellCase {
    int pitcher;
    int frame;
    int cell;
};

TEST(PitcherMotion, CellsChangeOnTheFrameAfterEachThreshold) {
    // The threshold frame itself still shows the old cell: pitcher 0 has cell 0 at frame 20 and
    // cell 1 at 21.
    const CellCase cases[] = {
        {0, 1, 0},   {0, 20, 0},  {0, 21, 1},  {0, 80, 3},    {0, 81, 4},
        {0, 100, 4}, {0, 101, 5}, {0, 240, 5}, {2, 80, 3},    {2, 81, 4},
        {2, 160, 4}, {2, 161, 5}, {2, 240, 5}, {18, 130, 13}, {18, 131, 14},
        {7, 85, 5},  {7, 86, 6},  {20, 82, 7}, {20, 83, 8},   {29, 101, 5},
    };
    for (const CellCase& c : cases) {
        TestGame t;
        t.g().pitch.pitcher = c.pitcher;
        t.g().pitch.active = 1;
        t.g().pitch.frame = c.frame;
        run_motion(t.g());
        EXPECT_EQ(t.g().pitch.motion_cell, c.cell)
            << "pitcher " << c.pitcher << " frame " << c.frame;
        EXPECT_EQ(t.g().pitch.active, 1);
    }
}

TEST(PitcherMotion, FrameAbove240EndsThePitch) {
    TestGame t;
    Game& g = t.g();
    g.pitch.pitcher = 0;
    g.pitch.active = 1;
    g.pitch.pitch_type = 1;
    // pitch_step moves the frame on first, so 240 becomes 241 and ends the pitch.
    g.pitch.frame = 240;
    g.pitch.motion_cell = 5;
    g.ball.active = 1;

    pitch_step(g);

    EXPECT_EQ(g.pitch.frame, 241);
    EXPECT_EQ(g.pitch.active, 0);
    EXPECT_EQ(g.pitch.motion_cell, 0);
    EXPECT_EQ(g.pitch.pitch_type, 0);
    EXPECT_EQ(g.ball.active, 0);
}

}  // namespace
