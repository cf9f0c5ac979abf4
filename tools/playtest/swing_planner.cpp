#include "playtest/swing_planner.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "play/progress_data.h"
#include "play/swing.h"
#include "progress/save_files.h"
#include "shell/main_loop.h"

namespace {

// Where the bat's sweet spot sits as a player learns to see it: on the plate row, moved by the
// aim point's depth, and leaning this far into the field by the sine of the bat's angle. The
// look-ahead only proposes swings from it; the copies of the game decide what they do.
constexpr double kPlateRow = 400;
constexpr double kSweetSpotLean = 17.5;
constexpr double kSweetSpotRadius = 15;

// The ball first meets the sweet spot on the frame it comes within the radius; the swing is
// timed by how far behind the centre the ball is then. Best in the middle of that frame's
// travel, so that a cursor a little off still meets it on the same frame; the fixed depths
// serve balls that barely move.
constexpr double kLeastEntryDepth = 11;
constexpr std::array<double, 2> kEntryDepths = {13, 11};

// Bat angles that send the ball fair: twice the angle well inside the foul lines.
constexpr double kFairDirectionSine = 0.6;

constexpr int kFlightFrames = 120;
constexpr int kSwingFrames = 40;
constexpr int kPlayFrames = 600;
constexpr int kSwingTries = 12;

struct Candidate {
    PlannedSwing plan;
    int angle_rank = 0;
    int entry_rank = 0;
    double aim_y = 0;
};

}  // namespace

SwingPlanner::SwingPlanner() : copy_(std::make_unique<Game>()) {
    scratch_.set_recording(false);
    // A copy never gets as far as a save, and must not write one if it ever did.
    scratch_.fail_path(kSavePath);
    scratch_.fail_path(kKeyConfigPath);
}

void SwingPlanner::start_copy(const Game& g, int clock_ms) {
    *copy_ = g;
    copy_->platform = &scratch_;
    // What a copy plays is a guess, not a derby: it keeps no replay.
    copy_->recording.off = true;
    scratch_.clock_ms = clock_ms;
    scratch_.sleeps.clear();
    scratch_.random_calls.clear();
    scratch_.random_values.clear();
    scratch_.console.clear();
    scratch_.sounds_played.clear();
}

bool SwingPlanner::run_copy_frame(int mouse_x, int mouse_y, int buttons) {
    scratch_.set_mouse(mouse_x, mouse_y, buttons);
    ++frames_;
    return run_frame(*copy_);
}

void SwingPlanner::follow_pitch(const Game& g, int clock_ms) {
    start_copy(g, clock_ms);
    flight_.clear();
    flight_.push_back({g.ball.x, g.ball.y, g.ball.z, g.ball.active != 0});
    for (int frame = 1; frame <= kFlightFrames; ++frame) {
        if (!run_copy_frame(g.input.mouse_x, g.input.mouse_y, 0) ||
            copy_->func_state != kStatePitching) {
            return;
        }
        const Ball& b = copy_->ball;
        flight_.push_back({b.x, b.y, b.z, b.active != 0});
        if (b.active == 0 || copy_->pitch.active == 0) {
            return;
        }
    }
}

bool SwingPlanner::learn_swing(const Game& g, int clock_ms) {
    if (!swing_.empty()) {
        return true;
    }
    start_copy(g, clock_ms);
    std::vector<BatSample> samples;
    for (int frame = 1; frame <= kSwingFrames; ++frame) {
        int buttons = frame == 1 ? kMouseLeft : 0;
        if (!run_copy_frame(g.input.mouse_x, g.input.mouse_y, buttons) ||
            copy_->func_state != kStatePitching) {
            return false;
        }
        samples.push_back({copy_->swing.contact_phase == 1, copy_->swing.bat_angle});
    }
    swing_ = std::move(samples);
    return true;
}

SwingVerdict SwingPlanner::try_swing(const Game& g, int clock_ms, const PlannedSwing& plan) {
    start_copy(g, clock_ms);
    for (int frame = 1; frame <= kPlayFrames; ++frame) {
        int buttons = frame == plan.press_frame ? kMouseLeft : 0;
        if (!run_copy_frame(plan.mouse_x, plan.mouse_y, buttons)) {
            return SwingVerdict::miss;
        }
        const Game& c = *copy_;
        if (c.func_state == kStateHomeRunShow || c.batted.home_run == 1) {
            return SwingVerdict::home_run;
        }
        if (c.func_state == kStateBallInPlay) {
            if (c.ball.outcome == kOutcomeFoul) {
                return SwingVerdict::foul;
            }
            if (c.ball.outcome == kOutcomeFence) {
                return SwingVerdict::fence;
            }
            if (c.ball.bounced == 1) {
                return SwingVerdict::field;
            }
            continue;
        }
        if (c.func_state != kStatePitching || c.pitch.active == 0 ||
            (frame > plan.press_frame && c.swing.swinging == 0)) {
            return SwingVerdict::miss;
        }
    }
    return SwingVerdict::miss;
}

std::vector<PlannedSwing> SwingPlanner::propose_swings(const Game& g) const {
    const SwingState& s = g.swing;
    double step = kAimBaseStep + kAimStepPerSpeedLevel * g.progress.level[kSpeed];
    std::vector<Candidate> candidates;
    for (std::size_t m = 0; m < swing_.size(); ++m) {
        if (!swing_[m].contact_phase) {
            continue;
        }
        double angle = swing_[m].bat_angle;
        double sideways = std::fabs(std::sin(2 * angle));
        if (sideways > kFairDirectionSine) {
            continue;
        }
        // Straight to centre field first, then a step to either side.
        int angle_rank = static_cast<int>(std::lround(sideways * 10));
        for (std::size_t e = 0; e <= kEntryDepths.size(); ++e) {
            // The test on frame c sees the ball where frame c - 1 left it; the button goes down
            // m + 1 frames before the test that sees bat sample m.
            for (std::size_t c = m + 2; c < flight_.size(); ++c) {
                const BallSample& ball = flight_[c - 1];
                if (!ball.in_flight || ball.z < s.hit_z - s.reach || ball.z > s.hit_z + s.reach) {
                    continue;
                }
                double travel = ball.y - flight_[c - 2].y;
                double entry = e == 0 ? std::max(kSweetSpotRadius - travel / 2, kLeastEntryDepth)
                                      : kEntryDepths[e - 1];
                double aim_x = std::round(ball.x);
                double aim_y =
                    std::round(ball.y + entry - kPlateRow + kSweetSpotLean * std::sin(angle));
                double moves = step * static_cast<double>(c);
                if (std::fabs(aim_x) > kAimLimitX || std::fabs(aim_y) > kAimLimitY ||
                    std::fabs(aim_x - s.aim_x) > moves || std::fabs(aim_y - s.aim_y) > moves) {
                    continue;
                }
                Candidate candidate;
                candidate.plan.mouse_x = kAimOriginX + static_cast<int>(aim_x);
                candidate.plan.mouse_y = kAimOriginY + static_cast<int>(aim_y);
                candidate.plan.press_frame = static_cast<int>(c - m - 1);
                candidate.angle_rank = angle_rank;
                candidate.entry_rank = static_cast<int>(e);
                candidate.aim_y = aim_y;
                candidates.push_back(candidate);
            }
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         if (a.angle_rank != b.angle_rank) {
                             return a.angle_rank < b.angle_rank;
                         }
                         if (a.entry_rank != b.entry_rank) {
                             return a.entry_rank < b.entry_rank;
                         }
                         return std::fabs(a.aim_y) < std::fabs(b.aim_y);
                     });
    std::vector<PlannedSwing> swings;
    for (const Candidate& candidate : candidates) {
        swings.push_back(candidate.plan);
    }
    return swings;
}

std::optional<PlannedSwing> SwingPlanner::plan(const Game& g, int clock_ms) {
    foreseen_ = SwingVerdict::miss;
    if (!learn_swing(g, clock_ms)) {
        return std::nullopt;
    }
    follow_pitch(g, clock_ms);
    std::optional<PlannedSwing> best;
    SwingVerdict best_verdict = SwingVerdict::miss;
    int tries = 0;
    for (const PlannedSwing& swing : propose_swings(g)) {
        if (tries++ == kSwingTries) {
            break;
        }
        SwingVerdict verdict = try_swing(g, clock_ms, swing);
        if (verdict > best_verdict) {
            best_verdict = verdict;
            best = swing;
        }
        if (verdict == SwingVerdict::home_run) {
            break;
        }
    }
    foreseen_ = best_verdict;
    return best;
}
