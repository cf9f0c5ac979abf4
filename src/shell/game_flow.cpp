/*
 * Runs the game as a state machine: on each frame run_state calls the handler that func_state
 * names, and a handler moves the game on by storing another state for the next frame. A derby is
 * set up from the opponent screen, passes through a reset and the first pitch, and then alternates
 * between pitching and the handlers that follow a hit ball. A result state finally settles it and
 * leads back to the opponent screen. The handlers share the Game record and a latch on the left
 * button, which keeps one click from acting twice.
 */
#include "shell/game_flow.h"

#include <algorithm>

#include "data/assets.h"
#include "data/table_reader.h"
#include "game_random.h"
#include "input/mouse.h"
#include "platform/startup_marks.h"
#include "play/at_bat_setup.h"
#include "play/ball_in_play.h"
#include "play/field_camera.h"
#include "play/pitch_flight.h"
#include "play/swing.h"
#include "progress/save_files.h"
#include "replay/derby_recorder.h"
#include "replay/tables_digest.h"
#include "screens/screen_pictures.h"
#include "screens/screens.h"
#include "screens/title_menu.h"
#include "shell/main_loop.h"
#include "texts.h"

namespace {

constexpr int kCycleLength = 301;
// With no ball left the derby ends at 120, before a pitch could be chosen at 150 or thrown at 180,
// so these three marks have to stay in this order.
constexpr int kCycleOutOfBalls = 120;
constexpr int kCycleChoosePitch = 150;
constexpr int kCycleStartPitch = 180;
constexpr int kSettleDone = 1;
constexpr int kHomeRunShowFrames = 180;
constexpr int kFrameRateX = 0;
constexpr int kFrameRateY = 465;
constexpr int kHitHeightAboveZone = 50;

// The order matters: the generator is seeded before the title's draw, the saved state is loaded
// before the search for a locked opponent, and the norma rows are read before one of them gives
// the title its pitcher.
void boot(Game& g) {
    seed_random(g.random, g.platform->random_seed());
    g.recording.tables_digest = tables_digest(g);
    load_assets(g);
    mark_startup_phase("assets");
    load_saved_state(g);
    mark_startup_phase("progress");
    g.func_state = kStateTitle;
    clear_tables(g);
    read_breaking_balls(g);
    read_pitchers(g);
    read_batters(g);
    read_norma(g);
    // Finds the lowest locked opponent. With 0, 1 and 2 unlocked the result is 3, and the draw
    // below is passed 2. When none is locked, first_locked_opponent keeps the value it had.
    for (int i = 0; i < kOpponents; ++i) {
        if (g.progress.unlocked[static_cast<std::size_t>(i)] == 0) {
            g.first_locked_opponent = i;
            break;
        }
    }
    // At least one opponent is always open at start, so the draw has a row to pick; the bound
    // keeps a hand-edited progress file from reaching past the opponents.
    int open = std::clamp(g.first_locked_opponent, 1, kOpponents);
    int row = random_int(g.random, *g.platform, open - 1);
    g.title_pitcher = g.tables.norma[static_cast<std::size_t>(row)].pitcher;
    name_screen_pictures(g);
    mark_startup_phase("tables");
}

void title(Game& g) {
    if (click_in(g, kEntryLeft, kEntryRight, kStartTop, kStartBottom)) {
        g.func_state = kStateSelectRelease;
    }
    if (click_in(g, kEntryLeft, kEntryRight, kLevelUpTop, kLevelUpBottom)) {
        g.input.left_latch = 0;
        g.func_state = kStateLevelUp;
    }
    draw_title_screen(g);
}

// The opponent under the pointer is the one a click on this frame chooses, and the one its tile
// lights for.
void hover_opponent(Game& g) {
    read_pointer(g);
    g.derby.opponent = opponent_under_pointer(g);
}

// Holds the screen until the left button is up, so the click that opened it, or the one that
// closed a result panel, does not choose an opponent as well.
void select_release(Game& g) {
    hover_opponent(g);
    draw_select_screen(g);
    if (!left_down(g)) {
        g.func_state = kStateSelect;
    }
}

// Uses derby.opponent as a row index, so the caller must have ruled out -1, the value for no
// opponent under the pointer.
void set_up_derby(Game& g) {
    const NormaRecord& row = g.tables.norma[static_cast<std::size_t>(g.derby.opponent)];
    set_up_pitcher(g, row.pitcher);
    g.derby.norma = row.norma;
    g.derby.home_runs = 0;
    g.derby.balls_left = row.balls;
    g.derby.streak = 0;
    g.derby.score = 0;
    g.derby.pitcher = row.pitcher;
    g.derby.batter = kPlayerBatter;
    set_up_batter(g);
    g.func_state = kStateDerbyReset;
    g.batted.score_x100 = 0;
}

void select(Game& g) {
    // Taken before this frame changes the chosen opponent: a replay puts these records back and
    // runs the frame again on the recorded input.
    DerbyStart before = take_derby_start(g);
    hover_opponent(g);
    draw_select_screen(g);
    if (left_down(g) && g.derby.opponent > -1) {
        // The derby gets a seed of its own, which goes into the recording. On a replay platform
        // this same call answers the recorded seed, so the draws repeat.
        std::uint32_t seed = g.platform->random_seed();
        seed_random(g.random, seed);
        start_recording(g, before, seed);
        set_up_derby(g);
    }
    if (right_down(g)) {
        g.func_state = kStateTitle;
    }
}

void level_up(Game& g) {
    read_pointer(g);
    g.level_up_choice = raise_under_pointer(g);
    draw_level_up_screen(g);
    if (!left_down(g)) {
        g.input.left_latch = 0;
    }
    // One press buys at most one level: the latch set here blocks further buys until a frame finds
    // the button up. A press on an ability already at kMaxLevel sets the latch but costs nothing.
    if (left_down(g) && g.level_up_choice > -1 && g.input.left_latch == 0) {
        g.input.left_latch = 1;
        int ability = g.level_up_choice;
        std::int32_t level = g.progress.level[ability];
        if (level < kMaxLevel) {
            // The price is looked up by the level being left, so going from level 3 to 4 costs
            // level_cost[3].
            g.progress.points -= g.tables.level_cost[static_cast<std::size_t>(level)];
            g.progress.level[ability] = level + 1;
            save_progress(g);
        }
    }
    if (right_down(g)) {
        g.func_state = kStateTitle;
    }
}

void derby_reset(Game& g) {
    g.pitch.frame = 0;
    g.swing.frame = 0;
    g.swing.swinging = 0;
    g.batted.home_run = 0;
    g.pitch.stop_frames = 0;
    g.func_state = kStateFirstPitch;
}

void first_pitch(Game& g) {
    g.pitch.aim_x = 0.0;
    g.pitch.release_z = kReleaseHeight;
    g.swing.aim_x = 0.0;
    // The first ball of a derby is met at the height above a zone base of 0, whatever the
    // batter's own base; from the second ball on the base counts.
    g.swing.hit_z = kHitHeightAboveZone;
    g.batted.home_run = 0;
    g.func_state = kStatePitching;
    g.derby.cycle_frame = 0;
}

bool may_skip(Game& g) {
    return g.derby.home_runs >= g.derby.norma && right_down(g);
}

// With a norma of 10 and 6 home runs, 3 balls left make 9 and a right click is accepted; 4 left
// make 10 and it is not. While balls_left is not negative, this and may_skip cannot both hold.
bool may_give_up(Game& g) {
    return g.derby.home_runs + g.derby.balls_left < g.derby.norma && right_down(g);
}

// The frame's step: the pitch, the swing and the pitched ball move, as the frame then shows them.
PitchedBallMove step_pitching(Game& g) {
    g.derby.cycle_frame += 1;
    // The count runs from 0 to 300 and then starts again at 0.
    if (g.derby.cycle_frame >= kCycleLength) {
        g.derby.cycle_frame = 0;
    }
    if (g.pitch.active == 1) {
        pitch_step(g);
    }
    step_swing(g);
    return move_pitched_ball(g);
}

// What the frame decides once it is drawn, shown from the next frame on: the pitcher's next
// pitch, the derby's end, and the player's aim and swing.
void decide_pitching(Game& g) {
    // cycle_frame goes on counting during a pitch, and the marks are tested for equality, so a
    // mark passed while a pitch is active is not made up afterwards.
    if (g.pitch.active == 0) {
        if (g.derby.cycle_frame == kCycleOutOfBalls && g.derby.balls_left == 0) {
            g.func_state = kStateResultPitch;
        }
        if (g.derby.cycle_frame == kCycleChoosePitch) {
            choose_pitch(g);
        }
        if (g.derby.cycle_frame == kCycleStartPitch) {
            start_pitch(g);
        }
    }
    if (may_skip(g)) {
        between_balls_reset(g);
        g.func_state = kStateResultPitch;
    }
    if (may_give_up(g)) {
        between_balls_reset(g);
        g.func_state = kStateResultPitch;
    }
    if (g.swing.swinging == 0) {
        update_aim(g);
        if (left_down(g)) {
            g.swing.swinging = 1;
            g.swing.frame = 5;
        }
    }
    // On the frame of the click this runs too, since the swing has just been set to frame 5. The
    // aim can still be changed up to frame 19 and is fixed from 20 on.
    if (g.swing.swinging != 0 && g.swing.frame < 20) {
        update_aim(g);
    }
}

// A pitching frame moves, draws, then decides: what it decides shows from the next frame on.
void pitching(Game& g) {
    PitchedBallMove ball = step_pitching(g);
    draw_pitch_view(g, ball);
    draw_frame_rate(g, kFrameRateX, kFrameRateY);
    decide_pitching(g);
}

void ball_in_play(Game& g) {
    step_ball_in_play(g);
    follow_ball(g.field, g.ball);
    draw_field_view(g);
    // The countdown moves only once the ball has settled and ends at exactly 1, so a count of 30
    // lasts 29 frames.
    if (g.batted.settled == 1) {
        g.batted.settle_frames -= 1;
    }
    if (g.batted.settle_frames == kSettleDone) {
        g.func_state = kStateBetweenBalls;
    }
    // Tested last, so a skip replaces the between-balls state that may have been set just above.
    if (may_skip(g)) {
        between_balls_reset(g);
        g.func_state = kStateResultField;
    }
}

void home_run_show(Game& g) {
    follow_ball(g.field, g.ball);
    draw_home_run_view(g);
    g.derby.hr_show_frames += 1;
    if (g.derby.hr_show_frames > kHomeRunShowFrames || left_down(g)) {
        g.derby.hr_show_frames = 0;
        // If this was the last ball, the result panel comes next. The latch keeps the click that
        // ended the show from closing that panel too.
        g.input.left_latch = 1;
        g.func_state = kStateBetweenBalls;
    }
    if (may_skip(g)) {
        between_balls_reset(g);
        g.func_state = kStateResultField;
    }
}

void between_balls(Game& g) {
    between_balls_reset(g);
    // The streak counts home runs in a row, so the flag has to be read here before the next line
    // clears it.
    g.derby.streak = g.batted.home_run == 1 ? g.derby.streak + 1 : 0;
    g.batted.home_run = 0;
    // start_pitch has already taken the ball off the count, so 0 means that the ball just played
    // was the last.
    g.func_state = g.derby.balls_left == 0 ? kStateResultField : kStatePitching;
}

// The result panel closes on a click of its own: the click that ended the derby is let go first.
void release_result_latch(Game& g) {
    if (!left_down(g)) {
        g.input.left_latch = 0;
    }
}

// Drawn before it, the panel shows the derby as it stood before the click settled it.
void close_result_on_click(Game& g) {
    if (left_down(g) && g.input.left_latch == 0) {
        settle_derby(g);
    }
}

void result_over_field(Game& g) {
    release_result_latch(g);
    follow_ball(g.field, g.ball);
    draw_result_over_field(g);
    close_result_on_click(g);
}

void result_over_pitch(Game& g) {
    release_result_latch(g);
    PitchedBallMove ball = move_pitched_ball(g);
    draw_result_over_pitch(g, ball);
    close_result_on_click(g);
}

}  // namespace

// Puts the aim, the pitch and the swing back for the next ball, and is also called when a derby is
// cut short. With a zone_base of 12, hit_z becomes 62.
void between_balls_reset(Game& g) {
    g.pitch.aim_x = 0.0;
    g.pitch.release_z = kReleaseHeight;
    g.swing.aim_x = 0.0;
    g.swing.aim_y = 0.0;
    g.swing.hit_z = g.swing.zone_base + kHitHeightAboveZone;
    reset_pitch(g);
    reset_swing(g);
}

// Must run once per derby, because each call adds the score to the points again. Leaving the
// result state at the end ensures that.
void settle_derby(Game& g) {
    auto opponent = static_cast<std::size_t>(g.derby.opponent);
    if (g.derby.home_runs >= g.derby.norma) {
        g.progress.unlocked[opponent + 1] = 1;
    }
    if (g.derby.score >= g.progress.best_score[opponent]) {
        g.progress.best_score[opponent] = g.derby.score;
    }
    // Added in 64 bits, since the sum could overflow 32 bits before the cap is applied.
    long long points = static_cast<long long>(g.progress.points) + g.derby.score;
    g.progress.points = static_cast<std::int32_t>(std::min<long long>(points, kMaxPoints));
    save_progress(g);
    g.func_state = kStateSelectRelease;
}

void start_pitch(Game& g) {
    g.pitch.active = 1;
    g.pitch.frame = 0;
    g.derby.balls_left -= 1;
    g.pitch.wobble_phase = 0.0;
    pick_pitch_aim(g);
    // The flag is set to 1 at every pitch. Finding it still 1 here means nothing cleared it since
    // the last pitch, so the streak is broken.
    if (g.derby.pitch_without_hr == 1) {
        g.derby.streak = 0;
    }
    g.derby.pitch_without_hr = 1;
}

void run_state(Game& g) {
    // Told before the handler runs, so a change of state made by the handler reaches the platform
    // on the next frame.
    g.platform->pointer_aims_bat(g.func_state == kStatePitching);
    switch (g.func_state) {
        case kStateBoot:
            boot(g);
            break;
        case kStateTitle:
            title(g);
            break;
        case kStateSelectRelease:
            select_release(g);
            break;
        case kStateSelect:
            select(g);
            break;
        case kStateLevelUp:
            level_up(g);
            break;
        case kStateBallInPlay:
            ball_in_play(g);
            break;
        case kStateBetweenBalls:
            between_balls(g);
            break;
        case kStateHomeRunShow:
            home_run_show(g);
            break;
        case kStateResultField:
            result_over_field(g);
            break;
        case kStateResultPitch:
            result_over_pitch(g);
            break;
        case kStateDerbyReset:
            derby_reset(g);
            break;
        case kStateFirstPitch:
            first_pitch(g);
            break;
        case kStatePitching:
            pitching(g);
            break;
        default:
            // The state is left as it is, so the message is printed again on each further frame.
            g.platform->print_console(text(*g.platform, Text::message_unknown_state));
            break;
    }
}
