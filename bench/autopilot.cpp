#include "autopilot.h"

#include <array>
#include <memory>

#include "play/pitcher_tricks.h"
#include "progress/save_files.h"
#include "shell/main_loop.h"

namespace {

constexpr std::array<const char*, 8> kScreenNames = {"title",      "select", "level_up", "pitch",
                                                     "dark_pitch", "field",  "home_run", "result"};

// Points on the menus, in screen pixels: inside START, inside LEVEL UP, the middle of a tile.
constexpr int kStartX = 320;
constexpr int kStartY = 280;
constexpr int kLevelUpX = 320;
constexpr int kLevelUpY = 320;
constexpr int kTileMiddle = 45;
// The bat's resting aim point; the swing aims are offsets from it.
constexpr int kAimOriginX = 315;
constexpr int kAimOriginY = 330;

// Frames of a pitch (counted from its start) on which the ball is about half way to the plate,
// and the window in which a swing can meet it.
constexpr int kMidPitchFrame = 105;
constexpr int kFirstSwingFrame = 95;
constexpr int kLastSwingFrame = 140;
constexpr std::array<int, 7> kAimOffsetsX = {0, 15, -15, 30, -30, 45, -45};
constexpr std::array<int, 5> kAimOffsetsY = {0, -20, 20, -40, 40};
// A held field view shows the ball in the air 40 m out (12 units to the metre); a held
// home-run display its middle.
constexpr double kFieldHoldDepth = 40 * 12;
constexpr double kInTheAir = 1;
constexpr int kHomeRunFramesBeforeHold = 30;

constexpr int kRouteFrameLimit = 40000;
constexpr int kLookAheadFrameLimit = 900;
constexpr int kMarathonSwingSpread = 12;

constexpr int kTopLevel = 20;
constexpr int kSeasonedPoints = 100000;

bool same_input(const FrameInput& a, const FrameInput& b) {
    return a.mouse_x == b.mouse_x && a.mouse_y == b.mouse_y && a.buttons == b.buttons &&
           a.keys_down == b.keys_down && a.pad1 == b.pad1 && a.pad2 == b.pad2;
}

FrameInput pointer(int x, int y, int buttons) {
    FrameInput input;
    input.mouse_x = x;
    input.mouse_y = y;
    input.buttons = buttons;
    return input;
}

int tile_x(const Game& g, int opponent) {
    return g.tables.norma[static_cast<std::size_t>(opponent)].select_x + kTileMiddle;
}
int tile_y(const Game& g, int opponent) {
    return g.tables.norma[static_cast<std::size_t>(opponent)].select_y + kTileMiddle;
}

// The first opponent whose pitcher darkens the field (the tables are read at boot).
int darkening_opponent(const Game& g) {
    for (int i = 0; i < kOpponents; ++i) {
        if (g.tables.norma[static_cast<std::size_t>(i)].pitcher == kPitcherDarkener) {
            return i;
        }
    }
    return 0;
}

// A swing: the pointer where the bat should aim, and the pitch frame on which the button goes
// down.
struct SwingPlan {
    int mouse_x = kAimOriginX;
    int mouse_y = kAimOriginY;
    int press_frame = 0;
};

// Input for a derby's pitching states under a swing plan; the button is down for one frame.
FrameInput swing_input(const Game& g, const SwingPlan& plan) {
    bool press = g.pitch.active == 1 && g.pitch.frame + 1 == plan.press_frame;
    return pointer(plan.mouse_x, plan.mouse_y, press ? kMouseLeft : 0);
}

// The input every menu needs to lead toward a derby against `opponent`, or toward the level-up
// screen; nothing in the derby's own states.
std::optional<FrameInput> menu_input(const Game& g, bool to_level_up, int opponent,
                                     const FrameInput& last) {
    switch (g.func_state) {
        case kStateTitle:
            return to_level_up ? pointer(kLevelUpX, kLevelUpY, kMouseLeft)
                               : pointer(kStartX, kStartY, kMouseLeft);
        case kStateSelectRelease:
        case kStateLevelUp:
            return pointer(last.mouse_x, last.mouse_y, 0);
        case kStateSelect: {
            // The button goes down only once the pointer has shown over the tile.
            bool over = last.mouse_x == tile_x(g, opponent) && last.mouse_y == tile_y(g, opponent);
            return pointer(tile_x(g, opponent), tile_y(g, opponent), over ? kMouseLeft : 0);
        }
        case kStateResultField:
        case kStateResultPitch:
            // Released first, so the press that closes the panel is a fresh one.
            return pointer(last.mouse_x, last.mouse_y, last.buttons == 0 ? kMouseLeft : 0);
        default:
            return std::nullopt;
    }
}

class Recorder {
  public:
    void set(int frame, const FrameInput& input) {
        if (rows_.empty() || !same_input(rows_.back().input, input)) {
            rows_.push_back(InputRow{frame, input});
        }
    }
    const FrameInput& last() const { return rows_.empty() ? none_ : rows_.back().input; }
    std::vector<InputRow> take() { return std::move(rows_); }

  private:
    std::vector<InputRow> rows_;
    FrameInput none_;
};

// Plays a copy of the game under `plan` on a copy of the platform until `screen`'s held frame
// comes, or the pitch is over without it.
bool plan_reaches(BenchScreen screen, const Game& g, const TestPlatform& platform,
                  const SwingPlan& plan) {
    TestPlatform scratch = platform;
    scratch.set_recording(false);
    auto copy = std::make_unique<Game>(g);
    copy->platform = &scratch;
    for (int i = 0; i < kLookAheadFrameLimit; ++i) {
        if (on_held_frame(screen, *copy)) {
            return true;
        }
        bool pitching = copy->func_state == kStatePitching;
        if ((pitching && copy->pitch.active == 0) || copy->func_state == kStateBetweenBalls ||
            copy->func_state == kStateResultField || copy->func_state == kStateResultPitch) {
            return false;
        }
        scratch.set_input(swing_input(*copy, plan));
        if (!run_frame(*copy)) {
            return false;
        }
    }
    return false;
}

// A swing that brings `screen` about on the pitch that has just started, if there is one.
std::optional<SwingPlan> search_swing(BenchScreen screen, const Game& g,
                                      const TestPlatform& platform) {
    for (int press = kFirstSwingFrame; press <= kLastSwingFrame; ++press) {
        for (int dy : kAimOffsetsY) {
            for (int dx : kAimOffsetsX) {
                SwingPlan plan{kAimOriginX + dx, kAimOriginY + dy, press};
                if (plan_reaches(screen, g, platform, plan)) {
                    return plan;
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<BenchScreen> screen_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kScreenNames.size(); ++i) {
        if (name == kScreenNames[i]) {
            return static_cast<BenchScreen>(i);
        }
    }
    return std::nullopt;
}

const char* screen_name(BenchScreen screen) {
    return kScreenNames[static_cast<std::size_t>(screen)];
}

bool on_held_frame(BenchScreen screen, const Game& g) {
    switch (screen) {
        case BenchScreen::title:
            return g.func_state == kStateTitle;
        case BenchScreen::select:
            return g.func_state == kStateSelect;
        case BenchScreen::level_up:
            return g.func_state == kStateLevelUp;
        case BenchScreen::pitch:
        case BenchScreen::dark_pitch:
            return g.func_state == kStatePitching && g.pitch.active == 1 &&
                   g.pitch.frame == kMidPitchFrame;
        case BenchScreen::field:
            return g.func_state == kStateBallInPlay && g.ball.y >= kFieldHoldDepth &&
                   g.ball.z > kInTheAir;
        case BenchScreen::home_run:
            return g.func_state == kStateHomeRunShow &&
                   g.derby.hr_show_frames == kHomeRunFramesBeforeHold;
        case BenchScreen::result:
            return g.func_state == kStateResultField || g.func_state == kStateResultPitch;
    }
    return false;
}

std::optional<Route> find_route(BenchScreen screen, TestPlatform& platform) {
    auto g = std::make_unique<Game>();
    g->platform = &platform;
    Recorder recorder;
    SwingPlan plan;
    bool needs_hit = screen == BenchScreen::field || screen == BenchScreen::home_run;
    for (int frame = 0; frame < kRouteFrameLimit; ++frame) {
        if (on_held_frame(screen, *g)) {
            return Route{recorder.take(), frame};
        }
        int opponent = screen == BenchScreen::dark_pitch ? darkening_opponent(*g) : 0;
        std::optional<FrameInput> input =
            menu_input(*g, screen == BenchScreen::level_up, opponent, recorder.last());
        if (!input) {
            if (needs_hit && g->func_state == kStatePitching && g->pitch.active == 1 &&
                g->pitch.frame == 0) {
                plan = search_swing(screen, *g, platform).value_or(SwingPlan{});
            }
            bool give_up = screen == BenchScreen::result &&
                           g->derby.home_runs + g->derby.balls_left < g->derby.norma;
            input =
                give_up ? pointer(kAimOriginX, kAimOriginY, kMouseRight) : swing_input(*g, plan);
        }
        recorder.set(frame, *input);
        platform.set_input(*input);
        if (!run_frame(*g)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::vector<InputRow> marathon_input(TestPlatform& platform, int frames) {
    auto g = std::make_unique<Game>();
    g->platform = &platform;
    Recorder recorder;
    int derbies = 0;
    int pitches = 0;
    SwingPlan plan;
    for (int frame = 0; frame < frames; ++frame) {
        if (g->func_state == kStateDerbyReset) {
            ++derbies;
        }
        if (g->func_state == kStatePitching && g->pitch.active == 1 && g->pitch.frame == 0) {
            ++pitches;
            plan.press_frame = kFirstSwingFrame + pitches % kMarathonSwingSpread * 3;
            plan.mouse_x =
                kAimOriginX + kAimOffsetsX[static_cast<std::size_t>(pitches) % kAimOffsetsX.size()];
        }
        std::optional<FrameInput> input =
            menu_input(*g, false, derbies % kOpponents, recorder.last());
        FrameInput chosen = input.value_or(swing_input(*g, plan));
        recorder.set(frame, chosen);
        platform.set_input(chosen);
        if (!run_frame(*g)) {
            break;
        }
    }
    return recorder.take();
}

bool write_seasoned_save(const std::string& game_dir) {
    TestPlatform platform(game_dir);
    auto g = std::make_unique<Game>();
    g->platform = &platform;
    g->progress.unlocked.fill(1);
    g->progress.points = kSeasonedPoints;
    for (int ability : {kPower, kContact, kSpeed}) {
        g->progress.level[ability] = kTopLevel;
    }
    return platform.write_file(kSavePath, encode_progress(g->progress));
}
