#include <gtest/gtest.h>

#include "play/at_bat_setup.h"
#include "shell/game_flow.h"
#include "test_support.h"

namespace {

TEST(AtBat, PitcherSetUpCopiesItsColumnsAndFixesTheFirstTwoPitches) {
    TestGame t;
    Game& g = t.g();
    PitcherRecord& r = g.tables.pitchers[7];
    r.weight = 12;
    r.speed = 140;
    // The seven entries fill slots 2 to 8 of the list; slots 0 and 1 get the pitches 0 and 1,
    // whatever stood there.
    r.repertoire = {9, 8, 7, 6, 5, 4, 3};
    r.release_x = -35;
    r.release_y = 70;
    r.height_ref = 90;
    g.pitch.motion_cell = 4;
    g.pitch.frame = 200;
    g.pitch.active = 1;
    g.pitch.pitch_list[0] = 55;
    g.pitch.pitch_list[1] = 56;
    g.pitch.pitch_type = 33;
    g.pitch.stop_frames = 3;

    set_up_pitcher(g, 7);

    EXPECT_EQ(g.pitch.pitcher, 7);
    EXPECT_EQ(g.pitch.ball_weight, 12);
    EXPECT_EQ(g.pitch.speed, 140);
    EXPECT_EQ(g.pitch.pitch_list, (std::array<std::int32_t, 9>{0, 1, 9, 8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(g.pitch.release_x, -35.0);
    EXPECT_EQ(g.pitch.release_y, 70.0);
    EXPECT_EQ(g.pitch.height_ref, 90.0);
    EXPECT_EQ(g.pitch.motion_cell, 0);
    EXPECT_EQ(g.pitch.frame, 0);
    EXPECT_EQ(g.pitch.active, 0);
    // The pitch fields wait for the derby start and the first pitch reset.
    EXPECT_EQ(g.pitch.pitch_type, 33);
    EXPECT_EQ(g.pitch.stop_frames, 3);
}

TEST(AtBat, BatterSetUpCopiesTheFiveColumnsThatReachPlay) {
    TestGame t;
    Game& g = t.g();
    BatterRecord& r = g.tables.batters[kPlayerBatter];
    r.lift = 1.5;
    r.reach = 22;
    r.bat_speed = 31;
    r.zone_base = 17;
    r.side = 2;
    // Left over from an earlier at-bat; the set-up must bring all three back to 0.
    g.swing.cell = 6;
    g.swing.swinging = 1;
    g.swing.idle_frame = 20;
    g.derby.batter = kPlayerBatter;

    set_up_batter(g);

    EXPECT_EQ(g.swing.batter, kPlayerBatter);
    EXPECT_EQ(g.swing.lift, 1.5);
    EXPECT_EQ(g.swing.reach, 22);
    EXPECT_EQ(g.swing.bat_speed, 31);
    EXPECT_EQ(g.swing.zone_base, 17);
    EXPECT_EQ(g.swing.side, 2);
    EXPECT_EQ(g.swing.cell, 0);
    EXPECT_EQ(g.swing.swinging, 0);
    EXPECT_EQ(g.swing.idle_frame, 0);
}

TEST(AtBat, PitchResetClearsThePitchAndTheStopButKeepsTheBallWhereItIs) {
    TestGame t;
    Game& g = t.g();
    g.pitch.motion_cell = 5;
    g.pitch.active = 1;
    g.pitch.pitch_type = 34;
    g.pitch.aim_x = 17;
    g.pitch.release_z = 3;
    g.pitch.frame = 95;
    g.pitch.plate_x = 12;
    g.pitch.stop_frames = 6;
    // A ball in flight that was hit, has bounced and was ruled foul: the reset must drop its flags
    // and verdict while y and vy stay.
    g.ball = Ball{.x = 4, .y = 300, .z = 20, .active = 1, .vy = 5, .hit = 1};
    g.ball.bounced = 1;
    g.ball.outcome = kOutcomeFoul;

    reset_pitch(g);

    EXPECT_EQ(g.pitch.motion_cell, 0);
    EXPECT_EQ(g.pitch.active, 0);
    EXPECT_EQ(g.pitch.pitch_type, 0);
    EXPECT_EQ(g.pitch.aim_x, 0.0);
    EXPECT_EQ(g.pitch.release_z, 50.0);
    EXPECT_EQ(g.pitch.stop_frames, 0);
    EXPECT_EQ(g.ball.active, 0);
    EXPECT_EQ(g.ball.hit, 0);
    EXPECT_EQ(g.ball.bounced, 0);
    EXPECT_EQ(g.ball.outcome, kOutcomeNone);
    // From here on the values are the ones the reset must leave alone.
    EXPECT_EQ(g.pitch.frame, 95);
    EXPECT_EQ(g.pitch.plate_x, 12.0);
    EXPECT_EQ(g.ball.y, 300.0);
    EXPECT_EQ(g.ball.vy, 5.0);
}

TEST(AtBat, AimIsAWholeNumberFromMinus40To40) {
    const int draws[][2] = {{0, -40}, {40, 0}, {80, 40}, {57, 17}};
    for (const auto& [r, aim] : draws) {
        TestGame t;
        t.g().pitch.release_z = 0;
        t.platform.queue_random({r});
        pick_pitch_aim(t.g());
        EXPECT_EQ(t.g().pitch.aim_x, aim);
        EXPECT_EQ(t.g().pitch.release_z, 50.0);
        EXPECT_EQ(t.platform.random_calls, std::vector<int>{80});
    }
}

// What one frame of the pitching state left behind.
struct FrameRecord {
    // Copied after run_state, so a record shows the end of its frame; the first one has
    // cycle_frame 1.
    int cycle_frame;
    int func_state;
    int pitch_active;
    int pitch_frame;
    int pitch_type;
    int ball_active;
    int balls_left;
    double wobble_phase;
};

// Where a wobble left off before the derby; every pitch start must begin its wobble afresh.
constexpr double kStaleWobblePhase = 2.5;

// A derby against a pitcher whose straight ball never breaks, left alone by the player.
struct CycleFixture {
    TestGame t;
    std::vector<FrameRecord> frames;

    // Builds the start of a derby by hand instead of through the select screen, then takes two
    // frames, the derby reset and the first pitch. The first frame of run is then the first in the
    // pitching state.
    explicit CycleFixture(int balls) {
        Game& g = t.g();
        g.tables.pitchers[0].speed = 100;
        g.tables.pitchers[0].release_y = 60;
        g.tables.pitchers[0].height_ref = 50;
        g.tables.breaking_balls[1].break_start = 400;
        set_up_pitcher(g, 0);
        g.derby.pitcher = 0;
        g.derby.norma = 1;
        g.derby.balls_left = balls;
        g.derby.batter = kPlayerBatter;
        set_up_batter(g);
        g.pitch.wobble_phase = kStaleWobblePhase;
        g.func_state = kStateDerbyReset;
        t.platform.set_mouse(315, 330, 0);
        t.platform.set_recording(false);
        run_state(g);
        run_state(g);
    }

    void run(int count) {
        Game& g = t.g();
        // Stops early when the state changes; the frame that changed it is still recorded, as the
        // last one.
        for (int i = 0; i < count && g.func_state == kStatePitching; ++i) {
            run_state(g);
            frames.push_back({g.derby.cycle_frame, g.func_state, g.pitch.active, g.pitch.frame,
                              g.pitch.pitch_type, g.ball.active, g.derby.balls_left,
                              g.pitch.wobble_phase});
        }
    }

    // The first frame from `from` on that satisfies `test`.
    template <typename Test>
    std::size_t first(std::size_t from, Test test) const {
        // Gives frames.size() when no frame fits, which a caller must rule out before indexing.
        for (std::size_t i = from; i < frames.size(); ++i) {
            if (test(frames[i])) {
                return i;
            }
        }
        return frames.size();
    }
};

TEST(AtBat, APitchIsChosenAt150StartsAt180ReleasesAt260AndEndsAt120) {
    CycleFixture f(2);
    ASSERT_EQ(f.t.g().func_state, kStatePitching);
    f.run(700);
    ASSERT_GE(f.frames.size(), 700u);

    // Indices are one less than the count of frames: chosen at 149, started at 179, released at
    // 259, ended at 420. Index 420 is the 421st frame, and 421 - 301 = 120 in the second cycle.
    std::size_t chosen = f.first(0, [](const FrameRecord& r) { return r.pitch_type == 1; });
    std::size_t started = f.first(0, [](const FrameRecord& r) { return r.pitch_active == 1; });
    std::size_t released = f.first(0, [](const FrameRecord& r) { return r.ball_active == 1; });
    std::size_t ended = f.first(started, [](const FrameRecord& r) { return r.pitch_active == 0; });
    // Also covers started: with no start, the search for the end begins at frames.size() and gives
    // it back.
    ASSERT_LT(ended, f.frames.size());

    EXPECT_EQ(f.frames[chosen].cycle_frame, 150);
    EXPECT_EQ(f.frames[started].cycle_frame, 180);
    EXPECT_EQ(f.frames[started].balls_left, 1);
    EXPECT_EQ(f.frames[started - 1].wobble_phase, kStaleWobblePhase);
    EXPECT_EQ(f.frames[started].wobble_phase, 0.0);
    EXPECT_EQ(released - started, 80u);
    EXPECT_EQ(f.frames[released].pitch_frame, 80);
    EXPECT_EQ(ended - started, 241u);
    EXPECT_EQ(f.frames[ended].cycle_frame, 120);
    EXPECT_EQ(f.frames[ended].pitch_type, 0);

    // The next pitch follows one cycle later.
    std::size_t next = f.first(ended, [](const FrameRecord& r) { return r.pitch_active == 1; });
    EXPECT_EQ(next - started, 301u);
    EXPECT_EQ(f.frames[next].cycle_frame, 180);
}

TEST(AtBat, WithNoBallsLeftTheDerbyEndsOnTheFrameTheLastPitchEnds) {
    CycleFixture f(1);
    f.run(1000);
    ASSERT_FALSE(f.frames.empty());
    const FrameRecord& last = f.frames.back();
    // pitching tests for the end of the derby after pitch_step, so the result state is set on the
    // frame on which the pitch stops being active.
    EXPECT_EQ(last.func_state, kStateResultPitch);
    EXPECT_EQ(last.cycle_frame, 120);
    EXPECT_EQ(last.pitch_active, 0);
    EXPECT_EQ(last.balls_left, 0);
    // Chosen at 150, started at 180 of the first cycle, ended at 120 of the second.
    EXPECT_EQ(f.frames.size(), 301u + 120u);
}

}  // namespace
