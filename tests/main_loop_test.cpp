/*
 * Runs whole frames on a game joined to a test platform and checks what ends the loop and what the
 * boot frame loads. Each test prepares the state, the input or the files first, because a single
 * run_frame call takes in the input and runs the handler of the current state. The checks then
 * read the game and the calls that the platform recorded.
 */
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include "shell/game_flow.h"
#include "test_support.h"

namespace {

TEST(MainLoop, EscapeEndsTheLoopOnlyOnTheFrameItGoesDown) {
    TestGame t;
    t.g().func_state = 7777;  // a state with no handler: nothing but the console line
    EXPECT_TRUE(run_frame(t.g()));
    t.platform.input().keys_down = {kKeyEscape};
    EXPECT_FALSE(run_frame(t.g()));
    EXPECT_EQ(t.platform.presents, 1);  // the Escape frame is not presented
}

TEST(MainLoop, EscapeHeldFromTheStartNeverEndsTheLoop) {
    TestGame t;
    t.g().func_state = 7777;
    t.g().input.key_frames[kKeyEscape] = 1;  // already down before the first frame
    t.platform.input().keys_down = {kKeyEscape};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(run_frame(t.g()));
    }
}

TEST(MainLoop, ClosingWindowEndsBeforeTheHandlerRuns) {
    TestGame t;
    t.platform.set_closing(true);
    EXPECT_FALSE(run_frame(t.g()));
    // A boot frame would load pictures and move on to the title, so the unchanged state and the
    // empty image list show that the handler did not run.
    EXPECT_EQ(t.g().func_state, kStateBoot);
    EXPECT_TRUE(t.platform.images.empty());
}

TEST(MainLoop, StateWithoutHandlerSaysSoEveryFrame) {
    TestGame t;
    t.g().func_state = 5;
    run_frame(t.g());
    run_frame(t.g());
    EXPECT_EQ(t.platform.console,
              (std::vector<std::string>{"不明なfunc_state\n", "不明なfunc_state\n"}));
    EXPECT_EQ(t.g().func_state, 5);
}

TEST(GameFlow, BootLoadsEverythingAndGoesToTheTitle) {
    TestGame t;
    t.dir.write("dat/csv/norma.csv", "h\nh\n10,3,4,20,40\n");
    run_frame(t.g());
    EXPECT_EQ(t.g().func_state, kStateTitle);
    // Opponents 0, 3 and 5 start open, so the lowest locked one is 1.
    EXPECT_EQ(t.g().first_locked_opponent, 1);
    EXPECT_EQ(t.g().title_pitcher, 4);
    EXPECT_EQ(t.platform.random_calls, (std::vector<int>{0}));
    EXPECT_EQ(t.g().tables.level_cost[0], 1000);
    // Three tables are missing: each says so once.
    EXPECT_EQ(std::count(t.platform.console.begin(), t.platform.console.end(), "read error\n"), 3);
    EXPECT_EQ(t.platform.images.front().path, "image/GAZOU/WAKU.bmp");
    EXPECT_EQ(t.platform.images.back().path, "image/GAZOU/BG3.bmp");
    EXPECT_EQ(t.platform.loaded_sounds.size(), 4u);
}

TEST(GameFlow, MissingPicturesDoNotStopTheLoading) {
    TestGame t;
    t.platform.fail_path("image/P_GAZOU/TORVA_P.bmp");
    t.platform.fail_path("image/GAZOU/TITLE.bmp");
    run_frame(t.g());
    const AssetSet& a = t.g().assets;
    EXPECT_EQ(a.title_image(), kFailedHandle);
    EXPECT_EQ(a.pitcher_cells[0][0], kFailedHandle);
    EXPECT_NE(a.pitcher_cells[1][0], kFailedHandle);
    // BG3 is the last picture loaded, so a good handle here shows that loading went on past both
    // failures.
    EXPECT_NE(a.bg3_cells[7], kFailedHandle);
    EXPECT_EQ(t.g().func_state, kStateTitle);
}

}  // namespace
