#include "play/swing.h"

#include <algorithm>

#include "play/contact.h"
#include "play/swing_routines.h"

namespace {

constexpr int kIdleCycleLast = 31;
constexpr int kIdleFramesPerCell = 16;
constexpr int kReadyCell = 2;

// Moves toward the target by at most `step` without passing it.
void approach(double& value, double target, double step) {
    if (value > target) {
        // An overshoot lands on the target, so the second test does nothing: from 10 toward 7 by 4
        // gives 6, then 7.
        value -= step;
        if (value < target) {
            value = target;
        }
    }
    if (value < target) {
        value += step;
        if (value > target) {
            value = target;
        }
    }
}

void clamp_to(double& value, double limit) {
    if (value < -limit) {
        value = -limit;
    }
    if (value > limit) {
        value = limit;
    }
}

void idle_pose(Game& g) {
    SwingState& s = g.swing;
    if (g.pitch.active == 1 && g.ball.active != 0) {
        s.cell = kReadyCell;
        return;
    }
    s.idle_frame += 1;
    if (s.idle_frame > kIdleCycleLast) {
        s.idle_frame = 0;
    }
    // Frames 0 to 15 show cell 0 and 16 to 31 cell 1.
    s.cell = s.idle_frame / kIdleFramesPerCell;
}

}  // namespace

void update_aim(Game& g) {
    g.platform->mouse_position(g.input.mouse_x, g.input.mouse_y);
    // A pointer off the screen aims as its edge does: the aim's own limits lie well inside the
    // screen, so the bat moves the same, and a pointer a replay carried from any far place
    // cannot overflow the sum.
    double target_x = std::clamp(g.input.mouse_x, 0, kScreenWidth - 1) - kAimOriginX;
    double target_y = std::clamp(g.input.mouse_y, 0, kScreenHeight - 1) - kAimOriginY;
    double step = kAimBaseStep + kAimStepPerSpeedLevel * g.progress.level[kSpeed];
    approach(g.swing.aim_x, target_x, step);
    approach(g.swing.aim_y, target_y, step);
    clamp_to(g.swing.aim_x, kAimLimitX);
    clamp_to(g.swing.aim_y, kAimLimitY);
}

void step_swing(Game& g) {
    SwingState& s = g.swing;
    if (s.swinging == 1) {
        s.frame += 1;
        // The test sees the bat as the previous frame's routine left it.
        if (g.ball.hit == 0 && s.contact_phase == 1 && g.ball.active != 0) {
            test_contact(g);
        }
        if (s.batter >= 0 && s.batter < kSwingRoutineCount) {
            swing_routines[static_cast<std::size_t>(s.batter)](g);
        } else {
            // A batter without a routine could never finish its swing.
            reset_swing(g);
        }
    } else if (s.batter == kPlayerBatter) {
        idle_pose(g);
    }
}

void reset_swing(Game& g) {
    // bat_angle and idle_frame are left alone; row32_swing depends on idle_frame surviving the
    // reset.
    g.swing.frame = 0;
    g.swing.cell = 0;
    g.swing.swinging = 0;
    g.swing.contact_phase = 0;
}
