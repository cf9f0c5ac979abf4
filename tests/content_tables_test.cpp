// The four shipped tables, read by the game's own reader: they load cleanly, every row the game
// uses is filled and in its place, and the opponents are the ones the game is built around.
// Balance (speeds, weights, norma) is left to the tables; only what would break play is checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "data/asset_catalogue.h"
#include "data/table_reader.h"
#include "play/at_bat_setup.h"
#include "play/pitcher_tricks.h"
#include "test_support.h"

namespace {

constexpr int kOpponents = 12;
constexpr int kPlayerBatter = 28;
constexpr int kLastOpponentPitcher = kPitcherMimic;
// The select screen's text lines: the back hint at the top, the prompt from row 420.
constexpr int kTilesTop = 32;
constexpr int kTilesBottom = 420;
constexpr int kTileSize = 90;
// A chooser draws a random value from 0 to 100.
constexpr int kChooserDraws = 101;

// Every pitch type some pitcher's chooser or the triple pitch can throw.
constexpr std::array<int, 17> kPlayedPitchTypes = {0,  1,  6,  11, 33, 34, 35, 69, 83,
                                                   85, 86, 87, 88, 89, 90, 91, 92};

// The three balls of the triple pitch each break like one of these rows.
constexpr std::array<int, 6> kTripleBallRows = {1, 83, 85, 86, 87, 88};

struct LoadedTables {
    TestPlatform platform{SOURCE_DIR};
    std::unique_ptr<Game> game = std::make_unique<Game>();
    LoadedTables() {
        game->platform = &platform;
        read_breaking_balls(*game);
        read_pitchers(*game);
        read_batters(*game);
        read_norma(*game);
    }
    const GameTables& tables() const { return game->tables; }
};

// "image/P_GAZOU/TORVA_P.bmp" -> "TORVA": a row's name matches the sheet drawn for it.
std::string sheet_name(const char* path) {
    std::string name = std::filesystem::path(path).stem().string();
    return name.substr(0, name.rfind('_'));
}

std::string text_of(const TextField& field) {
    return std::string(field.data());
}

bool breaks(const BreakingBallRecord& row) {
    return row.break_x != 0 || row.break_y != 0;
}

// What the pitcher's own chooser picks for every random value it can draw; the triple pitch
// adds the rows its three balls break like.
std::set<int> pitches_thrown_by(Game& g, int pitcher) {
    TestPlatform draws;
    Platform* tables_platform = g.platform;
    g.platform = &draws;
    std::vector<int> every_value(kChooserDraws);
    std::iota(every_value.begin(), every_value.end(), 0);
    draws.queue_random(every_value);
    set_up_pitcher(g, pitcher);
    std::set<int> thrown;
    for (int i = 0; i < kChooserDraws; ++i) {
        choose_pitch(g);
        thrown.insert(g.pitch.pitch_type);
    }
    g.platform = tables_platform;
    if (thrown.count(kPitchTriple) != 0) {
        thrown.insert(kTripleBallRows.begin(), kTripleBallRows.end());
    }
    return thrown;
}

TEST(ContentTables, AllFourLoadWithoutAMessage) {
    LoadedTables t;
    EXPECT_TRUE(t.platform.console.empty())
        << "the console says: " << (t.platform.console.empty() ? "" : t.platform.console[0]);
}

// A missing or extra field shifts every later field of a file; the names would then no longer
// match the sheets, and the last column of the last row would come out empty.
TEST(ContentTables, PitcherAndBatterRowsLineUpWithTheirSheets) {
    LoadedTables t;
    for (int row = 0; row < kPitcherSets; ++row) {
        const PitcherRecord& p = t.tables().pitchers[static_cast<std::size_t>(row)];
        EXPECT_EQ(text_of(p.name), sheet_name(kPitcherSheets[static_cast<std::size_t>(row)].path))
            << "pitcher row " << row;
        EXPECT_GT(p.height_ref, 0) << "pitcher row " << row;
    }
    for (int row = 0; row < kBatterSets; ++row) {
        EXPECT_EQ(text_of(t.tables().batters[static_cast<std::size_t>(row)].name),
                  sheet_name(kBatterSheets[static_cast<std::size_t>(row)].path))
            << "batter row " << row;
    }
    const BatterRecord& player = t.tables().batters[kPlayerBatter];
    EXPECT_GT(player.lift, 0);
    EXPECT_GT(player.reach, 0);
    EXPECT_GT(player.bat_speed, 0);
}

TEST(ContentTables, EveryPitchTypeInPlayIsFilled) {
    LoadedTables t;
    const auto& balls = t.tables().breaking_balls;
    for (int type : kPlayedPitchTypes) {
        EXPECT_FALSE(text_of(balls[static_cast<std::size_t>(type)].name).empty())
            << "pitch type " << type;
    }
    EXPECT_FALSE(breaks(balls[kPitchFast])) << "the fastball runs straight";
    for (int type = kPitchHiddenFirst; type <= kPitchHiddenLast; ++type) {
        EXPECT_TRUE(breaks(balls[static_cast<std::size_t>(type)])) << "pitch type " << type;
    }
    // The ball is released on frame 80: a stop before then would never be seen.
    for (int type = kPitchStopFirst; type <= kPitchStopLast; ++type) {
        EXPECT_GT(balls[static_cast<std::size_t>(type)].break_start, kReleaseFrame)
            << "pitch type " << type;
    }
}

TEST(ContentTables, OpponentsFitTheSelectScreenAndFaceTheTrickPitchers) {
    LoadedTables t;
    std::set<int> pitchers;
    for (int i = 0; i < kOpponents; ++i) {
        const NormaRecord& o = t.tables().norma[static_cast<std::size_t>(i)];
        SCOPED_TRACE("opponent " + std::to_string(i));
        EXPECT_GE(o.norma, 1);
        EXPECT_LE(o.norma, o.balls);
        EXPECT_GE(o.pitcher, 0);
        EXPECT_LT(o.pitcher, kPitcherSets) << "only pitchers 0 to 25 have a sheet to draw";
        EXPECT_TRUE(pitchers.insert(o.pitcher).second) << "pitcher " << o.pitcher << " twice";
        EXPECT_GE(o.select_x, 0);
        EXPECT_LE(o.select_x + kTileSize, 640);
        EXPECT_GE(o.select_y, kTilesTop);
        EXPECT_LE(o.select_y + kTileSize, kTilesBottom);
        for (int j = 0; j < i; ++j) {
            const NormaRecord& other = t.tables().norma[static_cast<std::size_t>(j)];
            bool apart = std::abs(o.select_x - other.select_x) >= kTileSize ||
                         std::abs(o.select_y - other.select_y) >= kTileSize;
            EXPECT_TRUE(apart) << "its tile overlaps opponent " << j << "'s";
        }
    }
    for (int trick : {kPitcherDarkener, kPitcherTripler, kPitcherTrickster, kPitcherWobbler,
                      kPitcherVanisher, kPitcherMimic, kPitcherAccelerator, kPitcherGhost}) {
        EXPECT_EQ(pitchers.count(trick), 1u) << "no opponent throws for pitcher " << trick;
    }
    EXPECT_EQ(t.tables().norma[kOpponents - 1].pitcher, kLastOpponentPitcher);
}

TEST(ContentTables, OpponentPitchersThrowRealPitchesTowardTheBatter) {
    LoadedTables t;
    const GameTables& tables = t.tables();
    // Pitcher 5 throws its list entry 2 (the first pitch column); the triple is its trick.
    EXPECT_EQ(tables.pitchers[kPitcherTripler].repertoire[0], kPitchTriple);
    // Pitcher 2 mixes the fastball with its list entry 4 (the third pitch column).
    int curve = tables.pitchers[2].repertoire[2];
    ASSERT_GE(curve, 0);
    ASSERT_LT(curve, kBreakingBallRows);
    EXPECT_TRUE(breaks(tables.breaking_balls[static_cast<std::size_t>(curve)]));

    for (int i = 0; i < kOpponents; ++i) {
        int pitcher = tables.norma[static_cast<std::size_t>(i)].pitcher;
        const PitcherRecord& p = tables.pitchers[static_cast<std::size_t>(pitcher)];
        SCOPED_TRACE("opponent " + std::to_string(i) + ", " + text_of(p.name));
        EXPECT_GT(p.release_y, 0);
        EXPECT_LT(p.release_y, 400) << "released behind the batter";
        for (int type : pitches_thrown_by(*t.game, pitcher)) {
            ASSERT_GE(type, 0);
            ASSERT_LT(type, kBreakingBallRows);
            EXPECT_FALSE(
                text_of(tables.breaking_balls[static_cast<std::size_t>(type)].name).empty())
                << "pitch type " << type << " is an empty row";
            EXPECT_GT(p.speed - tables.breaking_balls[static_cast<std::size_t>(type)].speed_drop, 0)
                << "pitch type " << type << " would never reach the plate";
        }
    }
}

}  // namespace
