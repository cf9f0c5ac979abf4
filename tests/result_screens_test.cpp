/*
 * Checks the panel shown after a derby by comparing the recorded draw calls, in order, with the
 * expected texts, positions, colours and fonts. The fixture sets up one lost derby, and each test
 * changes only the figures it is about before drawing the box again. Because the tests pick draws
 * by their index or count them from the end, a new or moved draw in the panel shifts what they
 * look at. The last tests draw the panel over the pitch and field views and compare its tail with
 * the box drawn alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "menu_fixture.h"
#include "screens/screens.h"

namespace {

const int kPanelColour = test_colour(128, 128, 255);

struct ResultFixture : ::testing::Test {
    TestGame t;
    // Bound from t, so t has to stay declared above it: members are initialised in the order they
    // are declared.
    Game& g = t.g();
    int white = 0;
    int font = 0;

    // The colour and font are read after prepare_menus has run on the game, so the expected draws
    // carry the handles the game itself holds. The best score is stored under index 3 to match the
    // opponent chosen here.
    void SetUp() override {
        prepare_menus(g);
        white = g.assets.colour[kWhite];
        font = g.assets.font_48;
        g.derby.opponent = 3;
        g.derby.norma = 5;
        g.derby.home_runs = 2;
        g.derby.score = 0;
        g.progress.best_score[3] = 2345;
        g.progress.points = 1000;
    }

    // The record is cleared first, so the result holds this panel alone and its indexes start at
    // the panel's box, even when a test draws several times.
    std::vector<std::string> draw_box() {
        t.platform.draws.clear();
        draw_result_box(g);
        return describe_all(t.platform.draws);
    }
};

TEST_F(ResultFixture, DrawsThePanelInOrder) {
    std::vector<std::string> expected = {
        box_at(20, 20, 620, 460, kPanelColour),       text_at("ノルマ　5本", 50, 100, white, font),
        text_at("ＨＲ　　2本", 50, 160, white, font), text_at("敗　北", 400, 160, white, font),
        text_at("スコア", 50, 220, white, font),
    };
    // A points line is several draws, one for each digit and one for the pt after them, which is
    // why it is appended as a list while the labels are single entries.
    append(expected, points_at(0, 300, 220, white, font));
    expected.push_back(text_at("ハイスコア", 50, 280, white, font));
    append(expected, points_at(2345, 300, 280, white, font));
    expected.push_back(text_at("ポイント", 50, 340, white, font));
    append(expected, points_at(1000, 300, 340, white, font));
    std::vector<std::string> drawn = draw_box();
    EXPECT_EQ(drawn, expected);
    // A score of 0 stands as one digit at the units place.
    EXPECT_EQ(drawn[5], text_at("0", 444, 220, white, font));
    EXPECT_EQ(drawn[6], text_at("pt", 468, 220, white, font));
}

struct VerdictCase {
    int home_runs;
    const char* verdict;
};

// The norma is 5, so 4, 5 and 6 home runs stand just below, on and just above it. Index 3 is the
// verdict, after the box, the norma and the home runs.
TEST_F(ResultFixture, MeetingTheNormaExactlyIsAClear) {
    const VerdictCase cases[] = {{4, "敗　北"}, {5, "クリア"}, {6, "クリア"}};
    for (const VerdictCase& c : cases) {
        g.derby.home_runs = c.home_runs;
        EXPECT_EQ(draw_box()[3], text_at(c.verdict, 400, 160, white, font)) << c.home_runs;
    }
}

// The line shows 999999 + 1500 = 1001499, the points and the derby's score together. That is seven
// digits and the pt, hence the last 8 draws.
TEST_F(ResultFixture, ThePointsLineShowsTheSumBeforeTheCap) {
    g.progress.points = 999999;
    g.derby.score = 1500;
    std::vector<std::string> drawn = draw_box();
    std::vector<std::string> line(drawn.end() - 8, drawn.end());
    EXPECT_EQ(line, points_at(1001499, 300, 340, white, font));
    // Digits are drawn from the units up, so index 6 is the seventh and leading one. With the
    // units at 444 and 24 pixels a digit, it lands at 444 - 6 * 24 = 300.
    EXPECT_EQ(line[6], text_at("1", 300, 340, white, font));
}

// Adding 5000 to the largest 32-bit value would overflow, so the sum stays at 2147483647: ten
// digits and the pt make the last 11 draws.
TEST_F(ResultFixture, AHandEditedPointsTotalNearTheLimitDoesNotWrap) {
    g.progress.points = std::numeric_limits<std::int32_t>::max();
    g.derby.score = 5000;
    std::vector<std::string> drawn = draw_box();
    std::vector<std::string> line(drawn.end() - 11, drawn.end());
    EXPECT_EQ(line, points_at(std::numeric_limits<std::int32_t>::max(), 300, 340, white, font));
}

// A board derby banks nothing: its panel names its board where the best score and the points
// stood, and the rank once the board has given one.
struct BoardPanelCase {
    const char* name;
    const char* board;
    // Without a value the panel has no rank line at all; a default BoardStanding already draws
    // one, saying that the score is being sent.
    std::optional<BoardStanding> standing;
    std::vector<std::string> lines;  // after the score, as (text, x, y, font) of the panel
};

// The rank's number uses the panel's large font at y 340, while the messages in its place use the
// smaller one at y 348. The line about an earlier derby appears only when the standing's last
// field is false.
TEST_F(ResultFixture, ABoardDerbysPanelNamesItsBoardAndItsRankInsteadOfPoints) {
    int font_32 = g.assets.font_32;
    int font_24 = g.assets.font_24;
    const std::string no_points =
        text_at("ボードの試合: ポイント・ハイスコアなし", 50, 424, white, font_24);
    const std::string daily = text_at("デイリー 2027-01-03", 220, 288, white, font_32);
    const std::string rank = text_at("順位", 50, 340, white, font);
    const std::string board = text_at("ボード", 50, 280, white, font);
    const BoardPanelCase cases[] = {
        {"no board named", "daily/2027-01-03", std::nullopt, {board, daily, no_points}},
        {"an opponent's board, sending",
         "opponent/8",
         BoardStanding{},
         {board, text_at("相手 8", 220, 288, white, font_32), rank,
          text_at("送信中…", 220, 348, white, font_32), no_points}},
        {"placed",
         "daily/2027-01-03",
         BoardStanding{BoardSending::placed, 3, true},
         {board, daily, rank, text_at("3位", 220, 340, white, font), no_points}},
        {"placed with an earlier derby",
         "daily/2027-01-03",
         BoardStanding{BoardSending::placed, 12, false},
         {board, daily, rank, text_at("12位", 220, 340, white, font),
          text_at("前の試合のほうが上です", 220, 392, white, font_24), no_points}},
        {"unreachable",
         "daily/2027-01-03",
         BoardStanding{BoardSending::unreachable},
         {board, daily, rank, text_at("ボードに届きません", 220, 348, white, font_32), no_points}},
        {"not sent",
         "daily/2027-01-03",
         BoardStanding{BoardSending::not_sent},
         {board, daily, rank, text_at("送っていません", 220, 348, white, font_32), no_points}},
    };
    g.derby.score = 4321;
    std::vector<std::string> score = points_at(4321, 300, 220, white, font);
    for (const BoardPanelCase& c : cases) {
        g.board.on = true;
        g.board.name = c.board;
        t.platform.standing = c.standing;
        std::vector<std::string> drawn = draw_box();
        // The panel, the norma, the home runs, the verdict, the score's label and its digits.
        std::size_t before = 5 + score.size();
        // Checked before the ranges below are cut, since iterators past the end would be
        // undefined. A score of 4321 takes five draws, so the board's lines start at index 10.
        ASSERT_GE(drawn.size(), before) << c.name;
        EXPECT_EQ(std::vector(drawn.begin() + 5, drawn.begin() + before), score) << c.name;
        EXPECT_EQ(std::vector(drawn.begin() + before, drawn.end()), c.lines) << c.name;
    }
}

// Each result view ends with the whole panel, drawn over whatever the view beneath drew.
void expect_panel_last(const std::vector<std::string>& drawn, const std::vector<std::string>& box) {
    // A failed assertion returns from this helper only, before the subtraction could step in front
    // of the first draw; the calling test goes on.
    ASSERT_GE(drawn.size(), box.size());
    std::vector<std::string> tail(drawn.end() - static_cast<std::ptrdiff_t>(box.size()),
                                  drawn.end());
    EXPECT_EQ(tail, box);
}

TEST_F(ResultFixture, OverThePitchViewStartsWithTheBackgroundAndEndsWithThePanel) {
    // The panel is drawn alone first, as the reference, and the record is then cleared so that the
    // first draw checked below belongs to the view.
    std::vector<std::string> box = draw_box();
    t.platform.draws.clear();
    draw_result_over_pitch(g, move_pitched_ball(g));
    std::vector<std::string> drawn = describe_all(t.platform.draws);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), image_at(g.assets.bg_image(), 0, 0));
    expect_panel_last(drawn, box);
}

TEST_F(ResultFixture, OverTheFieldViewEndsWithThePanel) {
    std::vector<std::string> box = draw_box();
    t.platform.draws.clear();
    draw_result_over_field(g);
    expect_panel_last(describe_all(t.platform.draws), box);
}

}  // namespace
