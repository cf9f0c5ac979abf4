/*
 * Draws the title screen with the pointer at a chosen spot and compares the calls recorded by the
 * test platform with the expected ones. Each test may set the pitcher row first, then calls
 * draw_with_pointer, then reads the recorded draws. Their order matters here, because the portrait
 * is looked up by its position in the list.
 */
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "screens/screens.h"

namespace {

using TitleFixture = MenuScreenFixture<draw_title_screen>;

TEST_F(TitleFixture, DrawsEveryElementInOrder) {
    // Row 7 comes back as pitcher_cells[7][0]. The pointer at (600, 20) is over neither entry, so
    // both stay grey.
    g.title_pitcher = 7;
    draw_with_pointer(600, 20);
    const AssetSet& a = g.assets;
    std::vector<std::string> expected = {
        image_at(a.title_image(), 0, 0),
        centred_at(a.pitcher_cells[7][0], 500, 230, 4),
        text_at("☆もるたんの", 20, 20, white, a.font_40),
        text_at("バンガ", 80, 70, white, a.font_64),
        text_at("ロッタ！", 280, 140, white, a.font_64),
        text_at("START", 270, 260, grey, a.font_32),
        text_at("LEVEL UP", 270, 300, grey, a.font_32),
    };
    EXPECT_EQ(describe_all(t.platform.draws), expected);
}

struct HoverCase {
    int x;
    int y;
    bool start_lit;
    bool level_up_lit;
};

TEST_F(TitleFixture, EntriesLightOnlyStrictlyInsideTheirRectangles) {
    // START lights at (241, 261) and LEVEL UP at (399, 339), while points on x 240 or 400, or on y
    // 260, 300 or 340, light nothing. The two entries share the edge y 300, so a pointer there
    // picks neither.
    const HoverCase cases[] = {
        {300, 280, true, false},  {300, 320, false, true},  {241, 261, true, false},
        {399, 339, false, true},  {300, 300, false, false}, {300, 260, false, false},
        {300, 340, false, false}, {240, 280, false, false}, {400, 280, false, false},
        {240, 320, false, false}, {400, 320, false, false}, {500, 230, false, false},
        {-5, -5, false, false},
    };
    for (const HoverCase& c : cases) {
        draw_with_pointer(c.x, c.y);
        const DrawCall* start = t.platform.find_text("START");
        const DrawCall* level_up = t.platform.find_text("LEVEL UP");
        // A missing entry ends the test here, before the pointers are followed below.
        ASSERT_NE(start, nullptr);
        ASSERT_NE(level_up, nullptr);
        EXPECT_EQ(start->colour, c.start_lit ? white : grey) << c.x << "," << c.y;
        EXPECT_EQ(level_up->colour, c.level_up_lit ? white : grey) << c.x << "," << c.y;
    }
}

TEST_F(TitleFixture, PitcherRowWithoutPicturesDrawsAnEmptyPortrait) {
    // An unusable row keeps its draw call with a failed handle, so the list still holds seven.
    for (int row : {-1, kPitcherSets, 39}) {
        g.title_pitcher = row;
        draw_with_pointer(0, 0);
        ASSERT_EQ(t.platform.draws.size(), 7u);
        EXPECT_EQ(t.platform.draws[1].kind, DrawKind::image_centred);
        EXPECT_EQ(t.platform.draws[1].handle, kFailedHandle) << row;
    }
}

}  // namespace
