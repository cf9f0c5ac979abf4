/*
 * Tests the batted ball against fence, side walls, backstop and stands by comparing its position
 * now with its position after this frame's velocity. A ball that meets a wall gets a new, slower
 * velocity, and the caller adds it to the position afterwards. Verdicts go into the ball's
 * outcome, where call_foul never replaces an earlier one. check_fence reads the depths and slope
 * left in g.batted, so fence_depth_at has to run first for both indices.
 */
#include "play/field_walls.h"

#include <cmath>

namespace {

// Every rebound off a wall or the fence keeps this share of the ball's speed.
constexpr double kRebound = 0.2;
// 45 degrees, in radians.
constexpr double kQuarterTurn = kPi / 4;

constexpr double kSideWallX = 850;
constexpr double kSideWallNear = 550;
constexpr double kSideWallFar = 760;
constexpr double kSideWallHeight = 700;

constexpr double kBackstopHalfWidth = 80;
constexpr double kBackstopY = -220;
constexpr double kBackstopHeight = 2000;

// The stands run along y = |x| - kStandsOffset, from the backstop to the side walls.
constexpr double kStandsOffset = 300;
constexpr double kStandsInner = 80;
constexpr double kStandsOuter = 850;

constexpr int kSettleFrames = 120;

bool beyond_poles(double x) {
    return x < -kFoulPole || x > kFoulPole;
}

// The direction a ball leaves a wall whose normal points at n: the reversed velocity d, turned
// by twice its angle from n.
double rebound_direction(const Ball& b, double wall_angle) {
    double d = std::atan2(-b.vy, -b.vx);
    double n = wall_angle - kQuarterTurn;
    return d + 2 * (d - n);
}

// The angle m is measured from the y axis, hence sine for x and cosine for y. The speed s is the
// one before the rebound: 50 comes out as 10.
void rebound(Ball& b, double m, double s) {
    b.vx = std::sin(m) * kRebound * s;
    b.vy = std::cos(m) * kRebound * s;
}

void call_foul(Ball& b) {
    if (b.outcome == kOutcomeNone) {
        b.outcome = kOutcomeFoul;
    }
}

}  // namespace

// The fence is a chain of straight pieces, mirrored about x = 0, whose neighbours agree on the
// depth where they meet. At x = 105 the depth is 1440 - 40 / 8 = 1435 and the slope 0.125. The
// slope carries the sign of x, though the depth falls away on both sides, which is why check_fence
// negates it.
void fence_depth_at(Game& g, double x, int index) {
    double depth = 0;
    double slope = 0;
    if (-65 <= x && x <= 65) {
        depth = 1440;
        slope = 0;
    } else if (65 <= x && x <= 145) {
        depth = 1440 - (x - 65) / 8;
        slope = 0.125;
    } else if (145 <= x && x <= 225) {
        depth = 1430 - (x - 145) / 4;
        slope = 0.25;
    } else if (225 <= x && x <= 345) {
        depth = 1410 - (x - 225) / 3;
        slope = 0.33;
    } else if (345 <= x && x <= 425) {
        depth = 1370 - (x - 345) / 2;
        slope = 0.5;
    } else if (425 <= x && x <= 565) {
        depth = 1330 - (x - 425);
        slope = 1;
    } else if (565 <= x) {
        depth = 1190 - (x - 565) * 2;
        slope = 2;
    } else if (-145 <= x && x <= -65) {
        depth = (x + 65) / 8 + 1440;
        slope = -0.125;
    } else if (-225 <= x && x <= -145) {
        depth = (x + 145) / 4 + 1430;
        slope = -0.25;
    } else if (-345 <= x && x <= -225) {
        depth = (x + 225) / 3 + 1410;
        slope = -0.33;
    } else if (-425 <= x && x <= -345) {
        depth = (x + 345) / 2 + 1370;
        slope = -0.5;
    } else if (-565 <= x && x <= -425) {
        depth = x + 425 + 1330;
        slope = -1;
    } else if (x <= -565) {
        depth = (x + 565) * 2 + 1190;
        slope = -2;
    }
    g.batted.fence_depth[index == 0 ? 0 : 1] = depth;
    g.batted.fence_slope = slope;
}

void check_fence(Game& g) {
    Ball& b = g.ball;
    BattedBall& batted = g.batted;
    // Crossing means inside the fence now and beyond it next frame, each judged at its own x. At x
    // = 0 with no sideways speed, y = 1430 and vy = 15 cross, as 1445 > 1440.
    if (!(batted.fence_depth[0] > b.y && b.y + b.vy > batted.fence_depth[1])) {
        return;
    }
    if (b.z < kFenceHeight) {
        double m = rebound_direction(b, std::atan2(-batted.fence_slope, 1));
        rebound(b, m, std::sqrt(b.vx * b.vx + b.vy * b.vy));
        if (b.outcome == kOutcomeNone) {
            if (beyond_poles(b.x)) {
                b.outcome = kOutcomeFoul;
            } else {
                b.outcome = kOutcomeFence;
                // The fence counts as the first landing: the settle countdown starts here, and
                // with bounced set neither a later touch of the ground can restart it nor a later
                // crossing become a home run.
                if (b.bounced == 0) {
                    b.bounced = 1;
                    batted.settled = 1;
                    batted.settle_frames = kSettleFrames;
                }
            }
        }
        return;
    }
    // Over the top, the poles decide first. Between them only a ball that has not bounced is a
    // home run; one that has bounced changes nothing here.
    if (beyond_poles(b.x)) {
        b.outcome = kOutcomeFoul;
    } else if (b.bounced == 0) {
        batted.home_run = 1;
        g.derby.home_runs += 1;
        g.derby.pitch_without_hr = 0;
    }
}

void check_side_walls(Game& g) {
    Ball& b = g.ball;
    if (!(kSideWallNear <= b.y && b.y <= kSideWallFar)) {
        return;
    }
    bool right = b.x < kSideWallX && b.x + b.vx > kSideWallX;
    bool left = b.x > -kSideWallX && b.x + b.vx < -kSideWallX;
    if (!right && !left) {
        return;
    }
    if (b.z < kSideWallHeight) {
        b.vx *= -kRebound;
        b.vy *= kRebound;
    }
    // Reached also by a ball passing above the wall. The walls stand outside the foul lines, x =
    // 850 against y + 1 of at most 761, so foul is right at either height.
    call_foul(b);
}

void check_backstop(Game& g) {
    Ball& b = g.ball;
    if (-kBackstopHalfWidth <= b.x && b.x <= kBackstopHalfWidth && b.y >= kBackstopY &&
        b.y + b.vy < kBackstopY) {
        if (b.z < kBackstopHeight) {
            b.vx *= kRebound;
            b.vy *= -kRebound;
        }
        call_foul(b);
    }
}

// The stands have no height limit, so they stop a ball at any z. Their line meets the neighbouring
// walls: y = 80 - 300 = -220 at the backstop, and 850 - 300 = 550 where the side walls begin.
void check_stands(Game& g) {
    Ball& b = g.ball;
    if (kStandsInner <= b.x && b.x < kStandsOuter && b.y >= b.x - kStandsOffset &&
        b.y + b.vy < (b.x + b.vx) - kStandsOffset) {
        double m = rebound_direction(b, std::atan2(1, 1));
        double s = std::sqrt(b.vx * b.vx + b.vy * b.vy);
        // Back onto the stands' line where the ball was heading, one unit inside the field.
        b.x = b.x - 1;
        // Needs the old vx, so it comes before rebound. From x = 400 with vx = 20, x becomes 399
        // and y becomes 399 + 20 - 300 + 1 = 120.
        b.y = b.x + b.vx - kStandsOffset + 1;
        rebound(b, m, s);
        if (b.vy < 0) {
            b.vy = -b.vy;
        }
        call_foul(b);
    }
    if (-kStandsOuter <= b.x && b.x < -kStandsInner && b.y >= -b.x - kStandsOffset &&
        b.y + b.vy < -(b.x + b.vx) - kStandsOffset) {
        double m = rebound_direction(b, std::atan2(1, -1));
        double s = std::sqrt(b.vx * b.vx + b.vy * b.vy);
        b.x = b.x + 1;
        b.y = -(b.x + b.vx) - kStandsOffset + 1;
        rebound(b, m, s);
        if (b.vy < 0) {
            b.vy = -b.vy;
        }
        call_foul(b);
    }
}
