#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "format_text.h"
#include "menu_fixture.h"
#include "play/pitcher_tricks.h"
#include "play/truncate.h"
#include "playtest/swing_planner.h"
#include "replay/replay.h"
#include "shell/main_loop.h"

namespace {

// A whole derby against the first opponent, played headless from the title with the game's own
// tables: three home runs in a row planned by the playtest's look-ahead on copies of the game, the
// other balls let go by, the result closed and the progress file read back.

constexpr std::uint32_t kSeed = 20240611;
constexpr int kCycleFrames = 301;
constexpr int kOpponent = 0;
constexpr int kTileCentre = 45;
constexpr int kRestX = 320;
constexpr int kRestY = 330;
// The display ends on the frame its counter passes 180; a derby out of balls ends at cycle 120.
constexpr int kHomeRunShowFrames = 181;
constexpr int kCycleOutOfBalls = 120;
constexpr int kUnitsPerMetre = 12;
// The fence is nowhere nearer to home plate than at the poles.
constexpr double kShortestFenceMetres = 91;
constexpr int kNone = 0;

struct DerbyScenario : ::testing::Test {
    TestGame t;
    Game& g = t.g();
    SwingPlanner planner;
    int white = 0;

    void SetUp() override {
        std::filesystem::copy(std::filesystem::path(SOURCE_DIR) / "dat", t.dir.path() / "dat",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        t.platform.seed(kSeed);
    }

    void frame(int x, int y, int buttons) {
        t.platform.set_mouse(x, y, buttons);
        ASSERT_TRUE(run_frame(g));
    }

    void rest_until(bool (*done)(const Game&), int max_frames) {
        for (int i = 0; i < max_frames && !done(g); ++i) {
            frame(kRestX, kRestY, kNone);
        }
        ASSERT_TRUE(done(g)) << "state " << g.func_state << " cycle " << g.derby.cycle_frame;
    }

    bool drew(const std::string& line) const {
        std::vector<std::string> lines = describe_all(t.platform.draws);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    const DrawCall* find_banner() const {
        auto it =
            std::find_if(t.platform.draws.begin(), t.platform.draws.end(),
                         [&](const DrawCall& c) { return c.handle == g.assets.homerun_image(); });
        return it == t.platform.draws.end() ? nullptr : &*it;
    }

    // Title, START, then a click on the opponent's tile.
    void choose_opponent() {
        frame(0, 0, kNone);
        ASSERT_EQ(g.func_state, kStateTitle);
        ASSERT_TRUE(t.platform.console.empty()) << t.platform.console.front();
        white = g.assets.colour[kWhite];
        frame(300, 280, kMouseLeft);
        frame(300, 280, kNone);
        ASSERT_EQ(g.func_state, kStateSelect);

        const NormaRecord& row = g.tables.norma[kOpponent];
        frame(row.select_x + kTileCentre, row.select_y + kTileCentre, kMouseLeft);
        ASSERT_EQ(g.func_state, kStateDerbyReset);
        ASSERT_EQ(g.derby.opponent, kOpponent);
        EXPECT_TRUE(
            drew(centred_at(g.assets.waku3_image(), row.select_x + 45, row.select_y + 42, 0.6f)));
        EXPECT_EQ(g.derby.norma, row.norma);
        EXPECT_EQ(g.derby.balls_left, row.balls);
        frame(kRestX, kRestY, kNone);
        frame(kRestX, kRestY, kNone);
        ASSERT_EQ(g.func_state, kStatePitching);
    }

    // Waits for the next release, plans a home run on it and plays that swing.
    void hit_home_run() {
        rest_until(
            [](const Game& s) { return s.pitch.active == 1 && s.pitch.frame == kReleaseFrame; },
            kCycleFrames);
        ASSERT_EQ(g.ball.active, 1);
        std::optional<PlannedSwing> plan = planner.plan(g, t.platform.clock_ms);
        ASSERT_TRUE(plan && planner.foreseen() == SwingVerdict::home_run)
            << "no home run found on pitch type " << g.pitch.pitch_type;

        // The copies drew their random values elsewhere: the game itself must draw none from
        // the release to the display for the plan to hold.
        const std::size_t randoms_before = t.platform.random_calls.size();
        const std::size_t sounds_before = t.platform.sounds_played.size();
        for (int n = 1; n <= 2 * kCycleFrames && g.func_state != kStateHomeRunShow; ++n) {
            frame(plan->mouse_x, plan->mouse_y, n == plan->press_frame ? kMouseLeft : kNone);
        }
        ASSERT_EQ(g.func_state, kStateHomeRunShow);
        EXPECT_EQ(t.platform.random_calls.size(), randoms_before);
        EXPECT_EQ(t.platform.sounds_played.size(), sounds_before + 1);
        EXPECT_EQ(t.platform.sounds_played.back(), g.assets.hit_sound_5);
    }

    // The home-run display: nothing on its first frame, then the spinning banner with the
    // distance, until it times out into the next pitch with the streak raised.
    void watch_home_run_display(int streak_before) {
        frame(kRestX, kRestY, kNone);
        EXPECT_EQ(find_banner(), nullptr);
        frame(kRestX, kRestY, kNone);
        const DrawCall* banner = find_banner();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->x, 320);
        EXPECT_EQ(banner->y, 240);
        EXPECT_EQ(banner->scale, 1 / 12.0);
        EXPECT_EQ(banner->angle, kPi / 8);
        std::string distance = format_text("飛距離　%5.2f　ｍ", g.batted.distance_x100 / 100.0);
        EXPECT_TRUE(drew(text_at(distance, 20, 360, white, g.assets.font_64))) << distance;
        for (int shown = 2; shown < kHomeRunShowFrames; ++shown) {
            ASSERT_EQ(g.func_state, kStateHomeRunShow) << shown;
            frame(kRestX, kRestY, kNone);
        }
        EXPECT_EQ(g.func_state, kStateBetweenBalls);
        frame(kRestX, kRestY, kNone);
        EXPECT_EQ(g.func_state, kStatePitching);
        EXPECT_EQ(g.derby.streak, streak_before + 1);
    }
};

TEST_F(DerbyScenario, ThreeHomeRunsInARowClearTheFirstOpponentAndAreSaved) {
    choose_opponent();
    const int norma = g.derby.norma;
    const int balls = g.derby.balls_left;
    ASSERT_EQ(norma, 3);

    std::int32_t score_x100 = 0;
    for (int nth = 0; nth < norma; ++nth) {
        hit_home_run();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(g.derby.home_runs, nth + 1);
        EXPECT_EQ(g.derby.streak, nth);

        // The distance is measured where the ball came down, beyond the fence.
        const Ball& b = g.ball;
        EXPECT_LT(b.z, 1);
        double metres = std::sqrt(((b.y / kUnitsPerMetre) * b.y) / kUnitsPerMetre +
                                  ((b.x / kUnitsPerMetre) * b.x) / kUnitsPerMetre);
        EXPECT_EQ(g.batted.distance_x100, truncate_to_int32(metres * 100));
        EXPECT_GT(metres, kShortestFenceMetres);

        // Each home run already in the row adds a fifth of this one's distance.
        score_x100 += static_cast<std::int32_t>(g.batted.distance_x100 * (nth + 5) / 5.0);
        EXPECT_EQ(g.batted.score_x100, score_x100) << "home run " << nth + 1;
        EXPECT_EQ(g.derby.score, score_x100 / 100);
        watch_home_run_display(nth);
        ASSERT_FALSE(HasFatalFailure());
    }

    // With the norma met the pitch view offers the skip; the rest of the balls go by.
    frame(kRestX, kRestY, kNone);
    EXPECT_TRUE(
        drew(text_at(format_text("ＨＲ　　%d　本", norma), 20, 50, white, g.assets.font_32)));
    EXPECT_NE(t.platform.find_text("右クリックでスキップできます"), nullptr);
    rest_until([](const Game& s) { return s.func_state == kStateResultPitch; },
               balls * kCycleFrames);
    EXPECT_EQ(g.derby.balls_left, 0);
    EXPECT_EQ(g.derby.cycle_frame, kCycleOutOfBalls);
    EXPECT_EQ(g.derby.home_runs, norma);

    // The result panel, before the click: the old best and the points the click will credit.
    const int score = g.derby.score;
    const int font = g.assets.font_48;
    frame(kRestX, kRestY, kNone);
    std::vector<std::string> panel = {
        box_at(20, 20, 620, 460, test_colour(128, 128, 255)),
        text_at("ノルマ　3本", 50, 100, white, font),
        text_at("ＨＲ　　3本", 50, 160, white, font),
        text_at("クリア", 400, 160, white, font),
        text_at("スコア", 50, 220, white, font),
    };
    append(panel, points_at(score, 300, 220, white, font));
    panel.push_back(text_at("ハイスコア", 50, 280, white, font));
    append(panel, points_at(0, 300, 280, white, font));
    panel.push_back(text_at("ポイント", 50, 340, white, font));
    append(panel, points_at(score, 300, 340, white, font));
    std::vector<std::string> drawn = describe_all(t.platform.draws);
    ASSERT_GE(drawn.size(), panel.size());
    EXPECT_EQ(std::vector<std::string>(drawn.end() - static_cast<std::ptrdiff_t>(panel.size()),
                                       drawn.end()),
              panel);

    // The click settles the derby: best score, points and the next opponent, all on disk.
    frame(kRestX, kRestY, kMouseLeft);
    EXPECT_EQ(g.func_state, kStateSelectRelease);
    std::string saved = t.dir.read("save/save.dat");
    ASSERT_EQ(saved.size(), 200u);
    ProgressData on_disk = decode_progress(saved);
    EXPECT_EQ(on_disk.best_score[kOpponent], score);
    EXPECT_EQ(on_disk.points, score);
    EXPECT_EQ(on_disk.unlocked[kOpponent + 1], 1);

    // The derby was recorded. Played again headless from its replay, it reaches the same score,
    // points and best score, and leaves the progress file as the game left it.
    ASSERT_EQ(t.platform.kept_replays.size(), 1u);
    const TestPlatform::KeptReplay& kept = t.platform.kept_replays[0];
    EXPECT_TRUE(kept.best_score);
    EXPECT_EQ(kept.name, format_text("vs01_3hr_%d", score));
    EXPECT_LE(kept.bytes.size(), 16u * 1024u);
    std::string error;
    std::optional<ReplayFile> replay = read_replay_file(kept.bytes, error);
    ASSERT_TRUE(replay) << error;
    TestPlatform again(t.dir.path());
    auto copy = std::make_unique<Game>();
    copy->platform = &again;
    ASSERT_TRUE(run_replay_file(*replay, again, *copy, nullptr, error)) << error;
    EXPECT_EQ(copy->derby.score, score);
    EXPECT_EQ(copy->progress.points, on_disk.points);
    EXPECT_EQ(copy->progress.best_score[kOpponent], on_disk.best_score[kOpponent]);
    EXPECT_EQ(copy->func_state, kStateSelectRelease);
    EXPECT_EQ(t.dir.read("save/save.dat"), saved);

    // Back on the select screen, the opponent just opened can be chosen.
    const NormaRecord& next = g.tables.norma[kOpponent + 1];
    frame(next.select_x + kTileCentre, next.select_y + kTileCentre, kNone);
    EXPECT_EQ(g.func_state, kStateSelect);
    EXPECT_EQ(g.derby.opponent, kOpponent + 1);
}

}  // namespace
