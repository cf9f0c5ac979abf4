/*
 * Feeds the input script and the list of random values through their parsers, then runs short
 * replays on a test platform and checks what comes back. The script tests stop at the parser and
 * the lookup by frame, while the run tests hand the parsed values to run_replay through
 * ReplayOptions and read its frame count and trace. The closing summary is checked on a game
 * filled in by hand, so no run is needed for it.
 */
#include "replay/replay.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "test_support.h"

namespace {

// The rows are given out of order, yet the lookup goes by frame number: frame 4 still gets the row
// of frame 0, and frame 900 keeps that of frame 5.
TEST(Replay, InputRowsHoldFromTheirFrameOn) {
    std::vector<InputRow> rows;
    std::string error;
    ASSERT_TRUE(parse_input_script("# frame,x,y,buttons\n5,10,20,1\n0,1,2,0,key:1\n", rows, error))
        << error;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(input_for_frame(rows, 0)->mouse_x, 1);
    EXPECT_EQ(input_for_frame(rows, 0)->keys_down, (std::vector<int>{1}));
    EXPECT_EQ(input_for_frame(rows, 4)->mouse_x, 1);
    EXPECT_EQ(input_for_frame(rows, 5)->buttons, 1);
    EXPECT_EQ(input_for_frame(rows, 900)->mouse_y, 20);
}

// In turn: a missing field, a frame that is no number, key number 300, and a fifth field without
// its key: prefix.
TEST(Replay, BadLinesAreRejectedWithTheirNumber) {
    for (const char* text : {"1,2,3\n", "x,1,2,0\n", "0,1,2,0,key:300\n", "0,1,2,0,k1\n"}) {
        std::vector<InputRow> rows;
        std::string error;
        EXPECT_FALSE(parse_input_script(text, rows, error)) << text;
        EXPECT_NE(error.find("line 1"), std::string::npos);
    }
    std::vector<int> values;
    std::string error;
    EXPECT_FALSE(parse_random_values("3\nseven\n", values, error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
}

TEST(Replay, TraceHasOneRowPerFrameTakenAtItsEnd) {
    TempDir dir;
    TestPlatform platform(dir.path());
    Game g;
    ReplayOptions options;
    options.frames = 3;
    options.random_values = std::vector<int>{0};
    std::stringstream trace;
    EXPECT_EQ(run_replay(options, platform, g, &trace), 3);
    std::string header;
    std::getline(trace, header);
    EXPECT_EQ(header.rfind("frame,func_state,cycle_frame,", 0), 0u);
    std::string row;
    std::getline(trace, row);
    EXPECT_EQ(row.rfind("0,1,", 0), 0u);  // boot has run: the next frame is the title
    EXPECT_TRUE(platform.random_errors.empty());
}

TEST(Replay, EscapeInTheScriptEndsTheRun) {
    TempDir dir;
    TestPlatform platform(dir.path());
    Game g;
    ReplayOptions options;
    options.frames = 100;
    std::string error;
    ASSERT_TRUE(parse_input_script("10,0,0,0,key:1\n", options.input, error));
    // Frames count from 0, so Escape on frame 10 makes 11 frames run, not 100.
    EXPECT_EQ(run_replay(options, platform, g, nullptr), 11);
}

// The line the runner ends with: the opponent's figures when one was chosen, and plainly none
// when the replay never chose one (its opponent is then -1, no index into the best scores).
TEST(Replay, SummaryNamesTheOpponentOrSaysNoneWasChosen) {
    struct Case {
        int opponent;
        const char* expected;
    };
    const Case cases[] = {
        {-1, "300 frames, no opponent chosen: no derby was played, points 50"},
        {0, "300 frames, opponent 1, home runs 7, score 900, points 50, best score 100"},
        {kOpponents - 1,
         "300 frames, opponent 12, home runs 7, score 900, points 50, best score 1200"},
    };
    for (const Case& c : cases) {
        auto g = std::make_unique<Game>();
        // Every opponent gets a different best score, so a wrong index shows: index 11 prints as
        // opponent 12 with 1200.
        for (int i = 0; i < kOpponents; ++i) {
            g->progress.best_score[static_cast<std::size_t>(i)] = (i + 1) * 100;
        }
        g->progress.points = 50;
        g->derby.opponent = c.opponent;
        g->derby.home_runs = 7;
        g->derby.score = 900;
        EXPECT_EQ(replay_summary(300, *g), c.expected);
    }
}

}  // namespace
