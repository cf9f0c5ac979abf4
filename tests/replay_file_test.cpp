#include "replay/replay_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "input/replay_input.h"
#include "replay/replay.h"
#include "shell/main_loop.h"
#include "shell/replay_watch.h"
#include "test_support.h"

namespace {

constexpr int kOpponent = 0;
constexpr int kTileCentre = 45;

ReplayInput input_at(int x, int y, int buttons) {
    ReplayInput input;
    input.mouse_x = x;
    input.mouse_y = y;
    input.buttons = buttons;
    return input;
}

std::vector<ReplayInput> round_trip(const std::vector<ReplayInput>& frames, std::size_t* size) {
    InputEncoder encoder;
    for (const ReplayInput& input : frames) {
        encode_input(encoder, input);
    }
    finish_inputs(encoder);
    *size = encoder.bytes.size();
    InputDecoder decoder;
    decoder.bytes = encoder.bytes;
    std::vector<ReplayInput> back(frames.size());
    for (ReplayInput& input : back) {
        EXPECT_TRUE(decode_input(decoder, input))
            << (decoder.error ? text_in(Language::english, *decoder.error) : "");
    }
    EXPECT_EQ(decoder.at, encoder.bytes.size());
    return back;
}

TEST(ReplayInput, EveryKindOfChangeComesBackAsItWas) {
    ReplayInput keys = input_at(-3, 700, kMouseRight);
    keys.set_key(1, true);
    keys.set_key(255, true);
    keys.pad1 = 0xffff;
    keys.pad2 = 1;
    ReplayInput extreme = input_at(INT32_MIN, INT32_MAX, -1);
    std::vector<ReplayInput> frames = {
        input_at(0, 0, 0),
        input_at(0, 0, 0),
        input_at(5, -5, 0),
        input_at(0, 0, 0),
        input_at(320, 240, 1),
        keys,
        keys,
        input_at(-3, 700, 0),
        extreme,
        input_at(0, 0, 0),
        input_at(6, 0, 0),
        input_at(6, 0, 0),
    };
    std::size_t size = 0;
    EXPECT_EQ(round_trip(frames, &size), frames);
}

// A pointer moving a few pixels a frame costs a byte a frame; a still one almost nothing.
TEST(ReplayInput, SmallMovesAndStillFramesAreCheap) {
    std::vector<ReplayInput> frames;
    for (int i = 0; i < 1000; ++i) {
        frames.push_back(input_at(100 + (i % 40) * (i / 40 % 2 == 0 ? 1 : -1), 200 + i % 3, 0));
    }
    for (int i = 0; i < 1000; ++i) {
        frames.push_back(frames.back());
    }
    std::size_t size = 0;
    EXPECT_EQ(round_trip(frames, &size), frames);
    // A byte a moving frame, three for each of the 25 jumps back across 40 pixels, and the run.
    EXPECT_LE(size, 1000u + 25u * 3u + 8u);
}

void frame(Game& g, TestPlatform& platform, int x, int y, int buttons) {
    platform.set_mouse(x, y, buttons);
    ASSERT_TRUE(run_frame(g));
}

// A derby played headless from the title with the game's own tables, ended by Escape after a few
// seconds.
void play_derby_to_escape(TestGame& t) {
    Game& g = t.g();
    std::filesystem::copy(std::filesystem::path(SOURCE_DIR) / "dat", t.dir.path() / "dat",
                          std::filesystem::copy_options::recursive);
    t.platform.seed(99);
    frame(g, t.platform, 0, 0, 0);
    frame(g, t.platform, 300, 280, kMouseLeft);
    frame(g, t.platform, 300, 280, 0);
    const NormaRecord& row = g.tables.norma[kOpponent];
    frame(g, t.platform, row.select_x + kTileCentre, row.select_y + kTileCentre, kMouseLeft);
    ASSERT_EQ(g.func_state, kStateDerbyReset);
    for (int i = 0; i < 400; ++i) {
        frame(g, t.platform, 200 + i % 50, 300 - i % 30, i % 90 == 0 ? kMouseLeft : 0);
    }
    t.platform.input().keys_down = {kKeyEscape};
    ASSERT_FALSE(run_frame(g));
}

// The derby above, kept; its replay is what the refusals below start from.
class RecordedDerby : public ::testing::Test {
  protected:
    TestGame t;
    Game& g = t.g();

    void SetUp() override {
        play_derby_to_escape(t);
        ASSERT_EQ(t.platform.kept_replays.size(), 1u);
        bytes = t.platform.kept_replays[0].bytes;
    }

    std::string refusal(const std::string& file) {
        std::string error;
        EXPECT_FALSE(read_replay_file(file, error).has_value());
        return error;
    }

    std::string bytes;
};

TEST_F(RecordedDerby, EscapeKeepsTheDerbySoFarAndItPlaysBackTheSame) {
    EXPECT_EQ(t.platform.kept_replays[0].name, "vs01_0hr_0");
    EXPECT_FALSE(t.platform.kept_replays[0].best_score);
    std::string error;
    std::optional<ReplayFile> replay = read_replay_file(bytes, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->frames, 402u);  // the choosing frame, 400 more and the Escape frame

    std::filesystem::remove_all(t.dir.path() / "save");
    TestPlatform again(t.dir.path());
    auto copy = std::make_unique<Game>();
    copy->platform = &again;
    std::ostringstream trace;
    std::optional<int> frames = run_replay_file(*replay, again, *copy, &trace, error);
    ASSERT_TRUE(frames) << error;
    EXPECT_EQ(*frames, 402);
    EXPECT_EQ(copy->derby.balls_left, g.derby.balls_left);
    EXPECT_EQ(copy->pitch.pitch_type, g.pitch.pitch_type);
    EXPECT_EQ(copy->ball.x, g.ball.x);
    EXPECT_EQ(copy->swing.frame, g.swing.frame);
    EXPECT_TRUE(again.kept_replays.empty());
    // Watching writes none of the player's files, not even the ones a first start makes.
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "save" / "save.dat"));
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "save" / "keyconfig.dat"));
}

// A replay the platform cannot keep is said once, in the player's language, and the derby plays on.
TEST(Recording, AReplayThatCannotBeKeptIsSaidInThePlayersLanguage) {
    const std::pair<Language, const char*> cases[] = {
        {Language::japanese, "bangarotta: disk full。リプレイは記録されません\n"},
        {Language::english, "bangarotta: disk full; replays are not being recorded\n"},
    };
    for (const auto& [language, said] : cases) {
        TestGame t;
        t.platform.set_language(language);
        t.platform.replay_refusal = "disk full";
        play_derby_to_escape(t);
        EXPECT_TRUE(t.platform.kept_replays.empty());
        EXPECT_EQ(t.platform.console, std::vector<std::string>{said});
    }
}

TEST_F(RecordedDerby, DamagedCutOrForeignFilesAreRefusedInOneLine) {
    std::string newer = bytes;
    newer[4] = static_cast<char>(kNewestReplayFormat + 1);
    std::string flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x10;
    struct Case {
        std::string name;
        std::string file;
        std::string says;
    };
    std::vector<Case> cases = {
        {"empty", "", "cut short"},
        {"other file", "P1\n2 2\n", "not a replay"},
        {"newer", newer, "newer version"},
        {"flipped byte", flipped, "damaged"},
        {"cut in the header", bytes.substr(0, 10), "cut short"},
        {"cut in the frames", bytes.substr(0, bytes.size() - 9), "cut short"},
        {"bytes after", bytes + "x", "damaged"},
        {"oversized", bytes + std::string(kMaxReplayBytes, '\0'), "too large"},
    };
    for (const Case& c : cases) {
        std::string error = refusal(c.file);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
    // Every cut is refused, none read past its end.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::string error;
        ASSERT_FALSE(read_replay_file(bytes.substr(0, size), error)) << size;
    }
}

// The viewer's keys as the platforms number them.
constexpr int kViewerEscape = 1;
constexpr int kViewerSpace = 57;
constexpr int kViewerRight = 205;

// Watching is stepped, never waited in, so that the window's loop and the page's frame calls
// both drive it. Paused, no frame runs and the game's clock stands however long the viewer
// waits; Right doubles the clock's pace; the replay then plays to the end it was recorded with
// (the player's Escape).
// Escape stops it. The viewer's keys never reach the game.
TEST_F(RecordedDerby, TheViewerPausesSpeedsUpAndStopsAWatchedReplay) {
    std::string error;
    std::optional<ReplayFile> replay = read_replay_file(bytes, error);
    ASSERT_TRUE(replay) << error;
    for (bool escape : {false, true}) {
        TestPlatform window(t.dir.path());
        WatchPlatform watching(window, *replay);
        auto copy = std::make_unique<Game>();
        copy->platform = &watching;
        ASSERT_FALSE(begin_replay(*copy, *replay));
        auto step_with = [&](std::vector<int> keys) {
            window.input().keys_down = std::move(keys);
            return watch_step(*copy, watching);
        };
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(step_with({}));
        }
        if (escape) {
            EXPECT_FALSE(step_with({kViewerEscape}));
            EXPECT_TRUE(watching.stopped());
            continue;
        }
        int frame = watching.frame();
        ASSERT_TRUE(step_with({kViewerSpace}));
        ASSERT_TRUE(watching.paused());
        int game_ms = watching.tick_ms();
        for (int i = 0; i < 5; ++i) {
            window.sleep_ms(100);
            ASSERT_TRUE(step_with({kViewerSpace}));
        }
        ASSERT_TRUE(step_with({}));
        EXPECT_TRUE(watching.paused());
        EXPECT_EQ(watching.frame(), frame);
        EXPECT_EQ(watching.tick_ms(), game_ms);
        EXPECT_EQ(copy->input.key_frames[kViewerSpace], 0);

        ASSERT_TRUE(step_with({kViewerSpace}));
        EXPECT_FALSE(watching.paused());
        EXPECT_EQ(watching.frame(), frame + 1);
        ASSERT_TRUE(step_with({kViewerRight}));
        EXPECT_EQ(watching.speed(), 2.0);
        game_ms = watching.tick_ms();
        window.sleep_ms(100);
        EXPECT_EQ(watching.tick_ms() - game_ms, 200);

        while (step_with({})) {
        }
        EXPECT_FALSE(watching.stopped());
        EXPECT_EQ(watching.frame() + 1, static_cast<int>(replay->frames));
        EXPECT_EQ(copy->derby.balls_left, g.derby.balls_left);
        EXPECT_EQ(copy->ball.x, g.ball.x);
        EXPECT_EQ(copy->swing.frame, g.swing.frame);
    }
}

// A file whose frames never choose an opponent (none under the pointer when it starts, no click
// after): it plays to its end on the opponent screen, and the runner says no derby was played.
TEST_F(RecordedDerby, AReplayThatNeverChoosesAnOpponentSaysSo) {
    constexpr int kIdleFrames = 30;
    std::string error;
    std::optional<ReplayFile> replay = read_replay_file(bytes, error);
    ASSERT_TRUE(replay) << error;
    replay->start.derby.opponent = -1;
    InputEncoder idle;
    for (int i = 0; i < kIdleFrames; ++i) {
        encode_input(idle, input_at(5, 5, 0));
    }
    finish_inputs(idle);
    replay->input_bytes = idle.bytes;
    replay->frames = kIdleFrames;
    replay->home_runs = 0;
    replay->score = 0;
    replay = read_replay_file(write_replay_file(*replay), error);
    ASSERT_TRUE(replay) << error;

    TestPlatform platform(t.dir.path());
    auto copy = std::make_unique<Game>();
    copy->platform = &platform;
    std::optional<int> frames = run_replay_file(*replay, platform, *copy, nullptr, error);
    ASSERT_TRUE(frames) << error;
    EXPECT_EQ(copy->derby.opponent, -1);
    EXPECT_EQ(replay_summary(*frames, *copy),
              std::to_string(*frames) +
                  " frames, no opponent chosen: no derby was played, points " +
                  std::to_string(copy->progress.points));
}

TEST_F(RecordedDerby, OtherTablesAreRefused) {
    std::string error;
    std::optional<ReplayFile> replay = read_replay_file(bytes, error);
    ASSERT_TRUE(replay) << error;
    TempDir other;
    std::filesystem::copy(std::filesystem::path(SOURCE_DIR) / "dat", other.path() / "dat",
                          std::filesystem::copy_options::recursive);
    other.write("dat/csv/norma.csv", other.read("dat/csv/norma.csv") + "/ one more line\n");
    const std::pair<Language, const char*> cases[] = {
        {Language::english, "recorded with other tables than this game's (dat/csv/*.csv differ)"},
        {Language::japanese, "このゲームとは違う表で記録されています (dat/csv/*.csv が違います)"},
    };
    for (const auto& [language, said] : cases) {
        TestPlatform platform(other.path());
        platform.set_language(language);
        auto copy = std::make_unique<Game>();
        copy->platform = &platform;
        EXPECT_FALSE(run_replay_file(*replay, platform, *copy, nullptr, error));
        EXPECT_EQ(error, said);
    }
}

}  // namespace
