#include "scoring/board_scoring.h"

#include <gtest/gtest.h>

#include <thread>

#include "playtest/board_tape.h"
#include "replay/replay.h"
#include "replay/replay_file.h"
#include "test_support.h"
#include "texts.h"

namespace {

constexpr CivilDate kDay = {2027, 1, 3};
// Another day with the same opponent as kDay (opponent 4), and one with another (opponent 1).
constexpr CivilDate kDaySameOpponent = {2027, 1, 4};
constexpr CivilDate kDayOtherOpponent = {2000, 1, 1};

ReplayFile read(const std::string& bytes) {
    std::string error;
    std::optional<ReplayFile> replay = read_replay_file(bytes, error);
    EXPECT_TRUE(replay) << error;
    return replay.value_or(ReplayFile{});
}

std::vector<ReplayInput> frames_of(const ReplayFile& replay) {
    InputDecoder decoder;
    decoder.bytes = replay.input_bytes;
    std::vector<ReplayInput> frames(replay.frames);
    for (ReplayInput& frame : frames) {
        EXPECT_TRUE(decode_input(decoder, frame))
            << (decoder.error ? text_in(Language::english, *decoder.error) : "");
    }
    return frames;
}

// The replay with these frames in place of its own: as a forger rewrites one, checksum and all.
ReplayFile with_frames(ReplayFile replay, const std::vector<ReplayInput>& frames) {
    InputEncoder encoder;
    for (const ReplayInput& frame : frames) {
        encode_input(encoder, frame);
    }
    finish_inputs(encoder);
    replay.frames = encoder.frames;
    replay.input_bytes = encoder.bytes;
    return replay;
}

// What the headless runner says of the replay: build/replay's own run.
struct RunnerResult {
    int frames = 0;
    std::int32_t score = 0;
    std::int32_t home_runs = 0;
    std::int32_t balls_left = 0;
};

RunnerResult run_in_runner(const std::string& bytes) {
    ReplayFile replay = read(bytes);
    TestPlatform platform(GAME_DIR);
    auto game = std::make_unique<Game>();
    game->platform = &platform;
    std::string error;
    std::optional<int> frames = run_replay_file(replay, platform, *game, nullptr, error);
    EXPECT_TRUE(frames) << error;
    return {frames.value_or(0), game->derby.score, game->derby.home_runs, game->derby.balls_left};
}

// Board derbies the automatic batter played and the game kept, recorded once for every test.
class BoardScoring : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        std::optional<ScoringTables> loaded = load_scoring_tables(GAME_DIR, error);
        ASSERT_TRUE(loaded) << error;
        tables_ = new std::vector<ScoringTables>{*loaded};
        // The first opponent's board for the perfect batter is a clear; the last's for a casual
        // one is a defeat.
        cleared_ = new std::string(record({BoardKind::opponent, 0, {}}, "perfect"));
        failed_ = new std::string(record({BoardKind::opponent, 11, {}}, "casual"));
        daily_ = new std::string(record({BoardKind::daily, 0, kDay}, "good"));
    }
    static void TearDownTestSuite() {
        delete tables_;
        delete cleared_;
        delete failed_;
        delete daily_;
    }

    static std::string record(const BoardChoice& choice, const char* skill) {
        std::vector<TestPlatform::KeptReplay> kept =
            record_board_derbies(GAME_DIR, choice, *find_skill(skill), 7, 1);
        EXPECT_EQ(kept.size(), 1u);
        return kept.empty() ? std::string() : kept.front().bytes;
    }

    static ScoringVerdict score(const std::string& bytes) {
        return score_board_derby(bytes, *tables_);
    }
    static ScoringVerdict score(const ReplayFile& replay) {
        return score(write_replay_file(replay));
    }

    static std::vector<ScoringTables>* tables_;
    static std::string* cleared_;
    static std::string* failed_;
    static std::string* daily_;
};

std::vector<ScoringTables>* BoardScoring::tables_ = nullptr;
std::string* BoardScoring::cleared_ = nullptr;
std::string* BoardScoring::failed_ = nullptr;
std::string* BoardScoring::daily_ = nullptr;

}  // namespace

TEST_F(BoardScoring, RecordedBoardDerbiesScoreWhatTheHeadlessRunnerPlays) {
    struct Case {
        const char* name;
        const std::string* bytes;
        const char* board;
        bool cleared;
    };
    const Case cases[] = {
        {"cleared", cleared_, "opponent/1", true},
        {"failed", failed_, "opponent/12", false},
        {"daily", daily_, "daily/2027-01-03", false},
    };
    for (const Case& c : cases) {
        ScoringVerdict verdict = score(*c.bytes);
        ASSERT_FALSE(verdict.refusal) << c.name << ": " << verdict.detail;
        ASSERT_TRUE(verdict.run) << c.name;
        ASSERT_TRUE(verdict.board) << c.name;
        EXPECT_EQ(board_name(*verdict.board), c.board) << c.name;
        RunnerResult runner = run_in_runner(*c.bytes);
        ReplayFile replay = read(*c.bytes);
        EXPECT_EQ(verdict.run->score, runner.score) << c.name;
        EXPECT_EQ(verdict.run->home_runs, runner.home_runs) << c.name;
        EXPECT_EQ(verdict.run->frames, static_cast<std::uint32_t>(runner.frames)) << c.name;
        EXPECT_EQ(verdict.run->frames, replay.frames) << c.name;
        const NormaRecord& row =
            tables_->front()
                .booted->tables.norma[static_cast<std::size_t>(verdict.board->opponent)];
        EXPECT_EQ(verdict.run->balls, row.balls - runner.balls_left) << c.name;
        EXPECT_EQ(verdict.run->cleared, runner.home_runs >= row.norma) << c.name;
        if (c.cleared) {
            EXPECT_TRUE(verdict.run->cleared) << c.name;
        }
        if (std::string_view(c.name) == "failed") {
            EXPECT_FALSE(verdict.run->cleared);
        }
    }
}

// The key assignment and the frame's input at the click are the player's: a start that differs
// only there is the board's start all the same, and plays the same derby.
TEST_F(BoardScoring, ThePlayersOwnKeysAndInputAtTheClickMayDiffer) {
    ReplayFile replay = read(*cleared_);
    replay.start.keys.p1_key[0] = 44;
    replay.start.keys.p2_button[3] = 7;
    replay.start.input.mouse_x = 601;
    replay.start.input.mouse_y = 3;
    replay.start.input.key_frames[57] = 30;
    replay.start.input.pad2_frames[0] = 2;
    ScoringVerdict verdict = score(replay);
    ASSERT_FALSE(verdict.refusal) << verdict.detail;
    EXPECT_EQ(verdict.run->score, score(*cleared_).run->score);
}

TEST_F(BoardScoring, ForgedOrForeignDerbiesAreRefusedEachWithItsReason) {
    ReplayFile cleared = read(*cleared_);
    ReplayFile daily = read(*daily_);
    std::vector<ReplayInput> frames = frames_of(cleared);
    std::string other_tables_dir;

    struct Case {
        const char* name;
        std::string bytes;
        ScoringRefusal refusal;
    };
    auto changed = [](ReplayFile replay, auto change) {
        change(replay);
        return write_replay_file(replay);
    };
    std::string flipped = *cleared_;
    flipped[flipped.size() / 2] ^= 0x04;
    std::vector<ReplayInput> short_frames(frames.begin(), frames.end() - 200);
    // The panel let go of and clicked, and the derby played on.
    std::vector<ReplayInput> longer_frames = frames;
    ReplayInput let_go = frames.back();
    let_go.buttons = 0;
    ReplayInput closing = let_go;
    closing.buttons = kMouseLeft;
    longer_frames.push_back(let_go);
    longer_frames.insert(longer_frames.end(), 100, closing);
    std::vector<ReplayInput> no_click = frames;
    no_click.front().buttons = 0;
    const NormaRecord& second =
        tables_->front().booted->tables.norma[1];  // another opponent's tile
    std::vector<ReplayInput> other_tile = frames;
    other_tile.front().mouse_x = second.select_x + 45;
    other_tile.front().mouse_y = second.select_y + 45;
    const Case cases[] = {
        {"a byte changed", flipped, ScoringRefusal::unreadable},
        {"cut bytes", cleared_->substr(0, cleared_->size() - 20), ScoringRefusal::unreadable},
        {"not a replay", "GIF89a", ScoringRefusal::unreadable},
        {"a player's own derby", changed(cleared, [](ReplayFile& r) { r.board.clear(); }),
         ScoringRefusal::not_a_board_derby},
        {"no such board", changed(cleared, [](ReplayFile& r) { r.board = "opponent/13"; }),
         ScoringRefusal::unknown_board},
        {"another version", changed(cleared, [](ReplayFile& r) { r.game_version = "0.9.0"; }),
         ScoringRefusal::other_version},
        {"other tables", changed(cleared, [](ReplayFile& r) { r.tables_digest ^= 1; }),
         ScoringRefusal::other_tables},
        {"raised levels",
         changed(cleared, [](ReplayFile& r) { r.start.progress.level[kPower] = 20; }),
         ScoringRefusal::start_levels},
        {"balls already counted",
         changed(cleared, [](ReplayFile& r) { r.start.derby.balls_left = 40; }),
         ScoringRefusal::start_counts},
        {"home runs already counted",
         changed(cleared, [](ReplayFile& r) { r.start.derby.home_runs = 9; }),
         ScoringRefusal::start_counts},
        {"a score already counted",
         changed(cleared, [](ReplayFile& r) { r.start.derby.score = 5000; }),
         ScoringRefusal::start_counts},
        {"points of its own", changed(cleared, [](ReplayFile& r) { r.start.progress.points = 1; }),
         ScoringRefusal::start_progress},
        {"a pitch under way", changed(cleared, [](ReplayFile& r) { r.start.pitch.active = 1; }),
         ScoringRefusal::start_records},
        {"another board's opponent",
         changed(cleared, [](ReplayFile& r) { r.board = "opponent/2"; }),
         ScoringRefusal::other_opponent},
        {"another day's opponent",
         changed(daily, [](ReplayFile& r) { r.board = "daily/" + date_text(kDayOtherOpponent); }),
         ScoringRefusal::other_opponent},
        {"another day's seed",
         changed(daily, [](ReplayFile& r) { r.board = "daily/" + date_text(kDaySameOpponent); }),
         ScoringRefusal::other_seed},
        {"a seed of its own", changed(daily, [](ReplayFile& r) { r.seed += 1; }),
         ScoringRefusal::other_seed},
        {"no click on the first frame", write_replay_file(with_frames(cleared, no_click)),
         ScoringRefusal::no_derby_start},
        {"another tile clicked", write_replay_file(with_frames(cleared, other_tile)),
         ScoringRefusal::no_derby_start},
        {"frames cut short", write_replay_file(with_frames(cleared, short_frames)),
         ScoringRefusal::no_result},
        {"frames after the result", write_replay_file(with_frames(cleared, longer_frames)),
         ScoringRefusal::past_result},
    };
    for (const Case& c : cases) {
        ScoringVerdict verdict = score(c.bytes);
        ASSERT_TRUE(verdict.refusal) << c.name;
        EXPECT_EQ(*verdict.refusal, c.refusal)
            << c.name << ": " << refusal_code(*verdict.refusal) << ", " << verdict.detail;
        EXPECT_FALSE(verdict.detail.empty()) << c.name;
        EXPECT_EQ(verdict.detail.find('\n'), std::string::npos) << c.name;
    }
}

// A board derby is kept as its result panel shows, to be sent while the panel is up: it ends on
// the frame that reached the result and scores that result, and one frame fewer has none.
TEST_F(BoardScoring, ADerbyEndedOnItsResultPanelScoresItsResult) {
    ReplayFile replay = read(*cleared_);
    ScoringVerdict verdict = score(replay);
    ASSERT_FALSE(verdict.refusal) << refusal_code(*verdict.refusal) << ": " << verdict.detail;
    EXPECT_EQ(verdict.run->score, replay.score);
    EXPECT_EQ(verdict.run->frames, replay.frames);
    std::vector<ReplayInput> frames = frames_of(replay);
    frames.pop_back();
    ScoringVerdict cut = score(with_frames(replay, frames));
    ASSERT_TRUE(cut.refusal);
    EXPECT_EQ(*cut.refusal, ScoringRefusal::no_result);
}

// The file's claim is never the score: a raised one is refused, and the figures are the run's.
TEST_F(BoardScoring, ARaisedClaimIsRefusedAndTheRunKeepsItsOwnScore) {
    ReplayFile replay = read(*cleared_);
    std::int32_t real = replay.score;
    const std::pair<const char*, void (*)(ReplayFile&)> claims[] = {
        {"score", [](ReplayFile& r) { r.score += 1000; }},
        {"home runs", [](ReplayFile& r) { r.home_runs += 1; }},
        {"best score", [](ReplayFile& r) { r.best_score = true; }},
    };
    for (const auto& [name, raise] : claims) {
        ReplayFile forged = replay;
        raise(forged);
        ScoringVerdict verdict = score(forged);
        ASSERT_TRUE(verdict.refusal) << name;
        EXPECT_EQ(*verdict.refusal, ScoringRefusal::claim_differs) << name;
        ASSERT_TRUE(verdict.run) << name;
        EXPECT_EQ(verdict.run->score, real) << name;
    }
}

TEST_F(BoardScoring, OtherTablesAreRefusedAndEveryHeldSetIsLookedIn) {
    TempDir dir;
    std::filesystem::copy(std::filesystem::path(GAME_DIR) / "dat", dir.path() / "dat",
                          std::filesystem::copy_options::recursive);
    std::string pitchers = dir.read("dat/csv/pitcher.csv");
    dir.write("dat/csv/pitcher.csv", pitchers + "/ a comment changes the digest\n");
    std::string error;
    std::optional<ScoringTables> other = load_scoring_tables(dir.path(), error);
    ASSERT_TRUE(other) << error;
    EXPECT_NE(other->tables_digest, tables_->front().tables_digest);
    std::vector<ScoringTables> only_other = {*other};
    ScoringVerdict verdict = score_board_derby(*cleared_, only_other);
    ASSERT_TRUE(verdict.refusal);
    EXPECT_EQ(*verdict.refusal, ScoringRefusal::other_tables);
    std::vector<ScoringTables> both = {*other, tables_->front()};
    EXPECT_FALSE(score_board_derby(*cleared_, both).refusal);
}

TEST_F(BoardScoring, AFolderWithoutGoodTablesIsNotScoredOn) {
    TempDir dir;
    std::filesystem::copy(std::filesystem::path(GAME_DIR) / "dat", dir.path() / "dat",
                          std::filesystem::copy_options::recursive);
    dir.write("dat/csv/boards.csv", "a\nb\n1,0,0,0\n2,0,0,21\n");
    std::string error;
    EXPECT_FALSE(load_scoring_tables(dir.path(), error));
    EXPECT_NE(error.find("boards.csv: row 2 is broken"), std::string::npos) << error;
    EXPECT_FALSE(load_scoring_tables(dir.path() / "nothing here", error));
    EXPECT_NE(error.find("read error"), std::string::npos) << error;
}

// Many threads on the same tables at once: each gets the verdict one thread alone gets.
TEST_F(BoardScoring, ThreadsScoreOnTheSameTablesAtOnce) {
    const std::string* files[] = {cleared_, failed_, daily_};
    std::vector<ScoringVerdict> alone;
    for (const std::string* file : files) {
        alone.push_back(score(*file));
    }
    constexpr int kThreads = 6;
    std::vector<std::vector<ScoringVerdict>> found(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t]() {
            for (const std::string* file : files) {
                found[static_cast<std::size_t>(t)].push_back(score(*file));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::vector<ScoringVerdict>& verdicts : found) {
        for (std::size_t i = 0; i < alone.size(); ++i) {
            ASSERT_TRUE(verdicts[i].run);
            EXPECT_EQ(verdicts[i].run->score, alone[i].run->score);
            EXPECT_EQ(verdicts[i].run->frames, alone[i].run->frames);
        }
    }
}

TEST(BoardScoringReasons, EveryRefusalHasACodeAndAOneLineReasonInBothLanguages) {
    for (int i = 0; i <= static_cast<int>(ScoringRefusal::claim_differs); ++i) {
        auto refusal = static_cast<ScoringRefusal>(i);
        std::string_view code = refusal_code(refusal);
        EXPECT_FALSE(code.empty()) << i;
        EXPECT_EQ(code.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), code.npos) << code;
        for (Language language : {Language::japanese, Language::english}) {
            std::string_view reason = refusal_reason(refusal, language);
            EXPECT_FALSE(reason.empty()) << code;
            EXPECT_EQ(reason.find('\n'), reason.npos) << code;
        }
        EXPECT_STRNE(refusal_reason(refusal, Language::japanese),
                     refusal_reason(refusal, Language::english))
            << code;
    }
    EXPECT_EQ(refusal_code(ScoringRefusal::other_tables), "other_tables");
}
