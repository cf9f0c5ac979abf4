/*
 * Checks the moment bat meets ball, from the touch test to the launch. Most tests fill a fresh
 * game with set_up_contact, change a few fields, and call one step: test_contact decides whether
 * the ball is touched and launches it, hit_quality rates the touch, and launch_ball turns that
 * rating and the bat angle into speeds. All of them work on the shared Game state, so results are
 * read back from its ball, field and batted parts. The last test runs the same contact through
 * run_state.
 */
#include "play/contact.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shell/game_flow.h"
#include "test_support.h"

namespace {

// A made-up handle stored as hit_sound_5, so the tests can recognise that sound in the platform's
// list of played sounds.
constexpr int kHitSound = 77;

// A ball in the pitch view right on the centre circle of a bat held square (angle 0), within
// the height band, against a plain pitcher.
void set_up_contact(Game& g) {
    g.func_state = kStatePitching;
    g.assets.hit_sound_5 = kHitSound;
    g.swing.hit_z = 50;
    g.swing.reach = 20;
    g.swing.bat_angle = 0;
    g.pitch.pitcher = 3;
    g.pitch.ball_weight = 50;
    g.ball.pitch_power = 50;
    g.ball.active = 1;
    g.ball.x = 0;
    g.ball.y = 400;
    g.ball.z = 50;
}

TEST(Contact, HeightBandIncludesItsEdgesOnly) {
    struct Case {
        double z;
        bool hit;
    };
    // The band is hit_z 50 plus or minus 20. nextafter gives the nearest double outside an edge,
    // so even the smallest slack in the comparison would show.
    const Case cases[] = {
        {30, true},
        {70, true},
        {50, true},
        {std::nextafter(30.0, 0.0), false},
        {std::nextafter(70.0, 100.0), false},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        set_up_contact(g);
        g.ball.z = c.z;
        test_contact(g);
        EXPECT_EQ(g.ball.hit == 1, c.hit) << c.z;
        EXPECT_EQ(g.func_state, c.hit ? kStateBallInPlay : kStatePitching) << c.z;
    }
}

TEST(Contact, CirclesAreStrictAndSitWhereTheBatIs) {
    struct Case {
        const char* name;
        double bat_angle;
        double aim_y;
        double x;
        double y;
        bool hit;
    };
    // The circles have radius 15, and at angle 0 the outer ones sit at x = 20 and -20, so they end
    // at 35 and -35. With aim_y 10 the centre circle moves to y = 410, while the outer ones stay
    // at 400 and still end at 415. At a right angle the +reach circle is centred on (20, 375): y =
    // 361 is 14 away and hits, 359 is 16 away and misses.
    const Case cases[] = {
        {"15 below the centre circle", 0, 0, 0, 415, false},
        {"just inside the centre circle", 0, 0, 0, 414.99, true},
        {"15 above the centre circle", 0, 0, 0, 385, false},
        {"15 beyond the +reach circle", 0, 0, 35, 400, false},
        {"just inside the +reach circle", 0, 0, 34.99, 400, true},
        {"15 beyond the -reach circle", 0, 0, -35, 400, false},
        {"just inside the -reach circle", 0, 0, -34.99, 400, true},
        {"the centre circle follows aim_y", 0, 10, 0, 424.99, true},
        {"the outer circles do not", 0, 10, 20, 414.99, true},
        {"the outer circles do not, beyond", 0, 10, 20, 415, false},
        {"the +reach circle leans 25 at a right angle", kPi / 2, 0, 20, 361, true},
        {"beyond it", kPi / 2, 0, 20, 359, false},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        set_up_contact(g);
        g.swing.bat_angle = c.bat_angle;
        g.swing.aim_y = c.aim_y;
        g.ball.x = c.x;
        g.ball.y = c.y;
        test_contact(g);
        EXPECT_EQ(g.ball.hit == 1, c.hit) << c.name;
    }
}

TEST(Contact, HitCircleIsStrictAndMarksTheBall) {
    TestGame t;
    Game& g = t.g();
    // Offsets 3 and 4 are exactly 5 from the centre, and the edge itself is a miss that leaves the
    // ball unmarked.
    EXPECT_FALSE(hit_circle(g, 3, 4, 5));
    EXPECT_EQ(g.ball.hit, 0);
    EXPECT_TRUE(hit_circle(g, 3, 3.99, 5));
    EXPECT_EQ(g.ball.hit, 1);
}

TEST(Contact, OneLaunchEvenInsideEveryCircle) {
    TestGame t;
    Game& g = t.g();
    set_up_contact(g);
    g.swing.reach = 0;  // all five circles on one spot
    test_contact(g);
    EXPECT_EQ(g.ball.hit, 1);
    // A launch for each touching circle would put the sound in this list more than once.
    EXPECT_EQ(t.platform.sounds_played, std::vector<int>{kHitSound});
}

TEST(Contact, QualityAtTheBandEdges) {
    struct Case {
        int power;
        int contact;
        double dx;
        double quality;
    };
    // Full quality holds up to 4 either side at power 0 and 6 at power 20. Beyond it the plus side
    // loses 10 per unit, so 4.5 gives 95, but the minus side drops at once to 40 + 15 x dx: -4.5
    // gives -27.5. Contact 20 adds 40 throughout, even to a bad hit.
    const Case cases[] = {
        {0, 0, 4, 100},       {0, 0, 5, 90},         {0, 0, 4.5, 95}, {0, 0, -4, 100},
        {0, 0, -4.5, -27.5},  {0, 0, -5, -35},       {0, 0, 0, 100},  {0, 20, 0, 140},
        {0, 20, 5, 130},      {20, 0, 6, 100},       {20, 0, 7, 90},  {20, 0, -6, 100},
        {20, 0, -6.5, -57.5}, {20, 20, -6.5, -17.5},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        g.progress.level[kPower] = c.power;
        g.progress.level[kContact] = c.contact;
        EXPECT_EQ(hit_quality(g, c.dx), c.quality)
            << "power " << c.power << " contact " << c.contact << " dx " << c.dx;
    }
}

TEST(Contact, TrickPitchesSpoilTheForbiddenSide) {
    struct Case {
        int pitcher;
        int pitch_type;
        int fake_side;
        double bat_angle;
        bool spoiled;
    };
    // With fake_side 0 a positive bat angle is spoiled, with 1 a negative one; a square bat
    // escapes both. Pitcher 8 does this with pitch type 0, pitcher 14 with type 90 but not 89, and
    // pitcher 3 not even with 90. A spoiled hit is a flat -200 that ignores the levels, which
    // otherwise give 100 + 40 = 140 here.
    const Case cases[] = {
        {8, 0, 0, 0.3, true},   {8, 0, 0, -0.3, false},  {8, 0, 1, -0.3, true},
        {8, 0, 1, 0.3, false},  {8, 0, 0, 0, false},     {8, 0, 1, 0, false},
        {14, 90, 0, 0.3, true}, {14, 90, 1, -0.3, true}, {14, 89, 0, 0.3, false},
        {3, 90, 0, 0.3, false},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        g.progress.level[kPower] = 20;
        g.progress.level[kContact] = 20;
        g.pitch.pitcher = c.pitcher;
        g.pitch.pitch_type = c.pitch_type;
        g.pitch.fake_side = c.fake_side;
        g.swing.bat_angle = c.bat_angle;
        EXPECT_EQ(hit_quality(g, 0), c.spoiled ? -200 : 140)
            << c.pitcher << " " << c.pitch_type << " " << c.fake_side << " " << c.bat_angle;
    }
}

TEST(Contact, WorkedLaunchStraightToCentre) {
    for (int side : {0, 1, 2}) {
        TestGame t;
        Game& g = t.g();
        set_up_contact(g);
        g.swing.side = side;
        g.swing.lift = 2;
        g.swing.aim_x = 3;
        g.ball.x = 3;
        g.ball.z = 55;
        g.ball.bounced = 1;
        g.ball.roll_counter = 7;
        g.batted.settled = 1;
        g.field.camera_x = 400;
        test_contact(g);
        ASSERT_EQ(g.ball.hit, 1);
        // T = 346 / 256 = 1.3515625, so S = 13.515625 x 1.1.
        EXPECT_EQ(g.ball.vy, 13.515625 * 1.1) << side;
        EXPECT_NEAR(g.ball.vy, 14.8672, 1e-4);
        EXPECT_EQ(g.ball.vx, 0) << side;
        EXPECT_EQ(g.ball.vz, 15);
        // The launch moves the ball to field coordinates: x becomes a tenth of its pitch value and
        // y starts at 0, while the height carries over.
        EXPECT_DOUBLE_EQ(g.ball.x, 0.3);
        EXPECT_EQ(g.ball.y, 0);
        EXPECT_EQ(g.ball.z, 55);
        EXPECT_EQ(g.ball.bounced, 0);
        EXPECT_EQ(g.ball.roll_counter, 0);
        EXPECT_EQ(g.field.camera_x, 0);
        EXPECT_EQ(g.field.camera_y, -150);
        EXPECT_EQ(g.func_state, kStateBallInPlay);
        EXPECT_EQ(g.batted.settle_frames, -1);
        EXPECT_EQ(g.batted.settled, 0);
        EXPECT_EQ(t.platform.sounds_played, std::vector<int>{kHitSound});
    }
}

// A ball hit to the side loses speed in both directions, the sideways part a little more.
TEST(Contact, SideLoss) {
    struct Case {
        double bat_angle;
        int side;
    };
    const Case cases[] = {{kPi / 8, 0}, {-kPi / 8, 0}, {kPi / 8, 1}, {-kPi / 4, 2}, {0.05, 0}};
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        set_up_contact(g);
        g.swing.bat_angle = c.bat_angle;
        g.swing.side = c.side;
        launch_ball(g);
        double speed = 13.515625 * 1.1;
        // The ball leaves at twice the bat angle, and side 1 mirrors the sideways direction.
        double vx = -speed * std::sin(2 * c.bat_angle) * (c.side == 1 ? -1 : 1);
        double vy = std::cos(2 * c.bat_angle) * speed;
        // The order matters: vy is cut first, and the cut vy then goes into the loss for vx. At
        // kPi / 8 both speeds start about equal, so vy keeps about 0.65; vx is then the larger
        // share and keeps about 0.58.
        double vy_kept = 1 - std::sqrt(vx * vx / (vy * vy + vx * vx)) / 2;
        double vy_after = vy * vy_kept;
        double vx_kept = 1 - std::sqrt(vx * vx / (vy_after * vy_after + vx * vx)) / 2;
        EXPECT_DOUBLE_EQ(g.ball.vy, vy_after) << c.bat_angle;
        EXPECT_DOUBLE_EQ(g.ball.vx, vx * vx_kept) << c.bat_angle;
        EXPECT_LT(vx_kept, vy_kept) << c.bat_angle;
        EXPECT_GE(vx_kept, 0.5);
        EXPECT_LT(vy_kept, 1);
    }
}

TEST(Contact, PositiveAngleGoesToTheMinusXSideForRightHanders) {
    TestGame t;
    Game& g = t.g();
    set_up_contact(g);
    g.swing.bat_angle = 0.3;
    launch_ball(g);
    EXPECT_LT(g.ball.vx, 0);
    EXPECT_GT(g.ball.vy, 0);
}

TEST(Contact, NegativePowerFliesBackwardWithTheSameSideways) {
    TestGame t;
    Game& g = t.g();
    set_up_contact(g);
    // Pitcher 8 with fake_side 0 spoils the positive angle set below, which is what brings the
    // quality down to -200.
    g.pitch.pitcher = 8;
    g.pitch.fake_side = 0;
    g.pitch.ball_weight = 100;
    g.swing.bat_angle = 0.1;
    launch_ball(g);
    // q = -200: T = (256 - 200 + 40 - 100) / 256 = -4 / 256.
    double speed = -4.0 / 256 * 10 * 1.1;
    // The sideways part uses the size of the speed, so a negative speed turns vy backward but
    // leaves vx on the side the bat angle gives.
    double vx = -std::fabs(speed) * std::sin(0.2);
    double vy = std::cos(0.2) * speed;
    EXPECT_LT(g.ball.vy, 0);
    EXPECT_LT(g.ball.vx, 0);
    double vy_after = vy * (1 - std::sqrt(vx * vx / (vy * vy + vx * vx)) / 2);
    EXPECT_DOUBLE_EQ(g.ball.vy, vy_after);
}

TEST(ContactFlow, ContactInThePitchingStateSendsTheBallIntoPlay) {
    TestGame t;
    Game& g = t.g();
    set_up_contact(g);
    g.derby.cycle_frame = 10;
    g.derby.balls_left = 4;
    g.derby.norma = 3;
    g.swing.batter = kPlayerBatter;
    g.swing.lift = 3;
    g.swing.swinging = 1;
    g.swing.frame = 11;
    g.swing.contact_phase = 1;
    t.platform.set_mouse(315, 330, 0);
    // The first step makes the contact: the ball is placed at y = 0 and the swing still goes from
    // frame 11 to 12. The ball begins to move in the second step, which runs the new state and
    // leaves the swing alone.
    run_state(g);
    ASSERT_EQ(g.func_state, kStateBallInPlay);
    EXPECT_EQ(g.ball.hit, 1);
    EXPECT_EQ(g.ball.y, 0);
    EXPECT_EQ(g.swing.frame, 12) << "the swing step of the contact frame still runs";
    run_state(g);
    EXPECT_EQ(g.func_state, kStateBallInPlay);
    EXPECT_EQ(g.swing.frame, 12) << "the swing stops where it is";
    EXPECT_GT(g.ball.y, 0) << "the batted ball flies";
    EXPECT_GT(g.ball.z, 50);
}

}  // namespace
