/*
 * Drives the whole game through its menus one frame at a time: each step sets the test platform's
 * pointer and buttons, runs one real frame, and then checks the game's state, its progress and the
 * save file. The fixture writes small tables to a temporary folder and runs one frame, so each
 * test begins on the title screen. Buttons stay as the last step left them in the game's latch and
 * release states, so the order of presses and releases within a test matters. Tests of the result
 * screens skip the play before them by writing the derby and state fields directly. The expected
 * numbers follow from the generated opponent table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "input/mouse.h"
#include "menu_fixture.h"
#include "platform/finger.h"
#include "play/swing.h"
#include "shell/game_flow.h"
#include "shell/main_loop.h"

namespace {

constexpr int kNone = 0;

// Tiles four a row; opponent i needs i + 1 home runs from 10 + i balls and is pitcher row i.
int tile_x(int i) {
    // The remainder gives the column and the quotient the row: opponent 5 stands at x = 40 + 150 *
    // 1 = 190 and y = 50 + 120 * 1 = 170. Tests click 45 pixels in from this corner.
    return 40 + 150 * (i % 4);
}
int tile_y(int i) {
    return 50 + 120 * (i / 4);
}

// Must run before the first frame, which loads these files. A row that the loader complained about
// would leave text on the console, and SetUp checks that there is none.
void write_tables(const TempDir& dir) {
    std::string norma = "balls,norma,pitcher,x,y\n/ one opponent a line\n";
    for (int i = 0; i < kOpponents; ++i) {
        // Balls, norma and pitcher differ from row to row, so a test can tell which row was read.
        // Opponent 3 gives "13,4,3,190,50" with its column at 490 instead of 190, since 40 + 150 *
        // 3 = 490.
        norma += std::to_string(10 + i) + "," + std::to_string(i + 1) + "," + std::to_string(i) +
                 "," + std::to_string(tile_x(i)) + "," + std::to_string(tile_y(i)) + "\n";
    }
    dir.write("dat/csv/norma.csv", norma);
    // One row of zeros each: the menus read none of these tables.
    dir.write("dat/csv/henkakyuu.csv", "header\nheader\nnone,0,0,0,0,0,0,0\n");
    // The name is followed by 15 empty fields here and by 23 in the batter table.
    dir.write("dat/csv/pitcher.csv", "header\nheader\nnone" + std::string(15, ',') + "\n");
    dir.write("dat/csv/batter.csv", "header\nheader\nnone" + std::string(23, ',') + "\n");
}

// Keeps a reference to the game inside its own TestGame, so `t` has to be declared before `g`.
struct MenuFlow : ::testing::Test {
    TestGame t;
    Game& g = t.g();

    void SetUp() override {
        write_tables(t.dir);
        // The first frame does the start-up work and ends on the title. The pointer rests at the
        // corner with no button down, so it chooses nothing.
        frame(0, 0, kNone);
        ASSERT_EQ(g.func_state, kStateTitle);
        ASSERT_TRUE(t.platform.console.empty());
    }

    void frame(int x, int y, int buttons) {
        t.platform.set_mouse(x, y, buttons);
        // A failed ASSERT here leaves only this helper, not the test that called it. The caller's
        // next checks still run.
        ASSERT_TRUE(run_frame(g));
    }

    // Title to the select screen, with the button let go.
    void open_select() {
        // Needs the title on screen. The press alone leads to the release-waiting state, and the
        // second frame, without the button, lets the select screen begin.
        frame(300, 280, kMouseLeft);
        frame(300, 280, kNone);
        ASSERT_EQ(g.func_state, kStateSelect);
    }

    // Needs the title on screen, and unlike open_select it leaves the button held. The purchase
    // test depends on that, so adding a release here would change what it covers.
    void open_level_up() {
        frame(300, 320, kMouseLeft);
        ASSERT_EQ(g.func_state, kStateLevelUp);
    }

    // Reads the file afresh on each call, so a comparison sees what is on disk now and not what
    // the game holds in memory.
    std::string saved() const { return t.dir.read("save/save.dat"); }
};

// The pictures each frame drew since the last call.
std::set<int> pictures_drawn(TestPlatform& platform) {
    // A set drops repeated handles and keeps them sorted, which the subset test below needs. Text
    // and boxes are passed over. Clearing the draws at the end makes the next call start from
    // here.
    std::set<int> drawn;
    for (const DrawCall& call : platform.draws) {
        if (call.kind == DrawKind::image || call.kind == DrawKind::image_centred) {
            drawn.insert(call.handle);
        }
    }
    platform.draws.clear();
    return drawn;
}

// A platform that decodes pictures ahead is told, before the title shows, every picture its
// first frame draws (to be ready for that frame), then the opponent screen's.
TEST_F(MenuFlow, TheScreensNameThePicturesTheyDrawBeforeTheyShow) {
    const std::vector<PictureNeeds>& needs = t.platform.picture_needs;
    // The checks below index the first three entries, so a shorter list has to end the test here.
    ASSERT_GE(needs.size(), 3u);
    EXPECT_EQ(needs[0].need, PictureNeed::next_frame);
    EXPECT_EQ(needs[1].need, PictureNeed::soon);
    EXPECT_EQ(needs[2].need, PictureNeed::soon);
    // Joins the lists from the first up to and including `upto`, because a picture named earlier
    // need not be named again.
    auto named = [&](std::size_t upto) {
        std::set<int> handles;
        for (std::size_t i = 0; i <= upto; ++i) {
            handles.insert(needs[i].handles.begin(), needs[i].handles.end());
        }
        return handles;
    };
    // std::includes works only on sorted ranges, and std::set provides them.
    auto within = [](const std::set<int>& drawn, const std::set<int>& names) {
        return std::includes(names.begin(), names.end(), drawn.begin(), drawn.end());
    };
    // Drops what the start-up frame drew, so the next set holds the pictures of one title frame.
    t.platform.draws.clear();
    frame(0, 0, kNone);
    std::set<int> title = pictures_drawn(t.platform);
    EXPECT_EQ(title.size(), 2u);
    EXPECT_TRUE(within(title, named(0)));
    open_select();
    std::set<int> select = pictures_drawn(t.platform);
    EXPECT_GE(select.size(), 3u);
    // The opponent screen has to draw something outside the title's list, or the next check would
    // pass without the second list counting at all.
    EXPECT_FALSE(within(select, named(0)));
    EXPECT_TRUE(within(select, named(1)));
}

TEST_F(MenuFlow, APointOnTheLineBetweenTheEntriesTakesNeither) {
    // START is chosen at y = 280 and LEVEL UP at y = 320, and this point lies midway between them.
    frame(300, 300, kMouseLeft);
    EXPECT_EQ(g.func_state, kStateTitle);
    frame(300, 280, kMouseLeft);
    EXPECT_EQ(g.func_state, kStateSelectRelease);
    EXPECT_EQ(t.platform.find_text("START")->colour, g.assets.colour[kWhite]);
}

TEST_F(MenuFlow, TheSelectScreenWaitsForTheStartClickToBeLetGo) {
    frame(300, 280, kMouseLeft);
    // Opponent 0 is open from the start, so only the held button keeps this tile from being
    // chosen. Letting go over it opens the screen but still chooses nothing.
    frame(tile_x(0) + 45, tile_y(0) + 45, kMouseLeft);
    EXPECT_EQ(g.func_state, kStateSelectRelease);
    EXPECT_EQ(g.derby.opponent, 0);
    frame(tile_x(0) + 45, tile_y(0) + 45, kNone);
    EXPECT_EQ(g.func_state, kStateSelect);
}

TEST_F(MenuFlow, ALockedOpponentCannotBeChosen) {
    open_select();
    // Only opponents 0, 3 and 5 are open after start-up, so tile 1 is locked. The -1 below means
    // that no opponent is chosen.
    frame(tile_x(1) + 45, tile_y(1) + 45, kMouseLeft);
    EXPECT_EQ(g.func_state, kStateSelect);
    EXPECT_EQ(g.derby.opponent, -1);
}

TEST_F(MenuFlow, ClickingAnOpenOpponentSetsUpItsDerby) {
    open_select();
    // Leftovers of an earlier derby, all nonzero, so the zeros expected below show that the choice
    // cleared them.
    g.derby.home_runs = 4;
    g.derby.streak = 2;
    g.derby.score = 900;
    g.batted.score_x100 = 77;
    frame(tile_x(3) + 45, tile_y(3) + 45, kMouseLeft);
    EXPECT_EQ(g.func_state, kStateDerbyReset);
    EXPECT_EQ(g.derby.opponent, 3);
    // Row 3 of the generated table asks for 3 + 1 = 4 home runs from 10 + 3 = 13 balls, against
    // pitcher row 3.
    EXPECT_EQ(g.derby.norma, 4);
    EXPECT_EQ(g.derby.balls_left, 13);
    EXPECT_EQ(g.derby.pitcher, 3);
    EXPECT_EQ(g.derby.batter, kPlayerBatter);
    EXPECT_EQ(g.derby.home_runs, 0);
    EXPECT_EQ(g.derby.streak, 0);
    EXPECT_EQ(g.derby.score, 0);
    EXPECT_EQ(g.batted.score_x100, 0);

    // The press that chose the opponent, still held through the reset and the first pitch's
    // set-up, swings on the first pitching frame.
    frame(tile_x(3) + 45, tile_y(3) + 45, kMouseLeft);
    EXPECT_EQ(g.func_state, kStateFirstPitch);
    frame(tile_x(3) + 45, tile_y(3) + 45, kMouseLeft);
    EXPECT_EQ(g.func_state, kStatePitching);
    EXPECT_EQ(g.swing.swinging, 0);
    frame(tile_x(3) + 45, tile_y(3) + 45, kMouseLeft);
    EXPECT_EQ(g.func_state, kStatePitching);
    EXPECT_EQ(g.derby.cycle_frame, 1);
    EXPECT_EQ(g.swing.swinging, 1);
    EXPECT_EQ(g.swing.frame, 5);
}

// A finger hides what it points at: while it aims the bat the pointer stands above it, but a tap
// in a menu chooses exactly what the finger touched.
TEST_F(MenuFlow, AFingerChoosesWhatItTapsAndAimsTheBatFromAboveItself) {
    t.platform.finger_offset_y = kFingerAimOffset;
    open_select();
    EXPECT_FALSE(t.platform.aims_bat);
    // Near the tile's top edge: a pointer set above the finger would be outside every tile.
    frame(tile_x(0) + 45, tile_y(0) + 5, kMouseLeft);
    EXPECT_EQ(g.func_state, kStateDerbyReset);
    EXPECT_EQ(g.derby.opponent, 0);
    EXPECT_FALSE(t.platform.aims_bat);

    const int finger_x = kAimOriginX + 20;
    const int finger_y = kAimOriginY + kFingerAimOffset + 10;
    // One frame runs the derby's reset and one the first pitch's set-up. The third is the first to
    // run as a pitching frame, and there the offset applies.
    frame(finger_x, finger_y, kNone);
    frame(finger_x, finger_y, kNone);
    ASSERT_EQ(g.func_state, kStatePitching);
    frame(finger_x, finger_y, kNone);
    EXPECT_TRUE(t.platform.aims_bat);
    EXPECT_EQ(g.input.mouse_x, finger_x);
    // The offset added to finger_y cancels out, which leaves the pointer 10 below the aim origin.
    EXPECT_EQ(g.input.mouse_y, finger_y - kFingerAimOffset);
}

TEST_F(MenuFlow, BothButtonsOnAnOpponentSetUpTheDerbyAndReturnToTheTitle) {
    open_select();
    // Both presses take effect in the same frame: the left one fills the derby from row 5, with
    // norma 6 and pitcher 5, and the right one then decides which state follows.
    frame(tile_x(5) + 45, tile_y(5) + 45, kMouseLeft | kMouseRight);
    EXPECT_EQ(g.func_state, kStateTitle);
    EXPECT_EQ(g.derby.norma, 6);
    EXPECT_EQ(g.derby.pitcher, 5);
}

TEST_F(MenuFlow, TheRightButtonLeadsBackToTheTitle) {
    open_select();
    frame(0, 0, kMouseRight);
    EXPECT_EQ(g.func_state, kStateTitle);
    // Works only if the right click really reached the title, so it also confirms the step before
    // it.
    open_level_up();
    frame(0, 0, kMouseRight);
    EXPECT_EQ(g.func_state, kStateTitle);
}

TEST_F(MenuFlow, AHeldClickBuysOnceAndMustBeLetGoBeforeTheNext) {
    g.progress.points = 5000;
    open_level_up();
    frame(300, 320, kMouseLeft);  // still held where LEVEL UP was: no button there
    EXPECT_EQ(g.progress.level[kPower], 0);

    // The title freed the latch, so the held press buys once it reaches an affordable button.
    frame(550, 125, kMouseLeft);
    EXPECT_EQ(g.progress.level[kPower], 1);
    // The first level costs 1000, which leaves 4000 of the 5000 points. The second costs 1500 and
    // leaves 2500.
    EXPECT_EQ(g.progress.points, 4000);
    frame(550, 125, kMouseLeft);
    // Sliding the held press onto another button must not buy there either: the latch belongs to
    // the press, not to the button under it.
    frame(550, 225, kMouseLeft);
    EXPECT_EQ(g.progress.level[kPower], 1);
    EXPECT_EQ(g.progress.level[kContact], 0);
    EXPECT_EQ(g.progress.points, 4000);

    // A frame without the button frees the latch, so the next press counts as a new one.
    frame(550, 125, kNone);
    frame(550, 125, kMouseLeft);
    EXPECT_EQ(g.progress.level[kPower], 2);
    EXPECT_EQ(g.progress.points, 2500);

    // Each purchase rewrites the file whole, so points and level on disk always agree.
    EXPECT_EQ(saved().size(), 200u);
    EXPECT_EQ(saved(), encode_progress(g.progress));
}

// A level and a points total to start from, and whether one click should buy. A refused click must
// leave both values as they were.
struct PurchaseCase {
    int level;
    int points;
    bool bought;
};

TEST_F(MenuFlow, OnlyPointsAboveThePriceBuyAndAFullBarNeverRaises) {
    // The price must be exceeded, not just met: at level 0 it is 1000, so 1000 points fail and
    // 1001 buy and leave 1. At level 19 it is 96000, with the same edge. Level 20 is the full bar,
    // where no amount of points helps.
    const PurchaseCase cases[] = {
        {0, 1000, false},  {0, 1001, true},     {19, 96000, false},
        {19, 96001, true}, {20, 999999, false},
    };
    open_level_up();
    for (const PurchaseCase& c : cases) {
        g.progress.level[kSpeed] = c.level;
        g.progress.points = c.points;
        // The previous case ended with the button down, so it has to be let go before the next
        // click can count.
        frame(550, 325, kNone);
        frame(550, 325, kMouseLeft);
        EXPECT_EQ(g.progress.level[kSpeed], c.bought ? c.level + 1 : c.level) << c.points;
        EXPECT_EQ(g.progress.points, c.bought ? 1 : c.points) << c.points;
    }
}

// One derby's outcome, the stored best score and points before it, and what they must be
// afterwards.
struct SettleCase {
    int opponent;
    int home_runs;
    int score;
    int best_before;
    int points_before;
    bool unlocks;
    int best_after;
    int points_after;
};

TEST_F(MenuFlow, ClosingAResultSettlesTheDerbyAndSavesIt) {
    // The second case loses, yet its 1500 still raises the best score from 1000 and adds to the
    // points. The fourth would reach 999000 + 5000 = 1004000 and is held at 999999. The last has
    // opponent 11 opening slot 12.
    const SettleCase cases[] = {
        {0, 1, 500, 1000, 200, true, 1000, 700}, {0, 0, 1500, 1000, 200, false, 1500, 1700},
        {3, 4, 800, 800, 0, true, 800, 800},     {5, 9, 5000, 0, 999000, true, 5000, 999999},
        {11, 12, 100, 0, 0, true, 100, 100},
    };
    for (FuncState state : {kStateResultPitch, kStateResultField}) {
        for (const SettleCase& c : cases) {
            auto next = static_cast<std::size_t>(c.opponent + 1);
            g.progress.unlocked[next] = 0;
            g.progress.best_score[static_cast<std::size_t>(c.opponent)] = c.best_before;
            g.progress.points = c.points_before;
            g.derby.opponent = c.opponent;
            g.derby.norma = c.opponent + 1;
            g.derby.home_runs = c.home_runs;
            g.derby.score = c.score;
            // The previous case's click left the latch set, and no release frame runs between
            // cases.
            g.input.left_latch = 0;
            g.func_state = state;
            frame(300, 240, kMouseLeft);
            EXPECT_EQ(g.func_state, kStateSelectRelease);
            EXPECT_EQ(g.progress.unlocked[next], c.unlocks ? 1 : 0) << c.opponent;
            EXPECT_EQ(g.progress.best_score[static_cast<std::size_t>(c.opponent)], c.best_after);
            EXPECT_EQ(g.progress.points, c.points_after);
            EXPECT_EQ(saved().size(), 200u);
            EXPECT_EQ(saved(), encode_progress(g.progress));
        }
    }
}

// With the norma met, a right click in the field view skips to the result over the field, which
// clears the derby like the one over the pitch view.
TEST_F(MenuFlow, ASkipFromTheFieldViewClearsTheDerbyAndOpensTheNextOpponent) {
    for (FuncState state : {kStateBallInPlay, kStateHomeRunShow}) {
        g.progress.unlocked[1] = 0;
        // Starts from an empty derby on each pass, because the first pass has already settled one.
        g.derby = DerbyRun{};
        g.derby.opponent = 0;
        g.derby.norma = 1;
        g.derby.home_runs = 1;
        g.derby.balls_left = 5;
        g.derby.score = 250;
        g.ball = Ball{.z = 40, .hit = 1};
        g.batted = BattedBall{};
        g.batted.settle_frames = -1;
        g.func_state = state;
        frame(300, 240, kMouseRight);
        EXPECT_EQ(g.func_state, kStateResultField) << state;
        // The result must stay up while no button is down; only the left press below closes it.
        frame(300, 240, kNone);
        EXPECT_EQ(g.func_state, kStateResultField) << state;
        EXPECT_NE(t.platform.find_text("クリア"), nullptr) << state;
        EXPECT_EQ(t.platform.find_text("敗　北"), nullptr) << state;
        frame(300, 240, kMouseLeft);
        EXPECT_EQ(g.func_state, kStateSelectRelease) << state;
        EXPECT_EQ(g.progress.unlocked[1], 1) << state;
        // Decodes the file as well, so an unlock held only in memory would fail.
        EXPECT_EQ(decode_progress(saved()).unlocked[1], 1) << state;
    }
}

TEST_F(MenuFlow, AResultIgnoresAPressUsedBeforeItUntilItIsLetGo) {
    g.derby = DerbyRun{};
    g.derby.norma = 1;
    g.derby.home_runs = 1;
    g.derby.score = 300;
    g.input.left_latch = 1;  // the press that ended the home-run display
    g.func_state = kStateResultField;
    frame(300, 240, kMouseLeft);
    frame(300, 240, kMouseLeft);
    EXPECT_EQ(g.func_state, kStateResultField);
    // The held press must pay nothing. After the release, one new press pays the 300 points once.
    EXPECT_EQ(g.progress.points, 0);
    frame(300, 240, kNone);
    frame(300, 240, kMouseLeft);
    EXPECT_EQ(g.func_state, kStateSelectRelease);
    EXPECT_EQ(g.progress.points, 300);
}

TEST_F(MenuFlow, ARestartOpensOnlyTheStartingOpponentsButKeepsTheRest) {
    g.progress.unlocked.fill(1);
    g.progress.best_score[4] = 4321;
    g.progress.points = 12345;
    g.progress.level[kContact] = 7;
    save_progress(g);

    // A second game on the same platform reads the save written above. Its first frame does the
    // start-up loading.
    auto restarted = std::make_unique<Game>();
    restarted->platform = &t.platform;
    ASSERT_TRUE(run_frame(*restarted));
    const ProgressData& p = restarted->progress;
    for (int i = 0; i < kOpponents; ++i) {
        EXPECT_EQ(p.unlocked[static_cast<std::size_t>(i)], i == 0 || i == 3 || i == 5 ? 1 : 0) << i;
    }
    // Slot 12, which beating opponent 11 sets, is not among those closed at start-up.
    EXPECT_EQ(p.unlocked[12], 1);
    EXPECT_EQ(p.best_score[4], 4321);
    EXPECT_EQ(p.points, 12345);
    EXPECT_EQ(p.level[kContact], 7);

    // Tile 1 was open in the save and is closed again now, so pointing at it must name no
    // opponent.
    t.platform.set_mouse(tile_x(1) + 45, tile_y(1) + 45, kNone);
    restarted->func_state = kStateSelectRelease;
    run_state(*restarted);
    EXPECT_EQ(restarted->derby.opponent, -1);
}

}  // namespace
