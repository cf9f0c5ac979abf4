// The whole game played headless by the playtest batter, with the shipped tables: from the title
// through derbies, results and a restart, and a long soak over every opponent.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "play/pitcher_tricks.h"
#include "playtest/balance.h"
#include "playtest/batter.h"
#include "playtest/scratch_folder.h"
#include "progress/save_files.h"
#include "shell/main_loop.h"
#include "test_support.h"

#ifndef SOAK_DERBIES
#define SOAK_DERBIES 300
#endif

namespace {

constexpr std::uint32_t kSeed = 20240611;
constexpr std::array<int, 3> kNoLevels = {0, 0, 0};
constexpr std::array<std::int32_t, kOpponents> kOpenAtStart = {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
// Every home run clears a fence that stands 91 m out at the poles, and none flies 200 m.
constexpr double kShortestFenceMetres = 91;
constexpr double kLongestHomeRunMetres = 200;

Skill skill(const char* name) {
    std::optional<Skill> found = find_skill(name);
    EXPECT_TRUE(found) << name;
    return found.value_or(Skill{});
}

std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The progress file as a fresh game reads it at start.
ProgressData load_as_at_start(const std::filesystem::path& folder, std::vector<std::string>& said) {
    TestPlatform platform(folder);
    auto g = std::make_unique<Game>();
    g->platform = &platform;
    load_saved_state(*g);
    said = platform.console;
    return g->progress;
}

// What the game counted and what the batter saw agree ball by ball.
void expect_consistent(const DerbyResult& r) {
    EXPECT_EQ(r.won, r.home_runs >= r.norma);
    EXPECT_EQ(r.contacts.home_run, r.home_runs);
    EXPECT_EQ(r.home_run_metres.size(), static_cast<std::size_t>(r.home_runs));
    for (double metres : r.home_run_metres) {
        EXPECT_GT(metres, kShortestFenceMetres);
        EXPECT_LT(metres, kLongestHomeRunMetres);
    }
    EXPECT_EQ(r.home_runs == 0, r.score == 0);
}

TEST(PlaytestEndToEnd, GoodBatterPlaysTheOpenOpponentsAndTheProgressSurvivesARestart) {
    ScratchFolder folder(SOURCE_DIR, kNoLevels);
    const std::filesystem::path save = folder.path() / kSavePath;
    std::map<int, int> best;
    int points = 0;
    std::set<int> won;
    {
        Batter batter(folder.path(), skill("good"), kSeed);
        batter.start();
        EXPECT_EQ(batter.game().progress.unlocked[0], 1);
        batter.open_select();
        for (int opponent : {0, 3, 5}) {
            SCOPED_TRACE("opponent " + std::to_string(opponent));
            DerbyResult r = batter.play_derby(opponent, DerbyAim::play_out);
            expect_consistent(r);
            best[opponent] = r.score;
            points += r.score;
            if (r.won) {
                won.insert(opponent);
            }
            const ProgressData& p = batter.game().progress;
            EXPECT_EQ(p.best_score[static_cast<std::size_t>(opponent)], r.score);
            EXPECT_EQ(p.points, points);
            EXPECT_EQ(p.unlocked[static_cast<std::size_t>(opponent + 1)], r.won ? 1 : 0);
            // Closing the result saved it: the file holds what the game holds.
            EXPECT_EQ(read_bytes(save), encode_progress(p));
        }
        batter.back_to_title();
    }
    ASSERT_FALSE(won.empty()) << "a good batter beats at least the first opponent";

    // The file keeps the unlocks won; a new start reads everything else back as it was and opens
    // only the start set, as the game intends.
    ProgressData in_file = decode_progress(read_bytes(save));
    for (int opponent : won) {
        EXPECT_EQ(in_file.unlocked[static_cast<std::size_t>(opponent + 1)], 1);
    }
    Batter restarted(folder.path(), skill("good"), kSeed + 1);
    restarted.start();
    const ProgressData& after = restarted.game().progress;
    EXPECT_EQ(after.points, points);
    for (const auto& [opponent, score] : best) {
        EXPECT_EQ(after.best_score[static_cast<std::size_t>(opponent)], score);
    }
    for (int i = 0; i < kOpponents; ++i) {
        EXPECT_EQ(after.unlocked[static_cast<std::size_t>(i)],
                  kOpenAtStart[static_cast<std::size_t>(i)])
            << "opponent " << i;
    }
    EXPECT_EQ(after.level[kPower], 0);

    // And play goes on from there: one more derby adds to the points read back.
    restarted.open_select();
    DerbyResult again = restarted.play_derby(0, DerbyAim::play_out);
    expect_consistent(again);
    EXPECT_EQ(restarted.game().progress.points, points + again.score);
    EXPECT_EQ(restarted.game().progress.best_score[0], std::max(best[0], again.score));
}

// Derbies (300, or 1,000 under the sanitizers) over all twelve opponents, opened one by one by
// winning, with levels bought on the way. Every frame the batter checks that the state has a
// handler and that the game printed nothing; after every derby the progress file must load and hold
// what the game holds.
TEST(PlaytestSoak, DerbiesOverEveryOpponent) {
    constexpr int kDerbies = SOAK_DERBIES;
    constexpr int kShopEvery = 10;
    ScratchFolder folder(SOURCE_DIR, kNoLevels);
    const std::filesystem::path save = folder.path() / kSavePath;
    Batter batter(folder.path(), skill("good"), kSeed);
    std::set<int> played;
    try {
        batter.start();
        batter.open_select();
        for (int n = 0; n < kDerbies; ++n) {
            const ProgressData& p = batter.game().progress;
            // Take turns over the open opponents; where the turn falls on a locked one, play the
            // last open one, whose win opens the next.
            int opponent = n % kOpponents;
            while (p.unlocked[static_cast<std::size_t>(opponent)] != 1) {
                --opponent;
            }
            // Every other derby ends as soon as its verdict is sure: skip and give-up.
            DerbyAim aim = n % 2 == 0 ? DerbyAim::play_out : DerbyAim::settle_early;
            DerbyResult r = batter.play_derby(opponent, aim);
            played.insert(opponent);
            EXPECT_EQ(r.won, r.home_runs >= r.norma);

            std::string bytes = read_bytes(save);
            ASSERT_EQ(bytes.size(), sizeof(ProgressData)) << "after derby " << n;
            EXPECT_EQ(bytes, encode_progress(p)) << "after derby " << n;
            std::vector<std::string> said;
            ProgressData loaded = load_as_at_start(folder.path(), said);
            EXPECT_TRUE(said.empty()) << said.front();
            EXPECT_EQ(loaded.points, p.points);
            EXPECT_EQ(loaded.best_score, p.best_score);

            if (n % kShopEvery == kShopEvery - 1) {
                batter.back_to_title();
                batter.buy_levels(kMaxLevel, kMaxLevel, kMaxLevel);
                batter.open_select();
            }
        }
    } catch (const PlaytestError& error) {
        FAIL() << error.what() << " after " << batter.frames_played() << " frames";
    }
    EXPECT_EQ(played.size(), static_cast<std::size_t>(kOpponents));
    EXPECT_GT(batter.game().progress.level[kContact], 0) << "points were won and spent";
}

TEST(PlaytestReport, CsvHasTheReportHeaderAndOneRowPerOpponent) {
    BalanceOptions options;
    options.game_dir = SOURCE_DIR;
    options.opponents = {0, 1};
    options.skill = skill("perfect");
    options.derbies = 2;
    BalanceRun run = run_balance(options);
    ASSERT_EQ(run.reports.size(), 2u);
    for (const OpponentReport& r : run.reports) {
        EXPECT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.derbies, 2);
        EXPECT_NEAR(r.share(r.contacts.foul) + r.share(r.contacts.fence) +
                        r.share(r.contacts.field) + r.share(r.contacts.home_run),
                    1.0, 1e-9);
    }
    // Opponent 1 is closed at start: the batter opened it by beating opponent 0 first.
    EXPECT_EQ(run.reports[0].opening_derbies, 0);
    EXPECT_GE(run.reports[1].opening_derbies, 1);
    EXPECT_GT(run.frames_played, 0);
    EXPECT_GT(run.frames_looked_ahead, 0);

    std::ostringstream csv;
    write_csv(csv, run.reports);
    std::istringstream lines(csv.str());
    std::string header;
    std::getline(lines, header);
    EXPECT_EQ(header,
              "opponent,derbies,won_share,mean_home_runs,norma,mean_hr_distance_m,"
              "max_hr_distance_m,foul_share,fence_share,field_share,hr_share");
    std::string row;
    std::getline(lines, row);
    const OpponentReport& first = run.reports[0];
    EXPECT_EQ(row.substr(0, 4), "0,2,");
    EXPECT_NE(row.find("," + std::to_string(first.norma) + ","), std::string::npos) << row;
    std::getline(lines, row);
    EXPECT_EQ(row.substr(0, 4), "1,2,");
    EXPECT_FALSE(std::getline(lines, row));
}

TEST(PlaytestReport, AFolderWithoutTablesIsReportedNotPlayed) {
    TempDir empty;
    EXPECT_THROW(ScratchFolder(empty.path() / "nowhere", kNoLevels), PlaytestError);

    BalanceOptions options;
    options.game_dir = empty.path() / "nowhere";
    options.opponents = {0};
    options.skill = skill("good");
    options.derbies = 1;
    BalanceRun run = run_balance(options);
    ASSERT_EQ(run.reports.size(), 1u);
    EXPECT_NE(run.reports[0].error.find("dat/csv not found"), std::string::npos)
        << run.reports[0].error;
    EXPECT_EQ(run.reports[0].derbies, 0);
}

TEST(PlaytestBatter, ALockedOpponentCannotBeChosen) {
    ScratchFolder folder(SOURCE_DIR, kNoLevels);
    Batter batter(folder.path(), skill("good"), kSeed);
    batter.start();
    batter.open_select();
    EXPECT_THROW(batter.play_derby(1, DerbyAim::play_out), PlaytestError);
    EXPECT_THROW(batter.play_derby(kOpponents, DerbyAim::play_out), PlaytestError);
    EXPECT_EQ(batter.game().func_state, kStateSelect);
}

// By touch the batter presses the left button only by lifting its finger; it still beats the
// first opponent, and skips and gives up with the right button as a second finger would.
TEST(PlaytestBatter, ByTouchTheBatterSwingsByLiftingAFinger) {
    ScratchFolder folder(SOURCE_DIR, kNoLevels);
    Batter batter(folder.path(), skill("good"), kSeed);
    batter.set_hand(Hand::touch);
    int lifts_while_batting = 0;
    batter.set_frame_listener([&](const FrameInput& input, std::span<const int>) {
        if (batter.platform().aims_bat && (input.buttons & kMouseLeft) != 0) {
            ++lifts_while_batting;
        }
    });
    batter.start();
    batter.open_select();
    DerbyResult played = batter.play_derby(0, DerbyAim::play_out);
    expect_consistent(played);
    EXPECT_TRUE(played.won);
    EXPECT_GE(lifts_while_batting, played.contacts.total());
    DerbyResult settled = batter.play_derby(0, DerbyAim::settle_early);
    EXPECT_TRUE(settled.won);
    EXPECT_EQ(batter.game().func_state, kStateSelect);
}

// The planner plays copies only: the game and its platform are as they were, and the plan it
// gives does in the game what the copies foresaw.
TEST(PlaytestPlanner, PlansAHomeRunWithoutTouchingTheGame) {
    TempDir dir;
    std::filesystem::copy(std::filesystem::path(SOURCE_DIR) / "dat", dir.path() / "dat",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    TestPlatform platform(dir.path());
    platform.seed(kSeed);
    auto game = std::make_unique<Game>();
    Game& g = *game;
    g.platform = &platform;
    auto frame = [&](int x, int y, int buttons) {
        platform.set_mouse(x, y, buttons);
        ASSERT_TRUE(run_frame(g));
    };
    frame(0, 0, 0);
    frame(320, 280, kMouseLeft);
    frame(320, 280, 0);
    const NormaRecord& first = g.tables.norma[0];
    frame(first.select_x + 45, first.select_y + 45, kMouseLeft);
    for (int i = 0; i < 1000 && !(g.pitch.active == 1 && g.pitch.frame == kReleaseFrame); ++i) {
        frame(315, 330, 0);
    }
    ASSERT_EQ(g.ball.active, 1);

    const std::size_t randoms = platform.random_calls.size();
    const std::size_t draws = platform.draws.size();
    const int clock = platform.clock_ms;
    const double ball_y = g.ball.y;
    SwingPlanner planner;
    std::optional<PlannedSwing> plan = planner.plan(g, platform.clock_ms);
    ASSERT_TRUE(plan);
    EXPECT_GT(planner.frames_simulated(), 0);
    EXPECT_EQ(platform.random_calls.size(), randoms);
    EXPECT_EQ(platform.draws.size(), draws);
    EXPECT_TRUE(platform.sounds_played.empty());
    EXPECT_EQ(platform.clock_ms, clock);
    EXPECT_EQ(g.pitch.frame, kReleaseFrame);
    EXPECT_EQ(g.ball.y, ball_y);
    EXPECT_EQ(g.func_state, kStatePitching);

    for (int n = 1; n < 400 && g.func_state != kStateHomeRunShow; ++n) {
        frame(plan->mouse_x, plan->mouse_y, n == plan->press_frame ? kMouseLeft : 0);
    }
    EXPECT_EQ(g.func_state, kStateHomeRunShow);
    EXPECT_EQ(g.derby.home_runs, 1);
}

TEST(PlaytestBatter, LevelsFromTheProgressFileAreTheGamesAtStart) {
    ScratchFolder folder(SOURCE_DIR, {6, 5, 4});
    Batter batter(folder.path(), skill("good"), kSeed);
    batter.start();
    const ProgressData& p = batter.game().progress;
    EXPECT_EQ(p.level[kPower], 6);
    EXPECT_EQ(p.level[kContact], 5);
    EXPECT_EQ(p.level[kSpeed], 4);
    EXPECT_EQ(p.points, 0);
}

}  // namespace
