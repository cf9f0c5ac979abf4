/*
 * Steps the aim and the batters' swings one frame at a time and compares them with timetables
 * written out here. record_swing runs a full swing and keeps the state after each step, keyed by
 * swing frame, and expect_schedule compares such a record with a row of cell spans and bat
 * timings. Swings start with the counter at 5, so the first recorded frame is 6 and the last is
 * the one that resets the swing. Angles are compared exactly, which works because turned() adds up
 * the steps just as the game does.
 */
#include "play/swing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "play/swing_routines.h"
#include "test_support.h"

namespace {

// The angles as the game states them, built on pi = 3.14159.
constexpr double kStartAngle = -0.7853975;
constexpr double kStep16 = 0.196349375;
constexpr double kStep24 = 0.13089958333333332;
constexpr double kStep28 = 0.11219964285714286;
constexpr double kStep32 = 0.0981746875;
constexpr double kStep40 = 0.07853974999999999;

// Arbitrary angle that no schedule produces, to see when a routine first touches the bat.
constexpr double kUntouched = 5.0;

// What one swing step left behind. On the frame of the reset, cell and contact_phase are stored as
// -1, since the swing is over.
struct FrameState {
    int cell;
    int contact_phase;
    double bat_angle;
};

// Swings `batter` from the button on and records what each swing step left, by frame, until
// the reset. A ball already hit keeps the contact test out of the way.
std::map<int, FrameState> record_swing(Game& g, int batter) {
    g.swing.batter = batter;
    g.swing.swinging = 1;
    g.swing.frame = 5;
    g.ball.hit = 1;
    std::map<int, FrameState> frames;
    // The guard ends the loop after 100 steps, so a routine that never resets makes a test fail
    // instead of hang.
    for (int guard = 0; guard < 100 && g.swing.swinging == 1; ++guard) {
        // The step raises the counter before acting on it, and the reset puts it back to 0, so the
        // frame number has to be worked out beforehand.
        int frame = g.swing.frame + 1;
        step_swing(g);
        if (g.swing.swinging == 1) {
            frames[frame] = {g.swing.cell, g.swing.contact_phase, g.swing.bat_angle};
        } else {
            frames[frame] = {-1, -1, g.swing.bat_angle};
        }
    }
    return frames;
}

// The bat angle after `steps` steps from the start angle, added one at a time as the game does.
double turned(int steps, double step) {
    // Repeated addition builds up the same rounding as the game's own sum. Multiplying the step by
    // the count could differ in the last bit and fail the exact comparisons.
    double angle = kStartAngle;
    for (int i = 0; i < steps; ++i) {
        angle += step;
    }
    return angle;
}

// One starting aim and cursor position, with the aim wanted after `calls` updates.
struct AimCase {
    const char* name;
    int speed_level;
    int mouse_x;
    int mouse_y;
    double start_x;
    double start_y;
    int calls;
    double want_x;
    double want_y;
};

TEST(UpdateAim, StepsTowardTheCursorAndClampsAfterTheMove) {
    // The target is the cursor minus (315, 330), so x = 390 aims at 75. These cases move 2 per
    // call at level 0, 2.5 at level 10 and 3 at level 20, on each axis by itself, without
    // overshooting the target. The result is then held within 75 sideways and 40 up or down. With
    // y = 371 the target is 41: the aim goes from 39.5 to 41 and is cut back to 40.
    const AimCase cases[] = {
        {"75 px at level 0, after 37 calls", 0, 390, 330, 0, 0, 37, 74, 0},
        {"75 px at level 0 is reached on call 38", 0, 390, 330, 0, 0, 38, 75, 0},
        {"one step at level 0", 0, 390, 330, 0, 0, 1, 2, 0},
        {"one step at level 20", 20, 390, 330, 0, 0, 1, 3, 0},
        {"level 10 up and left", 10, 215, 230, 0, 0, 1, -2.5, -2.5},
        {"a short way ends on the target", 0, 316, 329, 0, 0, 1, 1, -1},
        {"cursor at x = 0 pins -75", 0, 0, 330, -74, 0, 1, -75, 0},
        {"cursor at x = 0 from the middle", 0, 0, 330, 0, 0, 200, -75, 0},
        {"cursor just below 370 pins 40", 0, 315, 371, 0, 39.5, 1, 0, 40},
        {"cursor at the bottom", 0, 315, 479, 0, 0, 200, 0, 40},
        {"cursor far right and up", 0, 639, 0, 0, 0, 200, 75, -40},
    };
    for (const AimCase& c : cases) {
        TestGame t;
        Game& g = t.g();
        g.progress.level[kSpeed] = c.speed_level;
        g.swing.aim_x = c.start_x;
        g.swing.aim_y = c.start_y;
        t.platform.set_mouse(c.mouse_x, c.mouse_y, 0);
        for (int i = 0; i < c.calls; ++i) {
            update_aim(g);
        }
        EXPECT_EQ(g.swing.aim_x, c.want_x) << c.name;
        EXPECT_EQ(g.swing.aim_y, c.want_y) << c.name;
        EXPECT_EQ(g.input.mouse_x, c.mouse_x) << c.name;
        EXPECT_EQ(g.input.mouse_y, c.mouse_y) << c.name;
    }
}

TEST(Swing, PlayerBatterFrameByFrame) {
    struct Row {
        int frame;
        int cell;
        int phase;
        int steps;  // -1: the bat is not yet touched
    };
    // The bat is set to its start angle on frame 7 and turns once on each of frames 8 to 16, nine
    // steps in all. That ends at -0.7853975 + 9 * 0.196349375 = 0.981746875, and the bat then
    // stays still.
    const Row rows[] = {
        {6, 3, 0, -1}, {7, 3, 1, 0},  {8, 4, 1, 1},  {9, 4, 1, 2},  {10, 5, 1, 3}, {11, 5, 1, 4},
        {12, 5, 1, 5}, {13, 5, 1, 6}, {14, 6, 1, 7}, {15, 6, 1, 8}, {16, 6, 1, 9}, {17, 7, 0, 9},
        {18, 8, 0, 9}, {19, 8, 0, 9}, {20, 9, 0, 9}, {25, 9, 0, 9}, {30, 9, 0, 9},
    };
    TestGame t;
    Game& g = t.g();
    g.swing.bat_angle = kUntouched;
    std::map<int, FrameState> frames = record_swing(g, kPlayerBatter);
    for (const Row& r : rows) {
        const FrameState& f = frames.at(r.frame);
        EXPECT_EQ(f.cell, r.cell) << "frame " << r.frame;
        EXPECT_EQ(f.contact_phase, r.phase) << "frame " << r.frame;
        EXPECT_EQ(f.bat_angle, r.steps < 0 ? kUntouched : turned(r.steps, kStep16))
            << "frame " << r.frame;
    }
    EXPECT_EQ(frames.rbegin()->first, 31) << "reset on frame 31";
    EXPECT_EQ(g.swing.swinging, 0);
    EXPECT_EQ(g.swing.frame, 0);
    EXPECT_EQ(g.swing.cell, 0);
    EXPECT_EQ(g.swing.contact_phase, 0);
    EXPECT_EQ(g.swing.bat_angle, turned(9, kStep16)) << "the reset keeps the bat angle";
    EXPECT_NEAR(g.swing.bat_angle, 0.981746875, 1e-12);
}

TEST(Swing, PlayerContactTestSeesThePreviousFramesBat) {
    for (int contact_frame = 6; contact_frame <= 31; ++contact_frame) {
        TestGame t;
        Game& g = t.g();
        g.func_state = kStatePitching;
        g.swing.batter = kPlayerBatter;
        g.swing.swinging = 1;
        g.swing.frame = 5;
        // The ball is placed where the bat can meet it, so its height alone decides whether there
        // is contact on a given frame.
        g.swing.hit_z = 50;
        g.swing.reach = 20;
        g.ball.active = 1;
        g.ball.x = 0;
        g.ball.y = 400;
        // The ball is within the height band only on the step that reaches contact_frame.
        bool hit = false;
        while (g.swing.swinging == 1 && !hit) {
            bool in_band = g.swing.frame + 1 == contact_frame;
            g.ball.z = in_band ? 50 : 1000;
            step_swing(g);
            hit = g.ball.hit == 1;
        }
        // The contact phase is on from frame 7 to 16, but the test for contact runs before the
        // step updates the phase and the bat. Hits are therefore possible one frame later, from 8
        // to 17.
        bool can_hit = contact_frame >= 8 && contact_frame <= 17;
        EXPECT_EQ(hit, can_hit) << "frame " << contact_frame;
        EXPECT_EQ(g.func_state, can_hit ? kStateBallInPlay : kStatePitching)
            << "frame " << contact_frame;
        if (contact_frame == 8) {
            // Launched at twice -pi/4: square to the +x side, not yet turned by this frame.
            EXPECT_GT(g.ball.vx, 0);
            EXPECT_LT(std::fabs(g.ball.vy), 0.01);
        }
    }
}

TEST(Swing, NoContactTestWithoutABallInTheAir) {
    TestGame t;
    Game& g = t.g();
    g.func_state = kStatePitching;
    g.swing.batter = kPlayerBatter;
    g.swing.swinging = 1;
    g.swing.frame = 5;
    g.swing.hit_z = 50;
    g.swing.reach = 20;
    g.ball.x = 0;
    g.ball.y = 400;
    // The ball is in the hitting spot throughout, but ball.active is not set, which alone has to
    // rule out a hit. The 26 steps lead from frame 5 to the reset on frame 31.
    g.ball.z = 50;
    for (int i = 0; i < 26; ++i) {
        step_swing(g);
    }
    EXPECT_EQ(g.swing.swinging, 0) << "the whole swing ran";
    EXPECT_EQ(g.ball.hit, 0);
    EXPECT_EQ(g.func_state, kStatePitching);
    EXPECT_TRUE(t.platform.sounds_played.empty());
}

TEST(Swing, IdlePosesOfThePlayerBatter) {
    struct Case {
        int batter;
        int idle_before;
        int pitch_active;
        int ball_active;
        int want_idle;
        int want_cell;
    };
    // For batter 28 the idle counter goes up by one per step and wraps from 31 to 0; the cell is 0
    // up to a count of 15 and 1 from 16 on. With both a pitch and a ball active, the counter stops
    // and the cell is 2. Batter 5 has no idle pose, so the initial cell 9 and the counter are left
    // alone.
    const Case cases[] = {
        {28, 0, 0, 0, 1, 0},   {28, 14, 0, 0, 15, 0}, {28, 15, 0, 0, 16, 1},
        {28, 30, 0, 0, 31, 1}, {28, 31, 0, 0, 0, 0},  {28, 7, 1, 1, 7, 2},
        {28, 7, 1, 0, 8, 0},   {28, 7, 0, 1, 8, 0},   {5, 7, 0, 0, 7, 9},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        g.swing.batter = c.batter;
        g.swing.cell = 9;
        g.swing.idle_frame = c.idle_before;
        g.pitch.active = c.pitch_active;
        g.ball.active = static_cast<std::uint8_t>(c.ball_active);
        step_swing(g);
        EXPECT_EQ(g.swing.idle_frame, c.want_idle) << c.batter << " " << c.idle_before;
        EXPECT_EQ(g.swing.cell, c.want_cell) << c.batter << " " << c.idle_before;
        EXPECT_EQ(g.swing.swinging, 0);
    }
}

// A swing's timetable: the bat's frames and the cells as (cell, up to frame) spans.
struct ScheduleRow {
    int batter;
    int angle_set;
    int last_step;
    double step;
    std::vector<std::pair<int, int>> cells;
};

void expect_schedule(const ScheduleRow& row, const std::map<int, FrameState>& frames) {
    int span = 0;
    for (int frame = 6; frame <= 60; ++frame) {
        while (frame > row.cells[static_cast<std::size_t>(span)].second) {
            ++span;
        }
        const FrameState& f = frames.at(frame);
        EXPECT_EQ(f.cell, row.cells[static_cast<std::size_t>(span)].first)
            << "batter " << row.batter << " frame " << frame;
        bool phase = frame >= row.angle_set && frame <= row.last_step;
        EXPECT_EQ(f.contact_phase, phase ? 1 : 0) << "batter " << row.batter << " frame " << frame;
        if (frame >= row.angle_set) {
            // Once last_step is past, the count stays the same. Batter 0 has 12 and 35, so frame
            // 20 expects 8 steps and each frame from 35 on expects 23.
            int steps = std::min(frame, row.last_step) - row.angle_set;
            EXPECT_EQ(f.bat_angle, turned(steps, row.step))
                << "batter " << row.batter << " frame " << frame;
        } else {
            EXPECT_EQ(f.bat_angle, kUntouched) << "batter " << row.batter << " frame " << frame;
        }
    }
    EXPECT_EQ(frames.rbegin()->first, 61) << "batter " << row.batter;
}

TEST(Swing, ScheduleRowsMatchTheirTimetables) {
    const ScheduleRow rows[] = {
        {0, 12, 35, kStep40, {{0, 12}, {1, 18}, {2, 27}, {3, 32}, {4, 60}}},
        {5, 16, 32, kStep24, {{1, 14}, {2, 18}, {3, 24}, {4, 30}, {5, 33}, {6, 60}}},
        {9, 15, 30, kStep28, {{1, 13}, {3, 18}, {4, 23}, {5, 28}, {6, 33}, {7, 60}}},
        {11, 14, 33, kStep32, {{1, 10}, {2, 14}, {3, 19}, {4, 26}, {5, 34}, {6, 38}, {7, 60}}},
        {30,
         14,
         33,
         kStep32,
         {{3, 10},
          {4, 11},
          {5, 13},
          {6, 15},
          {11, 20},
          {4, 21},
          {5, 23},
          {6, 26},
          {11, 38},
          {9, 42},
          {10, 60}}},
        {36,
         14,
         33,
         kStep32,
         {{13, 10},
          {14, 14},
          {15, 19},
          {16, 26},
          {17, 32},
          {18, 34},
          {19, 38},
          {20, 42},
          {21, 44},
          {22, 46},
          {23, 48},
          {24, 60}}},
    };
    for (const ScheduleRow& row : rows) {
        TestGame t;
        Game& g = t.g();
        // The marker angle lets expect_schedule see that the bat is not touched before angle_set.
        g.swing.bat_angle = kUntouched;
        expect_schedule(row, record_swing(g, row.batter));
    }
}

TEST(Swing, Row16WindsUpOnItsOwnCellsWhileAPitchIsOnItsWay) {
    const ScheduleRow idle = {
        16,
        15,
        30,
        kStep28,
        {{1, 8}, {2, 12}, {3, 17}, {4, 23}, {5, 27}, {6, 31}, {7, 35}, {8, 38}, {9, 60}}};
    const ScheduleRow pitched = {
        16, 15, 30, kStep28, {{3, 13}, {4, 15}, {5, 19}, {6, 25}, {7, 32}, {8, 35}, {9, 60}}};
    // Both flags are set together, for a pitch whose ball is in the air. The cells differ between
    // the two timetables, while the bat's frames and step stay the same.
    for (int on_its_way = 0; on_its_way <= 1; ++on_its_way) {
        TestGame t;
        Game& g = t.g();
        g.swing.bat_angle = kUntouched;
        g.pitch.active = on_its_way;
        g.ball.active = static_cast<std::uint8_t>(on_its_way);
        expect_schedule(on_its_way == 1 ? pitched : idle, record_swing(g, 16));
    }
}

TEST(Swing, Row19ComputesItsCells) {
    // Up to frame 34 the listed cells follow frame / 4 % 4: frame 31 gives 7 % 4 = 3 and frame 32
    // gives 8 % 4 = 0. From frame 35 on they follow a pattern of their own.
    const std::pair<int, int> cells[] = {
        {6, 1},  {7, 1},  {8, 2},  {11, 2}, {12, 3}, {15, 3}, {16, 0},
        {19, 0}, {20, 1}, {31, 3}, {32, 0}, {34, 0}, {35, 5}, {36, 6},
        {38, 7}, {39, 7}, {40, 4}, {41, 4}, {42, 5}, {59, 5}, {60, 6},
    };
    TestGame t;
    Game& g = t.g();
    g.swing.bat_angle = kUntouched;
    std::map<int, FrameState> frames = record_swing(g, 19);
    for (const auto& [frame, cell] : cells) {
        EXPECT_EQ(frames.at(frame).cell, cell) << "frame " << frame;
    }
    EXPECT_EQ(frames.at(13).bat_angle, kUntouched);
    EXPECT_EQ(frames.at(14).bat_angle, kStartAngle);
    // The bat is set on frame 14 and turns through frame 33, which makes 19 steps.
    EXPECT_EQ(frames.at(33).bat_angle, turned(19, kStep32));
    EXPECT_EQ(frames.at(33).contact_phase, 1);
    EXPECT_EQ(frames.at(34).contact_phase, 0);
    EXPECT_EQ(frames.rbegin()->first, 61);
}

TEST(Swing, Row32RemembersItsFirstSwingInTheIdleCounter) {
    TestGame t;
    Game& g = t.g();
    std::map<int, FrameState> first = record_swing(g, 32);
    const std::pair<int, int> first_cells[] = {{6, 3},   {10, 3},  {11, 5},  {14, 5}, {15, 6},
                                               {35, 10}, {40, 10}, {41, 10}, {60, 10}};
    for (const auto& [frame, cell] : first_cells) {
        EXPECT_EQ(first.at(frame).cell, cell) << "first swing, frame " << frame;
    }
    // The first swing leaves this value behind, and the second swing on the same game reads it.
    // record_swing does not touch the counter, so the order of the two recordings matters.
    EXPECT_EQ(g.swing.idle_frame, 17);
    EXPECT_EQ(first.rbegin()->first, 61);

    std::map<int, FrameState> second = record_swing(g, 32);
    // The second swing opens with cell 4 where the first had 3, and joins the same cells from
    // frame 11 on.
    EXPECT_EQ(second.at(6).cell, 4);
    EXPECT_EQ(second.at(10).cell, 4);
    EXPECT_EQ(second.at(11).cell, 5);
    EXPECT_EQ(second.at(14).bat_angle, kStartAngle);
    EXPECT_EQ(second.at(34).contact_phase, 0);
}

TEST(Swing, Rows37To49HoldTheBatThenTurnIt) {
    for (int batter = 37; batter <= 49; ++batter) {
        TestGame t;
        Game& g = t.g();
        g.swing.bat_angle = kUntouched;
        std::map<int, FrameState> frames = record_swing(g, batter);
        for (int frame = 6; frame <= 60; ++frame) {
            const FrameState& f = frames.at(frame);
            // Cell 3 lasts for frame 24 alone; cell 4 then stays until the reset.
            int cell = frame > 24 ? 4 : frame > 23 ? 3 : frame > 15 ? 2 : frame > 7 ? 1 : 0;
            EXPECT_EQ(f.cell, cell) << batter << " frame " << frame;
            int phase = frame >= 8 && frame <= 24 ? 1 : 0;
            EXPECT_EQ(f.contact_phase, phase) << batter << " frame " << frame;
            // The start angle is already in place on frame 6, ahead of the contact phase. Turning
            // begins on frame 8 and stops after frame 24, which is 17 steps.
            int steps = frame <= 7 ? 0 : std::min(frame, 24) - 7;
            EXPECT_EQ(f.bat_angle, turned(steps, kStep32)) << batter << " frame " << frame;
        }
        EXPECT_EQ(frames.rbegin()->first, 61) << batter;
    }
}

TEST(Swing, EveryRoutineEndsItsSwing) {
    for (int batter = 0; batter < kSwingRoutineCount; ++batter) {
        TestGame t;
        Game& g = t.g();
        std::map<int, FrameState> frames = record_swing(g, batter);
        EXPECT_EQ(g.swing.swinging, 0) << batter;
        // The last recorded frame is the reset: 31 for the player's batter, 61 for the others.
        EXPECT_EQ(frames.rbegin()->first, batter == kPlayerBatter ? 31 : 61) << batter;
    }
}

TEST(Swing, ABatterWithoutARoutineEndsItsSwingAtOnce) {
    TestGame t;
    Game& g = t.g();
    // The first number past the routine table. The step must end the swing there, or a batter
    // without a routine would stay in mid-swing.
    g.swing.batter = kSwingRoutineCount;
    g.swing.swinging = 1;
    g.swing.frame = 5;
    step_swing(g);
    EXPECT_EQ(g.swing.swinging, 0);
    EXPECT_EQ(g.swing.frame, 0);
}

}  // namespace
