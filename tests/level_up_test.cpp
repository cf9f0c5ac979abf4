/*
 * Tests the level-up screen: what it draws and in which order, when a raise is offered, and where
 * the pointer must be to pick one. Each test sets levels and points in g.progress, calls
 * draw_with_pointer, then reads the recorded draws and g.level_up_choice. The choice is -1 when no
 * raise is offered under the pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "menu_fixture.h"
#include "screens/screens.h"

namespace {

// The tests tell panel, button and lit box apart by colour alone, so these three must stay
// different.
const int kPanelColour = test_colour(128, 128, 255);
const int kButtonColour = test_colour(128, 128, 0);
const int kLitColour = test_colour(255, 64, 64);

// Given to the fixture as its choosing step, next to the function that draws the screen.
void choose_hovered_raise(Game& g) {
    g.level_up_choice = raise_under_pointer(g);
}

struct LevelUpFixture : MenuScreenFixture<draw_level_up_screen, choose_hovered_raise> {
    // Counts boxes by the lit colour. The expected counts of 0 or 1 hold over repeated draws only
    // because the list covers just the latest one.
    int lit_boxes() const {
        int count = 0;
        for (const DrawCall& c : t.platform.draws) {
            count += c.kind == DrawKind::box && c.colour == kLitColour ? 1 : 0;
        }
        return count;
    }

    // Finds the raise label of a row, counted from 0 at the top; seen goes up only on a matching
    // text, as && stops earlier otherwise. Returns null if there are too few labels. The pointer
    // leads into the list of draws, so do not keep it past the next draw.
    const DrawCall* raise_text(int row) const {
        int seen = 0;
        for (const DrawCall& c : t.platform.draws) {
            if (c.kind == DrawKind::text && c.text == "上げる" && seen++ == row) {
                return &c;
            }
        }
        return nullptr;
    }
};

TEST_F(LevelUpFixture, DrawsEveryElementInOrder) {
    g.progress.level[kPower] = 0;
    g.progress.level[kContact] = 3;
    g.progress.level[kSpeed] = 20;
    g.progress.points = 2000;
    // Starts from a real choice, so the -1 expected at the end shows that it was cleared.
    g.level_up_choice = 2;
    draw_with_pointer(550, 225);  // over the contact button, whose 4000 is out of reach

    const AssetSet& a = g.assets;
    int f = a.font_32;
    std::vector<std::string> expected = {
        image_at(a.bg_mono_image(), 0, 0),         box_at(20, 20, 620, 460, kPanelColour),
        box_at(500, 100, 600, 150, kButtonColour), box_at(500, 200, 600, 250, kButtonColour),
        box_at(500, 300, 600, 350, kButtonColour), text_at("パワー", 20, 80, white, f),
        text_at("ミート", 20, 180, white, f),      text_at("スピード", 20, 280, white, f),
    };
    const int levels[] = {0, 3, 20};
    // With 2000 points only the first price is within reach, so only that row's label is white.
    // The last 0 is a filler: a row at level 20 shows no price.
    const int prices[] = {1000, 4000, 0};
    for (int j = 0; j < 3; ++j) {
        int y0 = 100 * j;
        if (levels[j] < 20) {
            append(expected, points_at(prices[j], 140, 80 + y0, white, f));
        } else {
            expected.push_back(text_at("pt", 310, 80 + y0, white, f));
        }
        expected.push_back(text_at("LEVEL " + std::to_string(levels[j]), 360, 80 + y0, white, f));
        for (int i = 0; i < 20; ++i) {
            // Each row has two icons, full at 2j + 2 and empty at 2j + 3. For the middle row (j =
            // 1, level 3), pips 0 to 2 use cell 4 and the other 17 use cell 5.
            int cell = levels[j] > i ? 2 * j + 2 : 2 * j + 3;
            expected.push_back(centred_at(a.icon_cells[static_cast<std::size_t>(cell)],
                                          100 + 20 * i, 130 + y0, 1));
        }
        expected.push_back(text_at("上げる", 500, 110 + y0, j == 0 ? white : grey, f));
    }
    expected.push_back(text_at("残りポイント", 20, 360, white, f));
    append(expected, points_at(2000, 200, 360, white, f));
    expected.push_back(text_at("能力ををあげてください", 20, 420, white, f));
    expected.push_back(text_at("右クリックでタイトルへ戻ります", 20, 30, white, f));
    EXPECT_EQ(describe_all(t.platform.draws), expected);
    EXPECT_EQ(g.level_up_choice, -1);
}

struct PriceCase {
    int points;
    bool offered;
};

TEST_F(LevelUpFixture, ARaiseIsOfferedOnlyWhenThePointsExceedThePrice) {
    g.progress.level[kSpeed] = 2;  // the price of level 3 is 2500
    // Points equal to the price are not enough; there must be at least one more.
    const PriceCase cases[] = {{2499, false}, {2500, false}, {2501, true}};
    for (const PriceCase& c : cases) {
        g.progress.points = c.points;
        draw_with_pointer(550, 325);
        EXPECT_EQ(g.level_up_choice, c.offered ? kSpeed : -1) << c.points;
        EXPECT_EQ(lit_boxes(), c.offered ? 1 : 0) << c.points;
        ASSERT_NE(raise_text(2), nullptr);
        EXPECT_EQ(raise_text(2)->colour, c.offered ? white : grey) << c.points;
    }
}

TEST_F(LevelUpFixture, TheLitBoxSitsOverItsButtonAndUnderItsText) {
    g.progress.points = 1001;
    draw_with_pointer(550, 125);
    EXPECT_EQ(g.level_up_choice, kPower);
    std::vector<std::string> d = describe_all(t.platform.draws);
    // Gives the index of the first match, or the size of the list if there is none, which is why
    // lit is checked against the size before the order is compared.
    auto at = [&](const std::string& line) {
        return std::find(d.begin(), d.end(), line) - d.begin();
    };
    auto button = at(box_at(500, 100, 600, 150, kButtonColour));
    auto lit = at(box_at(500, 100, 600, 150, kLitColour));
    auto text = at(text_at("上げる", 500, 110, white, g.assets.font_32));
    ASSERT_LT(lit, static_cast<std::ptrdiff_t>(d.size()));
    EXPECT_LT(button, lit);
    EXPECT_EQ(text, lit + 1);
}

struct EdgeCase {
    int x;
    int y;
    int choice;
};

TEST_F(LevelUpFixture, AButtonLightsOnlyStrictlyInsideItsBox) {
    // Enough points for any raise on offer, so only the pointer's position decides.
    g.progress.points = 999999;
    // The edges themselves miss: x 500 and 600 and y 100 and 150 give no choice, while 501,101 and
    // 599,149, one pixel inside, do.
    const EdgeCase cases[] = {
        {500, 125, -1},       {600, 125, -1},     {550, 100, -1},     {550, 150, -1},
        {501, 101, kPower},   {599, 149, kPower}, {550, 200, -1},     {550, 250, -1},
        {550, 225, kContact}, {550, 300, -1},     {550, 349, kSpeed}, {450, 125, -1},
    };
    for (const EdgeCase& c : cases) {
        draw_with_pointer(c.x, c.y);
        EXPECT_EQ(g.level_up_choice, c.choice) << c.x << "," << c.y;
        EXPECT_EQ(lit_boxes(), c.choice == -1 ? 0 : 1) << c.x << "," << c.y;
    }
}

TEST_F(LevelUpFixture, AFullBarShowsALonePtAndIsNeverOffered) {
    g.progress.level[kPower] = 20;
    g.progress.points = 999999;
    draw_with_pointer(550, 125);
    EXPECT_EQ(g.level_up_choice, -1);
    EXPECT_EQ(lit_boxes(), 0);
    EXPECT_EQ(raise_text(0)->colour, grey);
    std::vector<std::string> row;
    for (const DrawCall& c : t.platform.draws) {
        // Takes the price area of the top row: right of its name at x 20 and left of the level
        // text at x 360.
        if (c.kind == DrawKind::text && c.y == 80 && c.x >= 100 && c.x < 360) {
            row.push_back(describe(c));
        }
    }
    EXPECT_EQ(row, std::vector<std::string>{text_at("pt", 310, 80, white, g.assets.font_32)});
    int full_pips = 0;
    for (const DrawCall& c : t.platform.draws) {
        // Only the top bar has its pips at y 130. All 20 must show the full icon, cell 2.
        if (c.kind == DrawKind::image_centred && c.y == 130) {
            EXPECT_EQ(c.handle, g.assets.icon_cells[2]);
            ++full_pips;
        }
    }
    EXPECT_EQ(full_pips, 20);
}

TEST_F(LevelUpFixture, NoPointsShowAZeroAtTheUnitsPlace) {
    g.progress.points = 0;
    draw_with_pointer(0, 0);
    std::vector<std::string> line;
    for (const DrawCall& c : t.platform.draws) {
        // Starting at x 200 leaves out the caption, which stands on the same line at x 20.
        if (c.kind == DrawKind::text && c.y == 360 && c.x >= 200) {
            line.push_back(describe(c));
        }
    }
    EXPECT_EQ(line, points_at(0, 200, 360, white, g.assets.font_32));
    EXPECT_EQ(line.front(), text_at("0", 344, 360, white, g.assets.font_32));
}

}  // namespace
