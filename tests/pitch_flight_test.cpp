/*
 * Drives a pitch through its frames and compares the ball, the aim point and the decoys with
 * values worked out by hand. pitch_step advances the frame counter, releases the ball on frame 80
 * and later adds break and late speed; advance_pitched_ball applies the velocity, the bounce and
 * the end of flight; wobble_ball sets the sideways swing. They share g.pitch, g.ball and the
 * breaking_balls table. Tests of a whole flight call pitch_step before advance_pitched_ball in a
 * frame, so a released ball already moves on frame 80.
 */
#include "play/pitch_flight.h"

#include <gtest/gtest.h>

#include <cmath>

#include "play/at_bat_setup.h"
#include "test_support.h"

namespace {

// With no speed drop, a straight pitch covers 100 * 0.05 = 5 units of depth per frame.
constexpr int kSpeed = 100;
constexpr double kReleaseY = 60;

// A pitcher with speed 100 released from (release_x, 60) at height 50, aiming at aim_x, its
// pitch on the frame before the release.
void ready_pitch(Game& g, int pitcher, int pitch_type, double release_x, double aim_x) {
    g.tables.pitchers[static_cast<std::size_t>(pitcher)].speed = kSpeed;
    g.tables.pitchers[static_cast<std::size_t>(pitcher)].release_x = release_x;
    g.tables.pitchers[static_cast<std::size_t>(pitcher)].release_y = kReleaseY;
    // The record is complete before set_up_pitcher runs, and the pitch fields are set afterwards
    // so that the set-up cannot overwrite them.
    set_up_pitcher(g, pitcher);
    g.pitch.pitch_type = pitch_type;
    g.pitch.aim_x = aim_x;
    g.pitch.release_z = 50;
    g.pitch.active = 1;
    // The next pitch_step moves this to 80, the release frame.
    g.pitch.frame = 79;
}

// The angle is measured from straight down the field over a depth of 300, so its sine goes
// sideways and its cosine forward. An aim of 10 from -40 gives atan2(50, 300), and with d = 90 a
// vx of about 0.74.
double expected_vx(double aim, double from, int d) {
    return std::sin(std::atan2(aim - from, 300)) * d * 0.05;
}
double expected_vy(double aim, double from, int d) {
    return std::cos(std::atan2(aim - from, 300)) * d * 0.05;
}

struct ReleaseCase {
    const char* name;
    int pitcher;
    int pitch_type;
    int home_runs;
    std::vector<int> draws;
    // Inclusive upper limits passed to the random source, in call order.
    std::vector<int> draw_ranges;
    double ball_x;    // where the ball leaves the hand
    double aim_from;  // the whole number the aim is taken from
    int d;            // speed less the pitch's speed drop
    int ghost_offset;
    int fake_side;
    int wobble_rate;
};

TEST(PitchFlight, ReleaseAppliesEachPitchersRulesInDrawOrder) {
    // Pitch type 1 drops 10 from the speed, pitch type 0 nothing. The pitcher's release x is
    // -40.5, the aim 10. Untouched special fields read 9.
    const ReleaseCase cases[] = {
        {"plain", 0, 1, 0, {}, {}, -40.5, -40, 90, 9, 9, 9},
        {"vanisher fast ball", 12, 0, 0, {250}, {400}, 50, 50, 200, 9, 9, 9},
        {"vanisher straight", 12, 1, 0, {0}, {400}, -200, -200, 90, 9, 9, 9},
        {"accelerator 0 home runs", 16, 1, 0, {}, {}, -40.5, -40, 90, 9, 9, 9},
        {"accelerator 3 home runs", 16, 1, 3, {}, {}, -40.5, -40, 78, 9, 9, 9},
        {"accelerator 4 home runs", 16, 1, 4, {}, {}, -40.5, -40, 106, 9, 9, 9},
        {"ghost left", 20, 1, 0, {0}, {3}, -40.5, -40, 90, -40, 9, 9},
        {"ghost right", 20, 1, 0, {3}, {3}, -40.5, -40, 90, 20, 9, 9},
        {"trickster", 8, 1, 0, {1}, {1}, -40.5, -40, 90, 9, 1, 9},
        {"mimic draws side then rate", 14, 1, 0, {1, 0}, {1, 2}, -40.5, -40, 90, 9, 1, 0},
        {"wobbler", 11, 1, 0, {2}, {2}, -40.5, -40, 90, 9, 9, 2},
    };
    // The vanisher's x is its draw less 200, so 250 gives 50, and its fast ball flies at twice the
    // speed of 100. With type 1 the accelerator starts from 100 - 10 = 90: three home runs take
    // off 12 and four add 16. The ghost offsets -40 and 20 for draws 0 and 3 both fit 20 * draw -
    // 40. The release at -40.5 loses its fraction for the aim but keeps it for the ball's own x.
    for (const ReleaseCase& c : cases) {
        TestGame t;
        Game& g = t.g();
        g.tables.breaking_balls[1].speed_drop = 10;
        g.tables.breaking_balls[1].pitch_power = 55;
        // A break start of 200 keeps the break out of the release frame, so the velocities come
        // from aim and speed alone.
        g.tables.breaking_balls[1].break_start = 200;
        g.tables.breaking_balls[0].pitch_power = 45;
        g.tables.breaking_balls[0].break_start = 200;
        ready_pitch(g, c.pitcher, c.pitch_type, -40.5, 10);
        g.derby.home_runs = c.home_runs;
        // Nine is outside the values expected from a draw, so a field that still holds it was left
        // untouched by the release.
        g.pitch.ghost_offset = 9;
        g.pitch.fake_side = 9;
        g.pitch.wobble_rate = 9;
        t.platform.queue_random(c.draws);

        pitch_step(g);

        // The order matters for the mimic: the side is asked for with limit 1 before the rate with
        // limit 2, and swapped calls would give the queued numbers to the wrong fields.
        EXPECT_EQ(t.platform.random_calls, c.draw_ranges) << c.name;
        EXPECT_TRUE(t.platform.random_errors.empty()) << c.name;
        EXPECT_EQ(g.ball.active, 1) << c.name;
        EXPECT_EQ(g.ball.x, c.ball_x) << c.name;
        EXPECT_EQ(g.ball.y, kReleaseY) << c.name;
        EXPECT_EQ(g.ball.z, 50.0) << c.name;
        // The plate point starts at the aim, even when the vanisher releases the ball elsewhere.
        EXPECT_EQ(g.pitch.plate_x, 10.0) << c.name;
        EXPECT_DOUBLE_EQ(g.ball.vx, expected_vx(10, c.aim_from, c.d)) << c.name;
        EXPECT_DOUBLE_EQ(g.ball.vy, expected_vy(10, c.aim_from, c.d)) << c.name;
        EXPECT_EQ(g.ball.vz, 0.0) << c.name;
        EXPECT_EQ(g.ball.drift, 0.0) << c.name;
        EXPECT_EQ(g.ball.pitch_power, c.pitch_type == 0 ? 45 : 55) << c.name;
        EXPECT_EQ(g.pitch.ghost_offset, c.ghost_offset) << c.name;
        EXPECT_EQ(g.pitch.fake_side, c.fake_side) << c.name;
        EXPECT_EQ(g.pitch.wobble_rate, c.wobble_rate) << c.name;
    }
}

TEST(PitchFlight, StraightAtTheAimFromTheMiddleHasNoSidewaysSpeed) {
    TestGame t;
    Game& g = t.g();
    g.tables.breaking_balls[1].speed_drop = 20;
    g.tables.breaking_balls[1].break_start = 200;
    ready_pitch(g, 0, 1, 0, 0);
    // With aim and release both at 0 the angle is exactly 0, so plain equality works for the
    // speeds below. The speed is 100 - 20 = 80, which gives 4 units per frame.
    EXPECT_EQ(aim_angle(g, 0), 0.0);
    pitch_step(g);
    EXPECT_EQ(g.ball.vx, 0.0);
    EXPECT_EQ(g.ball.vy, 80 * 0.05);
}

struct BreakCase {
    double release_x;
    int pitch_type;
    double vx_per_frame;
};

TEST(PitchFlight, BreakBendsAwayFromThePitchersSide) {
    // A release x of 0 counts as not negative; the triple pitch bends toward negative x whoever
    // throws it.
    const BreakCase cases[] = {{-30, 1, 2}, {0, 1, -2}, {30, 1, -2}, {-30, 69, -2}, {30, 69, -2}};
    for (const BreakCase& c : cases) {
        TestGame t;
        Game& g = t.g();
        // The rows share the same numbers, so the triple pitch breaks equally whether it reads its
        // own row 69 or the row 83 named in triple_types.
        for (int row : {1, 69, 83}) {
            g.tables.breaking_balls[static_cast<std::size_t>(row)].break_x = 2;
            g.tables.breaking_balls[static_cast<std::size_t>(row)].break_y = 0.25;
            g.tables.breaking_balls[static_cast<std::size_t>(row)].break_start = 100;
        }
        ready_pitch(g, 0, c.pitch_type, c.release_x, 0);
        g.pitch.frame = 100;
        g.pitch.triple_types = {83, 83, 83};
        g.ball.vx = 1;
        g.ball.vz = 0;
        g.ball.drift = 0;
        // Starts at the ball's own vx of 1: the triple pitch must take it to -1, while a single
        // pitch must leave the decoy alone.
        g.pitch.decoys[1].vx = 1;

        pitch_step(g);  // frame 101, the first above the break start

        EXPECT_EQ(g.ball.vx, 1 + c.vx_per_frame) << c.release_x << " " << c.pitch_type;
        // Drift collects the sideways break without the starting vx; advance_pitched_ball later
        // moves the plate point by this amount.
        EXPECT_EQ(g.ball.drift, c.vx_per_frame);
        EXPECT_EQ(g.ball.vz, 0.25);
        EXPECT_EQ(g.pitch.decoys[1].vx, c.pitch_type == 69 ? -1.0 : 1.0);
    }
}

TEST(PitchFlight, BreakWaitsForTheFrameAboveItsStart) {
    TestGame t;
    Game& g = t.g();
    g.tables.breaking_balls[1].break_x = 2;
    g.tables.breaking_balls[1].break_start = 100;
    ready_pitch(g, 0, 1, 30, 0);
    // The first step lands on frame 100, equal to the break start, and the second on 101. The
    // comparison is strict, so the 2 comes off vx in the second step alone.
    g.pitch.frame = 99;
    g.ball.vx = 0;
    pitch_step(g);  // frame 100
    EXPECT_EQ(g.ball.vx, 0.0);
    pitch_step(g);  // frame 101
    EXPECT_EQ(g.ball.vx, -2.0);
}

struct TripleCase {
    int layout;
    double decoy0_x;
    double decoy1_x;
};

TEST(PitchFlight, TriplePitchThrowsThreeBallsLaidOutByTheFirstDraw) {
    // Offsets from the true ball at 40.5 are -30 and -60 for layout 0, -30 and 30 for layout 1, 30
    // and 60 for layout 2. The limit of 3 is inclusive, so a draw of 3 can occur, and it gives the
    // arrangement of layout 0.
    const TripleCase cases[] = {
        {0, 10.5, -19.5}, {1, 10.5, 70.5}, {2, 70.5, 100.5}, {3, 10.5, -19.5}};
    for (const TripleCase& c : cases) {
        TestGame t;
        Game& g = t.g();
        g.tables.breaking_balls[1].speed_drop = 10;
        g.tables.breaking_balls[1].pitch_power = 55;
        // A drop of 70 and a power of 99 make row 69 stand out. The expected 90 and 55 below show
        // that the true ball is thrown by row 1, the middle entry of triple_types.
        g.tables.breaking_balls[69].speed_drop = 70;
        g.tables.breaking_balls[69].pitch_power = 99;
        g.tables.breaking_balls[69].break_start = 200;
        // Pitcher 12 throws it too, with none of its own release rules.
        ready_pitch(g, 12, 69, 40.5, 0);
        // The layout comes first, then one row draw per ball: 0, 1 and 5 pick rows 83, 1 and 88.
        // No request with limit 400 may appear, which keeps pitcher 12's own release rule out.
        t.platform.queue_random({c.layout, 0, 1, 5});

        pitch_step(g);

        EXPECT_EQ(t.platform.random_calls, (std::vector<int>{3, 5, 5, 5}));
        EXPECT_EQ(g.pitch.triple_types, (std::array<std::int32_t, 3>{83, 1, 88}));
        EXPECT_EQ(g.ball.x, 40.5);
        // The triple pitch takes its aim from the full 40.5, where a single pitch drops the
        // fraction.
        EXPECT_DOUBLE_EQ(g.ball.vx, expected_vx(0, 40.5, 90));
        EXPECT_DOUBLE_EQ(g.ball.vy, expected_vy(0, 40.5, 90));
        EXPECT_EQ(g.ball.pitch_power, 55);
        EXPECT_EQ(g.ball.active, 1);
        EXPECT_EQ(g.pitch.decoys[0].x, c.decoy0_x) << c.layout;
        EXPECT_EQ(g.pitch.decoys[1].x, c.decoy1_x) << c.layout;
        for (const DecoyBall& decoy : g.pitch.decoys) {
            EXPECT_EQ(decoy.y, kReleaseY);
            EXPECT_EQ(decoy.z, 50.0);
            EXPECT_EQ(decoy.vx, g.ball.vx);
            EXPECT_EQ(decoy.vy, g.ball.vy);
            EXPECT_EQ(decoy.vz, 0.0);
        }
    }
}

TEST(PitchFlight, TriplePitchBallsBreakLikeTheirOwnRows) {
    const int draws[][2] = {{0, 83}, {1, 1}, {2, 85}, {3, 86}, {4, 87}, {5, 88}};
    for (const auto& [draw, row] : draws) {
        TestGame t;
        ready_pitch(t.g(), 5, 69, 0, 0);
        // The first number picks the layout; the second is the draw under test, as it fills
        // triple_types[0].
        t.platform.queue_random({0, draw, 0, 0});
        pitch_step(t.g());
        EXPECT_EQ(t.g().pitch.triple_types[0], row) << draw;
    }
}

TEST(PitchFlight, BallUnderTheGroundBouncesBeforeItMoves) {
    TestGame t;
    Game& g = t.g();
    g.ball.z = -1;
    g.ball.vz = -5;
    g.ball.active = 0;
    advance_pitched_ball(g);
    EXPECT_EQ(g.ball.z, 0.0);
    // The bounce turns vz around and keeps four fifths of it, so -5 becomes 4. It happens even
    // with active at 0.
    EXPECT_DOUBLE_EQ(g.ball.vz, 4.0);
    EXPECT_EQ(g.ball.bounced, 1);

    // A ball in flight bounces and then moves up by its new speed in the same call.
    g.ball = Ball{.z = -1, .active = 1, .vy = 3, .vz = -5};
    advance_pitched_ball(g);
    EXPECT_DOUBLE_EQ(g.ball.z, 4.0);
    EXPECT_EQ(g.ball.y, 3.0);

    // So does a struck ball, which is not moved here.
    g.ball = Ball{.z = -2, .active = 1, .vy = 3, .vz = -5, .hit = 1};
    advance_pitched_ball(g);
    // The unstruck ball above went on to 4; here the hit mark suppresses the move but not the
    // bounce, so z stays at 0.
    EXPECT_EQ(g.ball.z, 0.0);
    EXPECT_EQ(g.ball.y, 0.0);
    EXPECT_EQ(g.ball.bounced, 1);
}

TEST(PitchFlight, AdvanceMovesTheBallThePlateAndTheDecoys) {
    TestGame t;
    Game& g = t.g();
    g.ball = Ball{.x = 1, .y = 100, .z = 50, .active = 1, .vx = 2, .vy = 5, .vz = -1};
    // Drift is added to plate_x and not to the ball: x grows by vx alone, from 1 to 3, and the
    // plate point goes from 10 to 10.5.
    g.ball.drift = 0.5;
    g.pitch.plate_x = 10;
    g.pitch.pitch_type = 69;
    // The fields are x, y, z, vx, vy, vz, so one call gives 32, 105 and 51.
    g.pitch.decoys[0] = {30, 100, 50, 2, 5, 1};
    advance_pitched_ball(g);
    EXPECT_EQ(g.ball.x, 3.0);
    EXPECT_EQ(g.ball.y, 105.0);
    EXPECT_EQ(g.ball.z, 49.0);
    EXPECT_EQ(g.pitch.plate_x, 10.5);
    EXPECT_EQ(g.pitch.decoys[0].x, 32.0);
    EXPECT_EQ(g.pitch.decoys[0].y, 105.0);
    EXPECT_EQ(g.pitch.decoys[0].z, 51.0);

    // Only the triple pitch moves its decoys.
    g.pitch.pitch_type = 1;
    advance_pitched_ball(g);
    EXPECT_EQ(g.pitch.decoys[0].x, 32.0);
}

TEST(PitchFlight, FlightEndsOncePastTheBottomOfTheScreen) {
    // 475 + 5 = 480 is still in flight and 476 + 5 = 481 is not, so the limit itself belongs to
    // the flight.
    const double starts[][2] = {{475, 1}, {476, 0}};  // y before a 5-unit step, still active
    for (const auto& [y, active] : starts) {
        TestGame t;
        t.g().ball = Ball{.y = y, .active = 1, .vy = 5};
        advance_pitched_ball(t.g());
        EXPECT_EQ(t.g().ball.active, active) << y;
    }
}

TEST(PitchFlight, StopPitchStandsTenFramesWhileItsBreakGoesOn) {
    TestGame t;
    Game& g = t.g();
    g.tables.breaking_balls[33].break_y = 1;
    // The stop starts on frame 100, equal to the break start, while the break itself first acts on
    // frame 101.
    g.tables.breaking_balls[33].break_start = 100;
    ready_pitch(g, 0, 33, 0, 0);
    g.pitch.frame = 79;

    std::vector<double> depth_after;  // by pitch frame, from frame 80
    std::vector<double> vz_after;
    for (int f = 80; f <= 112; ++f) {
        // Release and break come before the move, so a velocity changed in a frame counts in that
        // same frame's position.
        pitch_step(g);
        advance_pitched_ball(g);
        depth_after.push_back(g.ball.y);
        vz_after.push_back(g.ball.vz);
    }
    // Index 0 holds frame 80, so the frame argument must lie between 80 and 112.
    auto at = [](const std::vector<double>& v, int frame) { return v[frame - 80]; };
    EXPECT_GT(at(depth_after, 99), at(depth_after, 98));
    for (int f = 100; f <= 109; ++f) {
        EXPECT_EQ(at(depth_after, f), at(depth_after, 99)) << "frame " << f;
    }
    EXPECT_GT(at(depth_after, 110), at(depth_after, 109));
    // The break adds 1 to vz on the nine frames 101 to 109, although the ball stands still.
    EXPECT_EQ(at(vz_after, 109), 9.0);
    EXPECT_EQ(g.pitch.stop_frames, 0);
}

TEST(PitchFlight, StopLeftFromAHitPitchDoesNotFreezeTheNextBall) {
    TestGame t;
    Game& g = t.g();
    g.pitch.stop_frames = 7;  // the batter met the ball during its stop
    // reset_pitch has to clear stop_frames; a leftover 7 would hold the new ball at its release
    // depth of 60 instead of letting it reach 65.
    reset_pitch(g);
    ready_pitch(g, 0, 1, 0, 0);
    g.tables.breaking_balls[1].break_start = 200;
    pitch_step(g);
    advance_pitched_ball(g);
    EXPECT_EQ(g.ball.y, kReleaseY + kSpeed * 0.05);
}

struct WobbleCase {
    int pitcher;
    int pitch_type;
    int rate;
    bool wobbles;
};

TEST(PitchFlight, WobbleSwingsTheBallAroundThePlateLine) {
    // Pitcher 11 wobbles with both types tried, pitcher 14 with type 91 but not 90, and pitcher 0
    // not even with 91.
    const WobbleCase cases[] = {
        {11, 88, 0, true},  {11, 1, 2, true},  {14, 91, 1, true},
        {14, 90, 1, false}, {0, 91, 1, false},
    };
    for (const WobbleCase& c : cases) {
        TestGame t;
        Game& g = t.g();
        g.pitch.pitcher = c.pitcher;
        g.pitch.pitch_type = c.pitch_type;
        g.pitch.wobble_rate = c.rate;
        g.pitch.wobble_phase = 0.5;
        g.pitch.plate_x = 12;
        g.ball.x = 3;
        // The phase advances first and the ball is then placed from plate_x, so the starting x of
        // 3 drops out. With rate 0 the phase goes from 0.5 to about 0.893 and x to about 58.7; a
        // higher rate takes smaller steps.
        wobble_ball(g);
        if (c.wobbles) {
            double phase = 0.5 + 0.7853975 / (c.rate + 2);
            EXPECT_DOUBLE_EQ(g.pitch.wobble_phase, phase);
            EXPECT_DOUBLE_EQ(g.ball.x, 12 + 60 * std::sin(phase));
        } else {
            EXPECT_EQ(g.pitch.wobble_phase, 0.5);
            EXPECT_EQ(g.ball.x, 3.0);
        }
    }
}

struct BoostCase {
    int pitcher;
    int pitch_type;
    double y;
    double vy_after;
};

TEST(PitchFlight, LateAccelerationActsBeyondDepth250) {
    // The gain is 0.5 per step and needs a depth above 250, so 251 qualifies and 250 does not.
    // Pitcher 16 gets it with type 1, pitcher 14 with type 92 but not 91, and pitcher 0 not even
    // with 92.
    const BoostCase cases[] = {
        {16, 1, 251, 5.5}, {16, 1, 250, 5}, {14, 92, 251, 5.5}, {14, 91, 251, 5}, {0, 92, 300, 5},
    };
    for (const BoostCase& c : cases) {
        TestGame t;
        Game& g = t.g();
        // The step runs frame 101, well short of 200, so no break mixes with the gain.
        g.tables.breaking_balls[static_cast<std::size_t>(c.pitch_type)].break_start = 200;
        g.pitch.pitcher = c.pitcher;
        g.pitch.pitch_type = c.pitch_type;
        g.pitch.active = 1;
        g.pitch.frame = 100;
        g.ball = Ball{.y = c.y, .active = 1, .vy = 5};
        pitch_step(g);
        EXPECT_EQ(g.ball.vy, c.vy_after) << c.pitcher << " " << c.pitch_type << " " << c.y;
    }
}

TEST(PitchFlight, StruckBallIsNeitherBrokenNorAccelerated) {
    TestGame t;
    Game& g = t.g();
    g.tables.breaking_balls[1].break_x = 2;
    g.tables.breaking_balls[1].break_start = 0;
    g.pitch.pitcher = 16;
    g.pitch.pitch_type = 1;
    g.pitch.frame = 100;
    g.ball = Ball{.y = 300, .active = 1, .vx = 1, .vy = 5, .hit = 1};
    pitch_step(g);
    EXPECT_EQ(g.ball.vx, 1.0);
    EXPECT_EQ(g.ball.vy, 5.0);
}

}  // namespace
