/*
 * Moves the batted ball on by one frame. physics_step works friction, bounce and gravity into the
 * velocity, the wall checks may then turn it or give a verdict, and only afterwards is it added to
 * the position; the checks depend on that order, since they compare where the ball is with where
 * it is about to be. Once home_run is set the walls are skipped, and the ball flies on until it
 * comes down and is scored.
 */
#include "play/ball_in_play.h"

#include <cmath>

#include "play/truncate.h"

namespace {

constexpr double kGravity = 0.42;
constexpr double kFriction = 0.94;
constexpr int kFrictionEvery = 10;
constexpr int kRollingCount = 2;
constexpr int kGroundContactCount = 6;
constexpr double kBounce = -0.6;
constexpr double kStopSpeed = 0.2;
constexpr double kRestSpeed = 0.3;
constexpr int kSettleFrames = 120;

constexpr double kUnitsPerMetre = 12;
constexpr double kHomeRunTouchdown = 1;
constexpr int kStreakFifths = 5;

// The foul lines run along |x| = y + 1.
bool foul_ground(double x, double y) {
    return y < 0 || (x >= 0 && x > y + 1) || (x < 0 && -x > y + 1);
}

void stop_if_slow(double& v) {
    if (-kStopSpeed < v && v < kStopSpeed) {
        v = 0;
    }
}

void score_home_run(Game& g) {
    const Ball& b = g.ball;
    BattedBall& batted = g.batted;
    double metres = std::sqrt(((b.y / kUnitsPerMetre) * b.y) / kUnitsPerMetre +
                              ((b.x / kUnitsPerMetre) * b.x) / kUnitsPerMetre);
    // Hundredths of a metre: a ball down at x = 0, y = 1440 went 120 m, stored as 12000. With a
    // streak of 2 it adds 12000 * 7 / 5 = 16800 to the score.
    batted.distance_x100 = truncate_to_int32(metres * 100);
    // Each home run already in the row adds a fifth to this one.
    batted.score_x100 =
        truncate_to_int32(batted.score_x100 + static_cast<double>(batted.distance_x100) *
                                                  (g.derby.streak + kStreakFifths) / kStreakFifths);
    g.derby.hr_show_frames = 0;
    g.derby.score = batted.score_x100 / 100;
    g.func_state = kStateHomeRunShow;
}

}  // namespace

Ball physics_step(Game& g, Ball ball) {
    if (ball.vz == 0) {
        // A ball with no vertical speed counts 3 a frame instead of 1, so from zero friction bites
        // on the 4th frame rather than the 11th.
        ball.roll_counter += kRollingCount;
    }
    ball.roll_counter += 1;
    if (ball.roll_counter > kFrictionEvery) {
        ball.vx *= kFriction;
        ball.vy *= kFriction;
        ball.roll_counter = 0;
    }
    if (ball.z < 0) {
        if (ball.bounced == 0) {
            ball.bounced = 1;
            g.batted.settled = 1;
            g.batted.settle_frames = kSettleFrames;
            if (ball.outcome == kOutcomeNone && foul_ground(ball.x, ball.y)) {
                ball.outcome = kOutcomeFoul;
            }
        }
        ball.z = 0;
        ball.vz *= kBounce;
        ball.roll_counter += kGroundContactCount;
    }
    stop_if_slow(ball.vx);
    stop_if_slow(ball.vy);
    if (ball.z == 0 && -kRestSpeed < ball.vz && ball.vz < kRestSpeed && ball.vx == 0 &&
        ball.vy == 0) {
        ball.vz = 0;
    } else {
        ball.vz -= kGravity;
    }
    return ball;
}

void step_ball_in_play(Game& g) {
    g.ball = physics_step(g, g.ball);
    if (g.batted.home_run == 0) {
        // Index 1 goes last: each call overwrites fence_slope, and check_fence is to use the slope
        // at the ball's next x.
        fence_depth_at(g, g.ball.x, 0);
        fence_depth_at(g, g.ball.x + g.ball.vx, 1);
        check_fence(g);
        check_side_walls(g);
        check_backstop(g);
        check_stands(g);
    }
    Ball& b = g.ball;
    b.x += b.vx;
    b.y += b.vy;
    b.z += b.vz;
    if (g.batted.home_run == 1 && b.z < kHomeRunTouchdown) {
        score_home_run(g);
    }
    if (b.outcome == kOutcomeFoul) {
        g.batted.settled = 1;
    }
}
