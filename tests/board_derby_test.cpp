#include <gtest/gtest.h>

#include <fstream>

#include "board/board_start.h"
#include "playtest/batter.h"
#include "playtest/scratch_folder.h"
#include "progress/save_files.h"
#include "replay/derby_recorder.h"
#include "replay/replay_file.h"
#include "scoring/board_scoring.h"
#include "test_support.h"

namespace {

constexpr std::uint32_t kSeed = 11;

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

ReplayFile read(const std::string& bytes) {
    std::string error;
    std::optional<ReplayFile> replay = read_replay_file(bytes, error);
    EXPECT_TRUE(replay) << error;
    return replay.value_or(ReplayFile{});
}

}  // namespace

// A board derby plays on the board's progress and starts every derby from the board's records:
// what the player has, and what was played before in the session, never reaches it; and the
// player's files are neither read nor written.
TEST(BoardDerby, EveryDerbyStartsFromTheBoardsRecordsAndThePlayersFilesStayAsTheyWere) {
    ScratchFolder folder(SOURCE_DIR, {20, 20, 20});
    std::filesystem::path save = folder.path() / kSavePath;
    std::string saved = file_bytes(save);
    Batter batter(folder.path(), *find_skill("good"), kSeed);
    BoardTerms board = opponent_board(batter.board_levels(), 7);
    batter.open_board(board);
    batter.start();
    const Game& g = batter.game();
    EXPECT_EQ(g.progress.level.slots, board.levels.slots);
    EXPECT_EQ(g.progress.unlocked[7], 1);
    EXPECT_EQ(g.progress.unlocked[0], 0);
    EXPECT_EQ(g.progress.points, 0);

    DerbyResult first = batter.play_derby(7, DerbyAim::play_out);
    // A visit to the title and the level-up screen, and back, then the board again.
    batter.back_to_title();
    batter.buy_levels(20, 20, 20);
    batter.open_select();
    batter.play_derby(7, DerbyAim::settle_early);
    // Nothing was won on the board's progress.
    EXPECT_EQ(g.progress.points, 0);
    EXPECT_EQ(g.progress.best_score[7], 0);
    EXPECT_EQ(g.progress.unlocked[8], 0);
    EXPECT_EQ(g.progress.level.slots, board.levels.slots);

    const std::vector<TestPlatform::KeptReplay>& kept = batter.platform().kept_replays;
    ASSERT_EQ(kept.size(), 2u);
    DerbyStart expected = board_derby_start(board);
    for (const TestPlatform::KeptReplay& replay : kept) {
        ReplayFile file = read(replay.bytes);
        EXPECT_EQ(file.format, kBoardReplayFormat);
        EXPECT_EQ(file.board, "opponent/8");
        EXPECT_FALSE(replay.best_score);
        EXPECT_FALSE(file.best_score);
        EXPECT_TRUE(replay.name.starts_with("opponent-8_vs08_")) << replay.name;
        EXPECT_FALSE(start_difference(with_players_own(expected, file.start), file.start))
            << replay.name;
    }
    EXPECT_EQ(read(kept[0].bytes).score, first.score);
    // Each was sent to the board as kept, as its result showed.
    const std::vector<std::string>& sent = batter.platform().board_derbies_sent;
    ASSERT_EQ(sent.size(), kept.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i], kept[i].bytes);
    }

    EXPECT_EQ(file_bytes(save), saved);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / kKeyConfigPath));
}

// A board derby is kept and sent on the frame its result first shows; one cut short (Escape, the
// window closed) is kept as every derby is, but never sent: a board scores only a result.
TEST(BoardDerby, ADerbyIsSentAsItsResultShowsAndOneCutShortIsKeptUnsent) {
    struct Case {
        const char* name;
        std::int32_t state;
        bool ends;  // the game ends mid-derby
        std::size_t sent;
    };
    const Case cases[] = {
        {"result over the pitch view", kStateResultPitch, false, 1},
        {"result over the field", kStateResultField, false, 1},
        {"still pitching", kStatePitching, false, 0},
        {"the game ended while pitching", kStatePitching, true, 0},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        g.board.on = true;
        g.board.name = "opponent/8";
        start_recording(g, take_derby_start(g), 5);
        g.func_state = c.state;
        if (c.ends) {
            end_recording(g);
        } else {
            note_frame_end(g);
        }
        EXPECT_EQ(t.platform.kept_replays.size(), c.ends || c.sent > 0 ? 1u : 0u) << c.name;
        ASSERT_EQ(t.platform.board_derbies_sent.size(), c.sent) << c.name;
        if (c.sent > 0) {
            EXPECT_EQ(t.platform.board_derbies_sent[0], t.platform.kept_replays[0].bytes) << c.name;
        }
        // Once kept, the panel's frames record nothing more.
        note_frame_end(g);
        EXPECT_EQ(t.platform.board_derbies_sent.size(), c.sent) << c.name;
    }
}

// The daily derby is played from its day's seed, whichever machine plays it.
TEST(BoardDerby, TheDailyDerbyIsPlayedFromItsDaysSeed) {
    ScratchFolder folder(SOURCE_DIR, {0, 0, 0});
    Batter batter(folder.path(), *find_skill("perfect"), kSeed);
    BoardTerms board = daily_board(batter.board_levels(), {2027, 1, 3});
    batter.open_board(board);
    batter.start();
    batter.play_derby(board.opponent, DerbyAim::settle_early);
    ASSERT_EQ(batter.platform().kept_replays.size(), 1u);
    const TestPlatform::KeptReplay& kept = batter.platform().kept_replays[0];
    ReplayFile file = read(kept.bytes);
    EXPECT_EQ(file.seed, board.seed);
    EXPECT_EQ(file.board, "daily/2027-01-03");
    EXPECT_TRUE(kept.name.starts_with("daily-2027-01-03_vs05_")) << kept.name;
}

// A player's own derby keeps the first layout, and every layout reads back what was written.
TEST(BoardDerby, OnlyABoardDerbysReplayTakesTheBoardsLayout) {
    ReplayFile replay;
    replay.game_version = "1.0.0";
    replay.frames = 1;
    InputEncoder encoder;
    encode_input(encoder, ReplayInput{});
    finish_inputs(encoder);
    replay.input_bytes = encoder.bytes;
    std::string ordinary = write_replay_file(replay);
    EXPECT_EQ(read(ordinary).format, kReplayFormat);
    EXPECT_EQ(ordinary[4], static_cast<char>(kReplayFormat));
    EXPECT_TRUE(read(ordinary).board.empty());
    replay.board = "daily/2027-01-03";
    std::string board = write_replay_file(replay);
    EXPECT_EQ(read(board).format, kBoardReplayFormat);
    EXPECT_EQ(read(board).board, "daily/2027-01-03");
    EXPECT_EQ(board.size(), ordinary.size() + 4 + replay.board.size());
    // A board layout that names no board is not one the game writes.
    std::string nameless = ordinary.substr(0, ordinary.size() - 4);
    nameless[4] = static_cast<char>(kBoardReplayFormat);
    nameless.insert(4 + 4 + 4 + replay.game_version.size(), std::string(4, '\0'));
    std::uint32_t checksum = replay_checksum(nameless);
    for (int i = 0; i < 4; ++i) {
        nameless.push_back(static_cast<char>((checksum >> (8 * i)) & 0xff));
    }
    std::string error;
    EXPECT_FALSE(read_replay_file(nameless, error));
    EXPECT_NE(error.find("without its board"), std::string::npos) << error;
}
