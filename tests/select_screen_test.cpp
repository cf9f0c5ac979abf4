/*
 * Checks how the opponent selection draws its grid of tiles and which tile the pointer chooses.
 * The fixture lays the table rows out on a regular grid; a test places the pointer with
 * draw_with_pointer, then reads the recorded draw calls and g.derby.opponent. Draws are found by
 * their position in the record, so the order of background, frames and faces matters. Tests of
 * locked, overlapping or out-of-range tiles change the progress or the table before drawing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "menu_fixture.h"
#include "screens/screens.h"

namespace {

constexpr float kFrameScale = 0.6f;

// Four tiles a row, three rows; opponent i is pitcher row i + 2.
int tile_x(int i) {
    // Tile 5, for one, stands at x = 40 + 150 * 1 = 190 and y = 50 + 120 * 1 = 170.
    return 40 + 150 * (i % 4);
}
int tile_y(int i) {
    return 50 + 120 * (i / 4);
}

// Keeps the answer where the tests can read it; -1 means that no open tile is under the pointer.
void choose_hovered_opponent(Game& g) {
    g.derby.opponent = opponent_under_pointer(g);
}

struct SelectFixture : MenuScreenFixture<draw_select_screen, choose_hovered_opponent> {
    void SetUp() override {
        MenuScreenFixture::SetUp();
        for (int i = 0; i < kOpponents; ++i) {
            NormaRecord& row = g.tables.norma[static_cast<std::size_t>(i)];
            row.pitcher = i + 2;
            row.select_x = tile_x(i);
            row.select_y = tile_y(i);
        }
    }

    // The frame of tile i: each tile draws its frame, then its face.
    const DrawCall& frame_of(int i) const {
        // Draw 0 is the background, so tile 3 has its frame at 7 and its face at 8.
        return t.platform.draws[static_cast<std::size_t>(1 + 2 * i)];
    }
    const DrawCall& face_of(int i) const {
        return t.platform.draws[static_cast<std::size_t>(2 + 2 * i)];
    }
};

TEST_F(SelectFixture, DrawsEveryTileInOrderWithOnlyTheStartingOpponentsShown) {
    // A choice left from before, to show that a pointer over no tile resets it to -1.
    g.derby.opponent = 7;
    draw_with_pointer(620, 470);
    const AssetSet& a = g.assets;
    int white = a.colour[kWhite];
    std::vector<std::string> expected = {image_at(a.bg_mono_image(), 0, 0)};
    for (int i = 0; i < kOpponents; ++i) {
        double sx = tile_x(i);
        double sy = tile_y(i);
        expected.push_back(centred_at(a.waku2_image(), sx + 45, sy + 42, kFrameScale));
        bool open = i == 0 || i == 3 || i == 5;
        // An open tile shows the first cell of its own pitcher, a locked one the shared hatena
        // image; the two differ in centre and scale.
        expected.push_back(open ? centred_at(a.pitcher_cells[static_cast<std::size_t>(i + 2)][0],
                                             sx + 42, sy + 40, 2)
                                : centred_at(a.hatena_image(), sx + 45, sy + 42, 3));
    }
    expected.push_back(text_at("対戦相手を選んでください", 20, 420, white, a.font_32));
    expected.push_back(text_at("右クリックでタイトルへ戻ります", 20, 0, white, a.font_32));
    EXPECT_EQ(describe_all(t.platform.draws), expected);
    EXPECT_EQ(g.derby.opponent, -1);
}

TEST_F(SelectFixture, AnOpenTileUnderThePointerLightsAndBecomesTheChoice) {
    draw_with_pointer(tile_x(3) + 45, tile_y(3) + 45);
    EXPECT_EQ(g.derby.opponent, 3);
    for (int i = 0; i < kOpponents; ++i) {
        int expected = i == 3 ? g.assets.waku3_image() : g.assets.waku2_image();
        EXPECT_EQ(frame_of(i).handle, expected) << i;
    }
}

TEST_F(SelectFixture, ALockedTileUnderThePointerStaysPlainAndIsNotChosen) {
    // Being nonzero does not open a tile: 2 and -1 leave it locked just as 0 does.
    for (int value : {0, 2, -1}) {
        g.progress.unlocked[1] = value;
        draw_with_pointer(tile_x(1) + 45, tile_y(1) + 45);
        EXPECT_EQ(g.derby.opponent, -1) << value;
        EXPECT_EQ(frame_of(1).handle, g.assets.waku2_image()) << value;
        EXPECT_EQ(face_of(1).handle, g.assets.hatena_image()) << value;
    }
}

struct EdgeCase {
    int dx;
    int dy;
    bool inside;
};

TEST_F(SelectFixture, TheHoverSquareExcludesItsEdges) {
    // Tile 0 stands at 40, 50, so the pointer is inside from 41 to 129 across and from 51 to 139
    // down.
    const EdgeCase cases[] = {
        {0, 45, false}, {90, 45, false}, {45, 0, false}, {45, 90, false},
        {1, 1, true},   {89, 89, true},  {1, 89, true},  {89, 1, true},
    };
    for (const EdgeCase& c : cases) {
        draw_with_pointer(tile_x(0) + c.dx, tile_y(0) + c.dy);
        EXPECT_EQ(g.derby.opponent, c.inside ? 0 : -1) << c.dx << "," << c.dy;
        EXPECT_EQ(frame_of(0).handle, c.inside ? g.assets.waku3_image() : g.assets.waku2_image());
    }
}

TEST_F(SelectFixture, OverlappingOpenTilesBothLightAndTheHigherIndexIsChosen) {
    // Tile 5 moves to 70, 80, so the pointer at 100, 110 is 60 into tile 0 and 30 into tile 5.
    g.tables.norma[5].select_x = tile_x(0) + 30;
    g.tables.norma[5].select_y = tile_y(0) + 30;
    draw_with_pointer(tile_x(0) + 60, tile_y(0) + 60);
    EXPECT_EQ(frame_of(0).handle, g.assets.waku3_image());
    EXPECT_EQ(frame_of(5).handle, g.assets.waku3_image());
    EXPECT_EQ(g.derby.opponent, 5);
}

TEST_F(SelectFixture, TableValuesOutOfRangeDrawNothingBrokenAndChooseNothing) {
    g.tables.norma[0].pitcher = 30;
    g.tables.norma[3].select_x = std::numeric_limits<std::int32_t>::max();
    g.tables.norma[3].select_y = std::numeric_limits<std::int32_t>::min();
    // At y = 240 these points miss tile 5, which spans 190 to 280 across, so a choice could only
    // come from the broken rows.
    for (int x : {0, 320, 639}) {
        draw_with_pointer(x, 240);
        EXPECT_EQ(g.derby.opponent, -1);
    }
    // A pitcher out of range spoils the face alone: the tile can still be chosen, and the failed
    // draw keeps its place in the record.
    draw_with_pointer(tile_x(0) + 45, tile_y(0) + 45);
    EXPECT_EQ(g.derby.opponent, 0);
    EXPECT_EQ(face_of(0).handle, kFailedHandle);
}

}  // namespace
