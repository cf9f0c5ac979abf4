/*
 * Checks a batted ball from launch to verdict: fence, poles, walls, backstop, stands, landing,
 * rolling, home run score and the countdown. The tables give each case a fresh TestGame with the
 * ball placed just before the event, then call one step or one check. The flow tests go through
 * run_state instead, where the countdown runs out and the next state follows. Fence, walls,
 * backstop and stands send the ball back at a fifth of its speed.
 */
#include "play/ball_in_play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "shell/game_flow.h"
#include "test_support.h"

namespace {

// A batted ball just launched: not landed, not judged, the countdown not started.
void set_up_flight(Game& g, double x, double y, double z, double vx, double vy, double vz) {
    g.func_state = kStateBallInPlay;
    g.ball = Ball{};
    g.ball.hit = 1;
    g.ball.x = x;
    g.ball.y = y;
    g.ball.z = z;
    g.ball.vx = vx;
    g.ball.vy = vy;
    g.ball.vz = vz;
    g.batted.settle_frames = -1;
    g.batted.settled = 0;
    g.derby.pitch_without_hr = 1;
    // Above the one home run a single flight can bring, so the early end by the right button stays
    // out of reach.
    g.derby.norma = 3;
}

// A ball flying straight at the fence at 20 a frame, 5 or 10 units in front of it.
TEST(BallInPlay, FenceClearsAt321AndMirrorsABallOffItsSlope) {
    struct Case {
        double x;
        double y;
        double z;
        int bounced;
        bool home_run;
        int outcome;
        double vx_after;
        double vy_after;
    };
    // With slope 2 the fence at x = 600 has its normal along (2, 1). Mirroring (0, 20) on it gives
    // (-16, 12), and a fifth of that is (-3.2, 2.4). With slope 1 the mirror gives (-20, 0), hence
    // (-4, 0).
    const Case cases[] = {
        {0, 1430, 321, 0, true, kOutcomeNone, 0, 20},
        // Straight back at a fifth of its speed.
        {0, 1430, 320.9, 0, false, kOutcomeFence, 0, -4},
        {0, 1430, 400, 1, false, kOutcomeNone, 0, 20},  // a ball that has landed and hops over
        // Off the 45-degree sections the ball leaves square across the field, toward the centre.
        {500, 1250, 300, 0, false, kOutcomeFence, -4, 0},
        {-500, 1250, 300, 0, false, kOutcomeFence, 4, 0},
        // Off the steep sections by the poles it goes on forward, toward the centre.
        {600, 1115, 300, 0, false, kOutcomeFence, -3.2, 2.4},
        {-600, 1115, 300, 0, false, kOutcomeFence, 3.2, 2.4},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        set_up_flight(g, c.x, c.y, c.z, 0, 20, 5);
        g.ball.bounced = c.bounced;
        step_ball_in_play(g);
        EXPECT_EQ(g.batted.home_run == 1, c.home_run) << c.x << " " << c.z;
        EXPECT_EQ(g.derby.home_runs, c.home_run ? 1 : 0) << c.x << " " << c.z;
        EXPECT_EQ(g.derby.pitch_without_hr, c.home_run ? 0 : 1) << c.x << " " << c.z;
        EXPECT_EQ(g.ball.outcome, c.outcome) << c.x << " " << c.z;
        EXPECT_NEAR(g.ball.vx, c.vx_after, 1e-4) << c.x << " " << c.z;
        EXPECT_NEAR(g.ball.vy, c.vy_after, 1e-4) << c.x << " " << c.z;
        // The step moves the ball by the velocity it has after the fence, so a mirrored ball
        // already travels back on this frame.
        EXPECT_NEAR(g.ball.x, c.x + c.vx_after, 1e-4) << c.x << " " << c.z;
        EXPECT_NEAR(g.ball.y, c.y + c.vy_after, 1e-4) << c.x << " " << c.z;
        if (c.outcome == kOutcomeFence) {
            // The countdown starts on the frame of the strike.
            EXPECT_EQ(g.ball.bounced, 1);
            EXPECT_EQ(g.batted.settled, 1);
            EXPECT_EQ(g.batted.settle_frames, 120);
        }
    }
}

// At 773 the ball still counts as inside the pole and its height decides between home run and
// fence; at 773.5 it is foul at either height. From y = 770 at 10 a frame it crosses the fence
// line within the one step.
TEST(BallInPlay, FoulPolesStandAt773) {
    struct Case {
        double x;
        double z;
        bool home_run;
        int outcome;
    };
    const Case cases[] = {
        {773, 400, true, kOutcomeNone},   {773.5, 400, false, kOutcomeFoul},
        {-773, 400, true, kOutcomeNone},  {-773.5, 400, false, kOutcomeFoul},
        {773, 300, false, kOutcomeFence}, {773.5, 300, false, kOutcomeFoul},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        // The fence stands at y = 774 at |x| = 773 and at 773 at |x| = 773.5.
        set_up_flight(g, c.x, 770, c.z, 0, 10, 5);
        step_ball_in_play(g);
        EXPECT_EQ(g.batted.home_run == 1, c.home_run) << c.x << " " << c.z;
        EXPECT_EQ(g.derby.home_runs, c.home_run ? 1 : 0) << c.x << " " << c.z;
        EXPECT_EQ(g.ball.outcome, c.outcome) << c.x << " " << c.z;
        if (c.outcome == kOutcomeFoul) {
            // Foul in the air: settled, but the countdown waits for the landing.
            EXPECT_EQ(g.batted.settled, 1);
            EXPECT_EQ(g.batted.settle_frames, -1);
            EXPECT_EQ(g.ball.bounced, 0);
        }
    }
}

// A ball that clears the fence outside the pole turns foul even with a fence verdict already set.
// A landing and the stands act otherwise: they leave an earlier fence verdict as it is.
TEST(BallInPlay, ClearingBeyondThePoleOverridesAFenceVerdict) {
    TestGame t;
    Game& g = t.g();
    set_up_flight(g, 773.5, 770, 400, 0, 10, 5);
    g.ball.outcome = kOutcomeFence;
    step_ball_in_play(g);
    EXPECT_EQ(g.ball.outcome, kOutcomeFoul);
}

// The depth falls in straight sections from 1440 at the centre, alike on both sides, while the
// slope takes the sign of x. From 225 to 300 it falls a third per unit, 75 / 3 = 25, from 1410 to
// 1385, though the slope given is 0.33.
TEST(BallInPlay, FenceDepthAndSlope) {
    struct Case {
        double x;
        double depth;
        double slope;
    };
    const Case cases[] = {
        {0, 1440, 0},         {65, 1440, 0},           {66, 1439.875, 0.125}, {145, 1430, 0.125},
        {146, 1429.75, 0.25}, {225, 1410, 0.25},       {300, 1385, 0.33},     {345, 1370, 0.33},
        {425, 1330, 0.5},     {565, 1190, 1},          {600, 1120, 2},        {773, 774, 2},
        {-65, 1440, 0},       {-66, 1439.875, -0.125}, {-145, 1430, -0.125},  {-300, 1385, -0.33},
        {-425, 1330, -0.5},   {-565, 1190, -1},        {-600, 1120, -2},      {-773, 774, -2},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        fence_depth_at(g, c.x, 1);
        EXPECT_EQ(g.batted.fence_depth[1], c.depth) << c.x;
        EXPECT_EQ(g.batted.fence_slope, c.slope) << c.x;
        // The second argument picks the slot to write; the other must stay untouched.
        EXPECT_EQ(g.batted.fence_depth[0], 0) << c.x;
    }
}

// At y = 9 the edge of fair ground lies between 10 and 10.5 on both sides, and a y of -0.5 is foul
// even at x = 0. A ball that has landed before, or already has a fence verdict, keeps the outcome
// it had.
TEST(BallInPlay, FirstLandingDecidesFoul) {
    struct Case {
        double x;
        double y;
        int bounced;
        int outcome_before;
        int outcome;
    };
    const Case cases[] = {
        {10, 9, 0, kOutcomeNone, kOutcomeNone},
        {10.5, 9, 0, kOutcomeNone, kOutcomeFoul},
        {-10, 9, 0, kOutcomeNone, kOutcomeNone},
        {-10.5, 9, 0, kOutcomeNone, kOutcomeFoul},
        {0, -0.5, 0, kOutcomeNone, kOutcomeFoul},
        {0, -0.5, 1, kOutcomeNone, kOutcomeNone},  // a later landing
        {10.5, 9, 0, kOutcomeFence, kOutcomeFence},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        set_up_flight(g, c.x, c.y, -1, 0, 0, -5);
        g.ball.bounced = c.bounced;
        g.ball.outcome = c.outcome_before;
        Ball after = physics_step(g, g.ball);
        EXPECT_EQ(after.outcome, c.outcome) << c.x << "," << c.y;
        EXPECT_EQ(after.bounced, 1);
        EXPECT_EQ(after.z, 0);
        // The bounce turns -5 into 3, six tenths of it, and the gravity of the same step leaves
        // 2.58.
        EXPECT_EQ(after.vz, 5 * 0.6 - 0.42);
        EXPECT_EQ(after.roll_counter, 7);
        EXPECT_EQ(after.x, c.x) << "physics_step does not move the ball";
        EXPECT_EQ(g.batted.settled, c.bounced == 0 ? 1 : 0);
        EXPECT_EQ(g.batted.settle_frames, c.bounced == 0 ? 120 : -1);
    }
}

// Covers three rules. When roll_counter runs full it returns to 0, and vx and vy shrink to 0.94 of
// their value. A ball on the ground with vx and vy under 0.2 in size and vz under 0.3 stops dead,
// with no gravity added. Otherwise vz loses 0.42.
TEST(BallInPlay, PhysicsStepFrictionRestAndGravity) {
    struct Case {
        const char* name;
        Ball in;
        double vx;
        double vy;
        double vz;
        int roll;
    };
    auto ball = [](double z, double vx, double vy, double vz, int roll) {
        Ball b;
        b.z = z;
        b.vx = vx;
        b.vy = vy;
        b.vz = vz;
        b.roll_counter = roll;
        // Already landed, so a ball placed at height 0 is not judged as a first landing.
        b.bounced = 1;
        return b;
    };
    const Case cases[] = {
        {"in the air", ball(100, 5, 6, 3, 5), 5, 6, 3 - 0.42, 6},
        {"every 11th step in the air", ball(100, 10, -5, 3, 10), 10 * 0.94, -5 * 0.94, 3 - 0.42, 0},
        {"rolling counts faster", ball(0, 1, 0, 0, 8), 0.94, 0, -0.42, 0},
        {"slow enough stops", ball(0, 0.19, -0.19, 0.29, 0), 0, 0, 0, 1},
        {"not quite stopped", ball(0, 0.2, 0, 0.29, 0), 0.2, 0, 0.29 - 0.42, 1},
        {"still bouncing", ball(0, 0, 0, 0.3, 0), 0, 0, 0.3 - 0.42, 1},
    };
    for (const Case& c : cases) {
        TestGame t;
        Ball after = physics_step(t.g(), c.in);
        // Compared exactly, which is why the table spells out the arithmetic; another order of
        // operations in physics_step can break a case.
        EXPECT_EQ(after.vx, c.vx) << c.name;
        EXPECT_EQ(after.vy, c.vy) << c.name;
        EXPECT_EQ(after.vz, c.vz) << c.name;
        EXPECT_EQ(after.roll_counter, c.roll) << c.name;
    }
}

// A contact turns round the part of the velocity that faces the wall and keeps a fifth: (10, 5)
// becomes (-2, 1) at the right wall, (3, -10) becomes (0.6, 2) at the backstop. Above the wall the
// ball flies on unchanged but is foul; beside or short of it nothing happens.
TEST(BallInPlay, SideWallsAndBackstop) {
    struct Case {
        const char* name;
        double x, y, z, vx, vy;
        void (*check)(Game&);
        double want_vx, want_vy;
        int outcome;
    };
    const Case cases[] = {
        {"right wall", 845, 600, 100, 10, 5, check_side_walls, -2, 1, kOutcomeFoul},
        {"left wall", -845, 600, 100, -10, 5, check_side_walls, 2, 1, kOutcomeFoul},
        {"over the wall", 845, 600, 700, 10, 5, check_side_walls, 10, 5, kOutcomeFoul},
        {"short of the wall", 845, 549, 100, 10, 5, check_side_walls, 10, 5, kOutcomeNone},
        {"backstop", 0, -215, 100, 3, -10, check_backstop, 0.6, 2, kOutcomeFoul},
        {"over the backstop", 0, -215, 2000, 3, -10, check_backstop, 3, -10, kOutcomeFoul},
        {"beside the backstop", 81, -215, 100, 3, -10, check_backstop, 3, -10, kOutcomeNone},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        set_up_flight(g, c.x, c.y, c.z, c.vx, c.vy, 0);
        c.check(g);
        EXPECT_DOUBLE_EQ(g.ball.vx, c.want_vx) << c.name;
        EXPECT_DOUBLE_EQ(g.ball.vy, c.want_vy) << c.name;
        EXPECT_EQ(g.ball.outcome, c.outcome) << c.name;
    }
}

TEST(BallInPlay, StandsSendTheBallBackIntoTheField) {
    for (double side : {1.0, -1.0}) {
        TestGame t;
        Game& g = t.g();
        set_up_flight(g, 200 * side, -90, 50, 0, -20, 0);
        // The two passes differ in the verdict too: with x above 0 none is set and the ball
        // becomes foul, with x below 0 a fence verdict must stay.
        g.ball.outcome = side > 0 ? kOutcomeNone : kOutcomeFence;
        check_stands(g);
        EXPECT_EQ(g.ball.x, 199 * side);
        EXPECT_EQ(g.ball.y, -100);
        // The exact direction is left open: the ball must not head backward and must keep a fifth
        // of its 20, in any mix of vx and vy.
        EXPECT_GE(g.ball.vy, 0);
        EXPECT_NEAR(std::hypot(g.ball.vx, g.ball.vy), 4, 1e-9);
        // A verdict already reached stands.
        EXPECT_EQ(g.ball.outcome, side > 0 ? kOutcomeFoul : kOutcomeFence);
    }
}

TEST(BallInPlay, ABallHitBackwardIsFoul) {
    TestGame t;
    Game& g = t.g();
    set_up_flight(g, 0, 0, 50, 0, -10, 5);
    // The bound of 30 frames makes a ball that is never judged fail the test instead of looping
    // on.
    for (int frame = 0; frame < 30 && g.ball.outcome == kOutcomeNone; ++frame) {
        step_ball_in_play(g);
    }
    EXPECT_EQ(g.ball.outcome, kOutcomeFoul);
    EXPECT_EQ(g.batted.settled, 1);
    EXPECT_GE(g.ball.y, -220) << "stopped by the backstop";
}

// The distance is y / 12 in hundredths, 1200 giving 10000, and the streak adds a fifth of it per
// earlier home run: 10000 x 7 / 5 = 14000 for a streak of 2. Fractions are cut, and the score is
// added to what score_x100 held. The derby's score is that total over 100, so 14011 gives 140.
TEST(BallInPlay, HomeRunScoresWithTheStreakBonus) {
    struct Case {
        int streak;
        double y;
        int score_before;
        int distance;
        int score;
    };
    const Case cases[] = {
        {0, 1200, 500, 10000, 10500},
        {2, 1200, 0, 10000, 14000},
        {2, 1201, 0, 10008, 14011},  // 10008 x 7 / 5 = 14011.2
        {1, 1201, 7, 10008, 12016},  // 10008 x 6 / 5 = 12009.6
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        // Falls from 1.2 to 0.78 in one step, below the height of 1 at which the home run is
        // scored.
        set_up_flight(g, 0, c.y, 1.2, 0, 0, 0);
        g.batted.home_run = 1;
        g.batted.score_x100 = c.score_before;
        g.derby.streak = c.streak;
        g.derby.hr_show_frames = 50;
        step_ball_in_play(g);
        EXPECT_EQ(g.func_state, kStateHomeRunShow) << c.y;
        EXPECT_EQ(g.batted.distance_x100, c.distance) << c.y;
        EXPECT_EQ(g.batted.score_x100, c.score) << c.y;
        EXPECT_EQ(g.derby.score, c.score / 100) << c.y;
        EXPECT_EQ(g.derby.hr_show_frames, 0);
    }
}

TEST(BallInPlay, HomeRunWaitsUntilTheBallIsBelowHeight1) {
    TestGame t;
    Game& g = t.g();
    set_up_flight(g, 0, 1200, 1.5, 0, 0, 0);  // 1.08 after this frame
    g.batted.home_run = 1;
    step_ball_in_play(g);
    EXPECT_EQ(g.func_state, kStateBallInPlay);
    EXPECT_EQ(g.batted.score_x100, 0);
}

TEST(BallInPlay, DistanceIsTakenWhereTheBallComesDown) {
    TestGame t;
    Game& g = t.g();
    set_up_flight(g, 0, 1430, 330, 0, 20, 8);
    double z_before = 0;
    for (int frame = 0; frame < 200 && g.func_state == kStateBallInPlay; ++frame) {
        z_before = g.ball.z;
        step_ball_in_play(g);
    }
    ASSERT_EQ(g.func_state, kStateHomeRunShow);
    EXPECT_GE(z_before, 1);
    EXPECT_LT(g.ball.z, 1);
    EXPECT_GT(g.ball.y, 1800);
    EXPECT_NEAR(g.batted.distance_x100, g.ball.y / 12 * 100, 1);
    EXPECT_GT(g.batted.distance_x100, 15000);
}

TEST(BallInPlayFlow, AHomeRunTakesTheFlowToTheDisplay) {
    TestGame t;
    Game& g = t.g();
    set_up_flight(g, 0, 1430, 330, 0, 20, 0);
    g.derby.balls_left = 4;
    int frames = 0;
    while (g.func_state == kStateBallInPlay && frames < 300) {
        run_state(g);
        ++frames;
    }
    EXPECT_EQ(g.func_state, kStateHomeRunShow);
    EXPECT_EQ(g.derby.home_runs, 1);
    // The fence at x = 0 stands at 1440, and 1440 / 12 = 120, so a home run that comes down behind
    // it scores more than 12000.
    EXPECT_GT(g.batted.score_x100, 12000);
    EXPECT_EQ(g.derby.score, g.batted.score_x100 / 100);
}

// After the countdown the next pitch follows, or, when the ball was the derby's last, the result.
TEST(BallInPlayFlow, AFairBallEndsAfterTheCountdown) {
    const std::pair<int, FuncState> cases[] = {{4, kStatePitching}, {0, kStateResultField}};
    for (const auto& [balls_left, after] : cases) {
        TestGame t;
        Game& g = t.g();
        set_up_flight(g, 0, 0, 50, 0, 5, 2);
        g.derby.balls_left = balls_left;
        int landed_at = -1;
        int frames = 0;
        while (g.func_state == kStateBallInPlay && frames < 1000) {
            run_state(g);
            if (landed_at < 0 && g.ball.bounced == 1) {
                landed_at = frames;
            }
            ++frames;
        }
        EXPECT_EQ(g.func_state, kStateBetweenBalls) << balls_left;
        EXPECT_EQ(g.ball.outcome, kOutcomeNone) << balls_left;
        // The landing sets 120 and ball_in_play takes one off on the same frame, leaving 119; 118
        // more frames bring it to 1, which ends the play.
        EXPECT_EQ(frames - 1 - landed_at, 118) << balls_left;
        run_state(g);
        EXPECT_EQ(g.func_state, after) << balls_left;
        EXPECT_EQ(g.derby.balls_left, balls_left);
    }
}

}  // namespace
