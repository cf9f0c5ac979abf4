// The window closed in every state of the game flow, on the test platform: the states a ball in
// play passes through and the one-frame states cannot be held still in the real window, and
// here each is reached by playing, then the window closes. The loop ends on the next frame,
// with the state as it was and not a byte of the save files written.
#include <gtest/gtest.h>

#include "fault_fixture.h"
#include "play/pitcher_tricks.h"
#include "playtest/swing_planner.h"

namespace {

constexpr std::uint32_t kSeed = 4242;
constexpr int kFrameLimit = 3000;
constexpr int kRestX = 320;
constexpr int kRestY = 330;
constexpr int kTileMiddle = 45;
constexpr int kTitleX = 300;
constexpr int kStartY = 280;
constexpr int kLevelUpY = 320;

// Opponent 0 throws one ball and needs one home run, so a home run leads on to the result over
// the field; opponent 3, open at every start too, needs five from one ball: the give-up is open.
std::string short_opponents() {
    return "balls,norma,pitcher,select_x,select_y\nheaders\n"
           "1,1,0,65,55\n12,4,2,205,55\n15,5,18,345,55\n1,5,3,485,55\n";
}

enum class Path { home_run, give_up };

struct Closing {
    std::int32_t state;
    Path path;
};

class FlowPlayer {
  public:
    FlowPlayer(FaultGame& t, Path path) : t_(t), path_(path) {}

    // Input for the next frame, from where the game stands.
    FrameInput next() {
        Game& g = t_.g();
        FrameInput input;
        input.mouse_x = kRestX;
        input.mouse_y = kRestY;
        if (plan_ && g.func_state != kStateHomeRunShow) {
            return planned_input();
        }
        switch (g.func_state) {
            case kStateTitle:
                input.mouse_x = kTitleX;
                input.mouse_y = seen_level_up_ ? kStartY : kLevelUpY;
                input.buttons = kMouseLeft;
                break;
            case kStateLevelUp:
                seen_level_up_ = true;
                input.buttons = kMouseRight;
                break;
            case kStateSelect: {
                const NormaRecord& row = g.tables.norma[path_ == Path::give_up ? 3 : 0];
                input.mouse_x = row.select_x + kTileMiddle;
                input.mouse_y = row.select_y + kTileMiddle;
                input.buttons = kMouseLeft;
                break;
            }
            case kStatePitching:
                if (path_ == Path::give_up) {
                    input.buttons = kMouseRight;
                } else if (g.pitch.active == 1 && g.pitch.frame == kReleaseFrame) {
                    plan_home_run(g);
                    if (plan_) {
                        return planned_input();
                    }
                }
                break;
            case kStateHomeRunShow:
                plan_.reset();
                input.buttons = kMouseLeft;
                break;
            default:
                break;
        }
        return input;
    }

  private:
    // Only a swing the copies saw clear the fence is worth playing: anything less would leave
    // the flow short of the home-run display.
    void plan_home_run(const Game& g) {
        plan_ = planner_.plan(g, t_.platform.clock_ms);
        if (planner_.foreseen() != SwingVerdict::home_run) {
            plan_.reset();
        }
        frames_since_plan_ = 0;
    }

    // The planned swing, its frames counted from the one after the release.
    FrameInput planned_input() {
        FrameInput input;
        input.mouse_x = plan_->mouse_x;
        input.mouse_y = plan_->mouse_y;
        input.buttons = ++frames_since_plan_ == plan_->press_frame ? kMouseLeft : 0;
        return input;
    }

    FaultGame& t_;
    Path path_;
    bool seen_level_up_ = false;
    SwingPlanner planner_;
    std::optional<PlannedSwing> plan_;
    int frames_since_plan_ = 0;
};

TEST(FaultClose, ClosingInEveryStateEndsTheLoopAndWritesNothing) {
    const Closing closings[] = {
        {kStateBoot, Path::home_run},         {kStateTitle, Path::home_run},
        {kStateLevelUp, Path::home_run},      {kStateSelectRelease, Path::home_run},
        {kStateSelect, Path::home_run},       {kStateDerbyReset, Path::home_run},
        {kStateFirstPitch, Path::home_run},   {kStatePitching, Path::home_run},
        {kStateBallInPlay, Path::home_run},   {kStateHomeRunShow, Path::home_run},
        {kStateBetweenBalls, Path::home_run}, {kStateResultField, Path::home_run},
        {kStateResultPitch, Path::give_up},
    };
    for (const Closing& closing : closings) {
        SCOPED_TRACE(closing.state);
        FaultGame t;
        t.dir.write("dat/csv/norma.csv", short_opponents());
        t.platform.seed(kSeed);
        FlowPlayer player(t, closing.path);
        int frames = 0;
        while (t.g().func_state != closing.state && frames < kFrameLimit) {
            t.platform.set_input(player.next());
            ASSERT_TRUE(run_frame(t.g()));
            ++frames;
        }
        ASSERT_EQ(t.g().func_state, closing.state) << "not reached in " << frames << " frames";

        const std::string progress = t.dir.read(kSavePath);
        const std::string keys = t.dir.read(kKeyConfigPath);
        t.platform.set_input(player.next());
        t.platform.set_closing(true);
        const int presents = t.platform.presents;
        EXPECT_FALSE(run_frame(t.g()));
        EXPECT_EQ(t.g().func_state, closing.state) << "no handler runs once the window closes";
        EXPECT_EQ(t.platform.presents, presents);
        EXPECT_EQ(t.dir.read(kSavePath), progress);
        EXPECT_EQ(t.dir.read(kKeyConfigPath), keys);
        EXPECT_FALSE(run_frame(t.g())) << "a closed window stays closed";
    }
}

}  // namespace
