#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game.h"
#include "platform/test/test_platform.h"

// A swing the batter means to make: where the cursor goes, and the frame on which the left
// button goes down, counted from the frame after the plan (1 is the very next frame).
struct PlannedSwing {
    int mouse_x = 0;
    int mouse_y = 0;
    int press_frame = 1;
};

// How a swing ends, as far as the look-ahead follows it; later is better.
enum class SwingVerdict { miss, foul, field, fence, home_run };

// Plans the swing at a pitch just released by playing copies of the game forward on a scratch
// platform of its own. The copies read no input, draw no random number and write no file of the
// real game, and draw into nothing.
class SwingPlanner {
  public:
    SwingPlanner();

    // The swing that does best on this pitch, or nothing when no swing meets the ball. `clock_ms`
    // is the real platform's clock, so the copies' frame pacer runs as it would.
    std::optional<PlannedSwing> plan(const Game& g, int clock_ms);
    // How the swing the last plan gave ended in the copies; a miss when it gave none.
    SwingVerdict foreseen() const { return foreseen_; }

    long long frames_simulated() const { return frames_; }

  private:
    struct BallSample {
        double x = 0;
        double y = 0;
        double z = 0;
        bool in_flight = false;
    };
    struct BatSample {
        bool contact_phase = false;
        double bat_angle = 0;
    };

    void start_copy(const Game& g, int clock_ms);
    bool run_copy_frame(int mouse_x, int mouse_y, int buttons);
    void follow_pitch(const Game& g, int clock_ms);
    bool learn_swing(const Game& g, int clock_ms);
    // Swings that should meet the followed pitch, the likeliest home runs first: straight to
    // centre field before a step to either side.
    std::vector<PlannedSwing> propose_swings(const Game& g) const;
    SwingVerdict try_swing(const Game& g, int clock_ms, const PlannedSwing& plan);

    TestPlatform scratch_;
    std::unique_ptr<Game> copy_;
    std::vector<BallSample> flight_;
    std::vector<BatSample> swing_;
    long long frames_ = 0;
    SwingVerdict foreseen_ = SwingVerdict::miss;
};
