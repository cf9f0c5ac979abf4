/*
 * Drives the real game one frame at a time, choosing a cursor position and buttons from the game's
 * current state. Every step goes through frame, which turns the wish into mouse or touch input,
 * runs the game and throws PlaytestError if the game stops, reaches an unexpected state or prints
 * something. The public calls form a chain of screens: start, then open_select, then play_derby as
 * often as wanted, each checking that it begins and ends on the right screen. During a pitch,
 * plan_swing asks the planner for a swing, blurs it by the skill's errors, and pitching_frame
 * carries it out.
 */
#include "playtest/batter.h"

#include <array>
#include <cmath>

#include "board/board_start.h"
#include "platform/finger.h"
#include "play/pitcher_tricks.h"
#include "shell/main_loop.h"

namespace {

// Where the cursor rests between swings: the aim point's home, over the plate.
constexpr int kRestX = 315;
constexpr int kRestY = 330;

// Points inside the title's entries, the select screen's tiles and the level-up buttons.
constexpr int kStartX = 320;
constexpr int kStartY = 280;
constexpr int kLevelUpX = 320;
constexpr int kLevelUpY = 320;
constexpr int kTileCentre = 45;
constexpr int kRaiseButtonX = 550;
constexpr int kRaiseButtonY = 125;
constexpr int kRaiseButtonStep = 100;

// Generous bounds on how long a screen may take before the batter calls the game stuck.
constexpr int kMenuFrames = 10;
constexpr int kFramesPerBall = 301 + 900;
constexpr int kDerbyExtraFrames = 1000;

// The test platform keeps every sleep and random call; a long run only needs recent ones.
constexpr std::size_t kHistoryLimit = 4096;

// check_state throws when a frame ends in a state not listed here. A new state needs an entry and
// a larger array size.
constexpr std::array<std::int32_t, 13> kHandledStates = {
    kStateBoot,       kStateTitle,        kStateSelectRelease, kStateSelect,      kStateLevelUp,
    kStateBallInPlay, kStateBetweenBalls, kStateHomeRunShow,   kStateResultField, kStateResultPitch,
    kStateDerbyReset, kStateFirstPitch,   kStatePitching,
};

bool handled(std::int32_t state) {
    for (std::int32_t s : kHandledStates) {
        if (s == state) {
            return true;
        }
    }
    return false;
}

std::string state_text(std::int32_t state) {
    return "func_state " + std::to_string(state);
}

}  // namespace

// The same seed repeats the same run. The xor gives the platform's random numbers a different seed
// from the hands' errors. The game keeps a pointer to platform_, which is declared before game_
// and so outlives it.
Batter::Batter(const std::filesystem::path& runtime_dir, const Skill& skill, std::uint32_t seed)
    : platform_(runtime_dir), game_(std::make_unique<Game>()), skill_(skill), hands_(seed) {
    platform_.set_recording(false);
    platform_.seed(seed ^ 0x9e3779b9u);
    game_->platform = &platform_;
}

void Batter::set_hand(Hand hand) {
    hand_ = hand;
    platform_.finger_offset_y = hand == Hand::touch ? kFingerAimOffset : 0;
}

// The cursor the batter wants, and its buttons: by touch, the left button is a finger lifted at
// that point this frame, and the right button the page's right button.
void Batter::frame(int mouse_x, int mouse_y, int buttons) {
    // Marks where this frame's random values begin: with 40 before the frame and 43 after, the
    // listener gets the last 3.
    std::size_t drawn_before = platform_.random_values.size();
    if (hand_ == Hand::mouse) {
        platform_.set_mouse(mouse_x, mouse_y, buttons);
    } else {
        // With no finger down and no press, the last position is sent again, so the pointer stays
        // put after a swing. A press without a resting finger is a tap that lands and lifts within
        // this frame.
        if (finger_down_ || (buttons & kMouseLeft) != 0) {
            // The finger goes where the pointer should be: below it while the pointer aims the
            // bat, and never off the bottom of the screen.
            int offset = game_->func_state == kStatePitching ? kFingerAimOffset : 0;
            finger_x_ = mouse_x;
            finger_y_ = std::min(mouse_y + offset, kScreenHeight - 1);
        }
        platform_.set_mouse(finger_x_, finger_y_, buttons);
        if ((buttons & kMouseLeft) != 0) {
            finger_down_ = false;
        }
    }
    if (!run_frame(*game_)) {
        throw PlaytestError("the game loop ended in " + state_text(game_->func_state));
    }
    ++frames_;
    if (listener_) {
        listener_(platform_.input(),
                  std::span<const int>(platform_.random_values).subspan(drawn_before));
    }
    // Cleared only after the listener has run, since its span points into random_values. The
    // console is left alone because console_seen_ is an index into it.
    if (platform_.sleeps.size() > kHistoryLimit) {
        platform_.sleeps.clear();
        platform_.random_calls.clear();
        platform_.random_values.clear();
        platform_.sounds_played.clear();
    }
    check_state();
}

void Batter::frame_neutral(int buttons) {
    frame(kRestX, kRestY, buttons);
}

void Batter::check_state() {
    if (!handled(game_->func_state)) {
        throw PlaytestError(state_text(game_->func_state) + " has no handler");
    }
    // The game speaks only when something is wrong: an unreadable table, a bad value, a state
    // without a handler.
    if (platform_.console.size() > console_seen_) {
        std::string said = platform_.console[console_seen_];
        // Marks all the new lines as seen, though only the first of them is reported.
        console_seen_ = platform_.console.size();
        if (!said.empty() && said.back() == '\n') {
            said.pop_back();
        }
        throw PlaytestError("the game printed \"" + said + "\" in " +
                            state_text(game_->func_state));
    }
}

void Batter::expect_state(std::int32_t state, const char* where) const {
    if (game_->func_state != state) {
        throw PlaytestError(std::string(where) + ": expected " + state_text(state) + ", found " +
                            std::to_string(game_->func_state));
    }
}

BoardLevelTable Batter::board_levels() {
    std::optional<BoardLevelTable> levels = read_board_levels(*game_);
    if (!levels) {
        throw PlaytestError(platform_.console.empty() ? "the boards' table cannot be read"
                                                      : platform_.console.back());
    }
    return *levels;
}

// Needs the boot state, so it must come before start. The leading :: calls the free function;
// without it the member's own name would hide it.
void Batter::open_board(const BoardTerms& board) {
    expect_state(kStateBoot, "open a board");
    ::open_board(*game_, board);
}

void Batter::start() {
    expect_state(kStateBoot, "start");
    frame_neutral();
    if (game_->board.on) {
        expect_state(kStateSelectRelease, "after boot for a board");
        frame_neutral();
        expect_state(kStateSelect, "after boot for a board");
        return;
    }
    expect_state(kStateTitle, "after boot");
}

void Batter::open_select() {
    expect_state(kStateTitle, "open select");
    frame(kStartX, kStartY, kMouseLeft);
    frame(kStartX, kStartY, 0);
    expect_state(kStateSelect, "after START");
}

void Batter::back_to_title() {
    expect_state(kStateSelect, "back to title");
    frame_neutral(kMouseRight);
    frame_neutral();
    expect_state(kStateTitle, "after the right button");
}

// Leaves plan_ empty when the planner finds no swing, and the batter then lets the ball go by. An
// error of zero draws nothing from hands_.
void Batter::plan_swing() {
    std::optional<PlannedSwing> plan = planner_.plan(*game_, platform_.clock_ms);
    frames_since_plan_ = 0;
    if (!plan) {
        return;
    }
    if (skill_.aim_error_px > 0) {
        std::normal_distribution<double> aim(0, skill_.aim_error_px);
        plan->mouse_x += static_cast<int>(std::lround(aim(hands_)));
        plan->mouse_y += static_cast<int>(std::lround(aim(hands_)));
    }
    if (skill_.timing_error_frames > 0) {
        std::normal_distribution<double> timing(0, skill_.timing_error_frames);
        plan->press_frame += static_cast<int>(std::lround(timing(hands_)));
        // pitching_frame counts to 1 before its first comparison, so a press frame below 1 would
        // never match and the swing would be lost. A plan for frame 2 with an error of -3 gives -1
        // and becomes 1.
        plan->press_frame = std::max(plan->press_frame, 1);
    }
    plan_ = plan;
}

void Batter::pitching_frame(DerbyAim aim) {
    const Game& g = *game_;
    // Plans on the release frame, before that frame is run, so press frame 1 means the frame about
    // to be played.
    if (!plan_ && g.pitch.active == 1 && g.ball.active != 0 && g.ball.hit == 0 &&
        g.pitch.frame == kReleaseFrame) {
        plan_swing();
    }
    // By touch, a finger lands at the aim's home as the wind-up begins and is held until the
    // swing lifts it.
    if (hand_ == Hand::touch && g.pitch.active == 1 && !plan_) {
        finger_down_ = true;
    }
    int x = kRestX;
    int y = kRestY;
    int buttons = 0;
    if (plan_) {
        ++frames_since_plan_;
        x = plan_->mouse_x;
        y = plan_->mouse_y;
        if (frames_since_plan_ == plan_->press_frame) {
            buttons = kMouseLeft;
        }
    }
    const DerbyRun& d = g.derby;
    // With a norma of 5, 3 home runs and 1 ball left, 3 + 1 falls short and the batter gives up;
    // with 2 balls left it plays on.
    if (aim == DerbyAim::settle_early &&
        (d.home_runs >= d.norma || d.home_runs + d.balls_left < d.norma)) {
        buttons |= kMouseRight;
    }
    frame(x, y, buttons);
    // g is the live game, so this sees the state after the frame. The plan is dropped once the
    // pitch is over, which lets the next release make a new one.
    if (g.func_state != kStatePitching || g.pitch.active == 0) {
        plan_.reset();
    }
}

void Batter::close_result() {
    // The result takes a fresh press: release first, as after the home-run display's click.
    frame_neutral();
    frame_neutral(kMouseLeft);
    expect_state(kStateSelectRelease, "after closing the result");
    frame_neutral();
    expect_state(kStateSelect, "after releasing the button");
}

DerbyResult Batter::play_derby(int opponent, DerbyAim aim) {
    expect_state(kStateSelect, "play a derby");
    const Game& g = *game_;
    if (opponent < 0 || opponent >= kOpponents ||
        g.progress.unlocked[static_cast<std::size_t>(opponent)] != 1) {
        throw PlaytestError("opponent " + std::to_string(opponent) + " is not open");
    }
    const NormaRecord& row = g.tables.norma[static_cast<std::size_t>(opponent)];
    frame(row.select_x + kTileCentre, row.select_y + kTileCentre, kMouseLeft);
    expect_state(kStateDerbyReset, "after choosing the opponent");
    plan_.reset();

    DerbyResult result;
    result.opponent = opponent;
    // With 10 balls left the bound is 10 * 1201 + 1000 = 13010 frames; a derby still running
    // beyond that counts as stuck.
    long long limit =
        static_cast<long long>(g.derby.balls_left) * kFramesPerBall + kDerbyExtraFrames;
    for (long long n = 0; g.func_state != kStateResultField && g.func_state != kStateResultPitch;
         ++n) {
        if (n > limit) {
            throw PlaytestError("a derby against opponent " + std::to_string(opponent) +
                                " did not end; stuck in " + state_text(g.func_state));
        }
        std::int32_t before = g.func_state;
        // Covers only a norma already met. Giving up on one out of reach is left to
        // pitching_frame.
        bool may_skip = aim == DerbyAim::settle_early && g.derby.home_runs >= g.derby.norma;
        switch (before) {
            case kStatePitching:
                pitching_frame(aim);
                break;
            case kStateHomeRunShow:
                // A click ends the display, as a player in a hurry would.
                frame_neutral(may_skip ? kMouseRight : kMouseLeft);
                break;
            case kStateBallInPlay:
                frame_neutral(may_skip ? kMouseRight : 0);
                break;
            default:
                frame_neutral();
                break;
        }
        // A ball is counted on the frame that takes the game out of kStateBallInPlay, hence the
        // state saved before the frame. A distance_x100 of 12345 is stored as 123.45.
        if (before == kStateBallInPlay && g.func_state == kStateHomeRunShow) {
            result.contacts.home_run += 1;
            result.home_run_metres.push_back(g.batted.distance_x100 / 100.0);
        } else if (before == kStateBallInPlay && g.func_state == kStateBetweenBalls) {
            if (g.ball.outcome == kOutcomeFoul) {
                result.contacts.foul += 1;
            } else if (g.ball.outcome == kOutcomeFence) {
                result.contacts.fence += 1;
            } else {
                result.contacts.field += 1;
            }
        }
    }
    // Read before close_result, because g is the live game and closing the result runs more
    // frames.
    result.norma = g.derby.norma;
    result.home_runs = g.derby.home_runs;
    result.score = g.derby.score;
    result.won = g.derby.home_runs >= g.derby.norma;
    close_result();
    return result;
}

// Each pass raises every ability by at most one level, and the passes end when one buys nothing.
// From level 0 with targets 2, 1, 0 and enough points, it buys power, contact, then power again.
void Batter::buy_levels(int power, int contact, int speed) {
    expect_state(kStateTitle, "buy levels");
    frame(kLevelUpX, kLevelUpY, kMouseLeft);
    frame(kLevelUpX, kLevelUpY, 0);
    expect_state(kStateLevelUp, "after LEVEL UP");
    const std::array<int, 3> targets = {power, contact, speed};
    const Game& g = *game_;
    bool bought = true;
    while (bought) {
        bought = false;
        for (int ability = kPower; ability <= kSpeed; ++ability) {
            std::int32_t level = g.progress.level[ability];
            // The points must exceed the cost: 100 points do not buy a level that costs 100. The
            // kMaxLevel test comes first so that level_cost is not read for a level at the
            // maximum.
            if (level >= targets[static_cast<std::size_t>(ability - 1)] || level >= kMaxLevel ||
                g.progress.points <= g.tables.level_cost[static_cast<std::size_t>(level)]) {
                continue;
            }
            int x = kRaiseButtonX;
            int y = kRaiseButtonY + kRaiseButtonStep * (ability - 1);
            // A frame without buttons comes first, so that each purchase is a fresh press.
            frame(x, y, 0);
            frame(x, y, kMouseLeft);
            if (g.progress.level[ability] != level + 1) {
                throw PlaytestError("the raise button did not buy a level");
            }
            bought = true;
        }
    }
    for (int n = 0; g.func_state == kStateLevelUp; ++n) {
        if (n > kMenuFrames) {
            throw PlaytestError("the right button did not leave the level-up screen");
        }
        frame_neutral(kMouseRight);
    }
    frame_neutral();
    expect_state(kStateTitle, "after leaving the level-up screen");
}
