#include "look_ahead.h"

#include <memory>
#include <random>

#include "input/input_state.h"
#include "shell/main_loop.h"

namespace {

// A copy must never touch the game's files: its platform's folder does not exist.
constexpr const char* kScratchRoot = "/nonexistent/bangarotta-look-ahead";

constexpr double kPlateRow = 400;
constexpr int kAimOriginX = 315;
constexpr int kAimOriginY = 330;

// A home run needs the pitch's remaining frames plus a long flight.
constexpr int kFlightFrames = 600;

// Where the tries spread around the pitch's crossing of the plate. Batter 28 meets the ball
// from 3 to 12 frames after the press, and the ball must lie within the bat's reach of the aim.
constexpr int kEarliestPress = 14;
constexpr int kLatestPress = 1;
constexpr int kAimSpreadX = 8;
constexpr int kAimSpreadY = 25;

struct Crossing {
    int frame = 0;
    double x = 0;
};

struct Copy {
    TestPlatform scratch{kScratchRoot};
    std::unique_ptr<Game> game;
    explicit Copy(const Game& g) : game(std::make_unique<Game>(g)) {
        scratch.set_recording(false);
        game->platform = &scratch;
    }
    // One frame with the given input; false when the copy's loop would end.
    bool frame(const FrameInput& input) {
        scratch.set_input(input);
        return run_frame(*game);
    }
};

// The pitch under way is over when the game leaves play, or when it ends unhit.
bool play_over(const Game& g) {
    if (g.func_state == kStateBallInPlay) {
        return false;
    }
    return g.func_state != kStatePitching || g.pitch.active == 0;
}

// The first frame after which the unhit pitch lies beyond the plate, and where it is then.
std::optional<Crossing> follow_pitch(const Game& g, int max_frames) {
    Copy copy(g);
    FrameInput still;
    still.mouse_x = g.input.mouse_x;
    still.mouse_y = g.input.mouse_y;
    for (int frame = 0; frame < max_frames; ++frame) {
        if (!copy.frame(still) || play_over(*copy.game)) {
            return std::nullopt;
        }
        const Ball& ball = copy.game->ball;
        if (ball.active != 0 && ball.y > kPlateRow) {
            return Crossing{frame, ball.x};
        }
    }
    return std::nullopt;
}

// Uniform in lo..hi from the generator's raw output, so a seed gives the same tries everywhere.
int draw_between(std::mt19937& engine, int lo, int hi) {
    return lo + static_cast<int>(engine() % static_cast<std::uint32_t>(hi - lo + 1));
}

}  // namespace

FrameInput plan_input(const SwingPlan& plan, int frame) {
    FrameInput input;
    input.mouse_x = plan.mouse_x;
    input.mouse_y = plan.mouse_y;
    input.buttons = frame == plan.press_frame ? kMouseLeft : 0;
    return input;
}

LookAheadResult look_ahead(const Game& g, const SwingPlan& plan, int max_frames) {
    Copy copy(g);
    LookAheadResult result;
    for (int frame = 0; frame < max_frames; ++frame) {
        bool going_on = copy.frame(plan_input(plan, frame));
        const Game& c = *copy.game;
        result.frames = frame + 1;
        result.contact = result.contact || c.func_state == kStateBallInPlay;
        if (c.func_state == kStateHomeRunShow) {
            result.home_run = true;
            result.distance_x100 = c.batted.distance_x100;
            break;
        }
        if (!going_on || play_over(c)) {
            break;
        }
    }
    result.drew_random = !copy.scratch.random_calls.empty();
    return result;
}

std::optional<SwingPlan> find_home_run(const Game& g, std::uint32_t seed, int tries) {
    std::optional<Crossing> crossing = follow_pitch(g, kFlightFrames);
    if (!crossing) {
        return std::nullopt;
    }
    std::mt19937 engine(seed);
    for (int i = 0; i < tries; ++i) {
        SwingPlan plan;
        plan.mouse_x = kAimOriginX + static_cast<int>(crossing->x) +
                       draw_between(engine, -kAimSpreadX, kAimSpreadX);
        plan.mouse_y = kAimOriginY + draw_between(engine, -kAimSpreadY, kAimSpreadY);
        plan.press_frame = crossing->frame - draw_between(engine, kLatestPress, kEarliestPress);
        if (plan.press_frame < 0) {
            continue;
        }
        LookAheadResult result = look_ahead(g, plan, crossing->frame + kFlightFrames);
        if (result.home_run && !result.drew_random) {
            return plan;
        }
    }
    return std::nullopt;
}
