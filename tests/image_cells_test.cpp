/*
 * Checks how a sheet of pictures is cut into cells and how those cells become handles. cut_cells
 * gives one optional rectangle per requested cell, empty where the sheet or the grid has no room
 * for it. add_sheet_cells passes the cells that fit to a callback and marks the others with
 * kFailedHandle, which all_cells_loaded then looks for.
 */
#include "platform/image_cells.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

namespace {

TEST(ImageCells, CutLeftToRightThenTopToBottom) {
    // Like the field backgrounds: 8 cells of 640 x 480 in 4 columns and 2 rows.
    auto cells = cut_cells(2560, 960, 8, 4, 2, 640, 480);
    ASSERT_EQ(cells.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(cells[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(cells[static_cast<std::size_t>(i)]->x, (i % 4) * 640) << i;
        EXPECT_EQ(cells[static_cast<std::size_t>(i)]->y, (i / 4) * 480) << i;
        EXPECT_EQ(cells[static_cast<std::size_t>(i)]->w, 640);
        EXPECT_EQ(cells[static_cast<std::size_t>(i)]->h, 480);
    }
}

TEST(ImageCells, SheetTooSmallLeavesTheMissingCellsEmpty) {
    // One row of 6 cells of 16 x 16 in a sheet only 64 wide: cells 4 and 5 are not there.
    auto cells = cut_cells(64, 16, 6, 6, 1, 16, 16);
    ASSERT_EQ(cells.size(), 6u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(cells[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_FALSE(cells[4]);
    EXPECT_FALSE(cells[5]);

    // Too short for the second row.
    auto rows = cut_cells(300, 45, 40, 10, 4, 30, 30);
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_TRUE(rows[9]);
    EXPECT_FALSE(rows[10]);
    EXPECT_FALSE(rows[39]);
}

TEST(ImageCells, MoreCellsThanTheGridHoldsLeavesTheRestEmpty) {
    // The sheet has room for more cells of 50 x 50, so it is the 2 x 2 grid that stops at four.
    auto cells = cut_cells(200, 200, 5, 2, 2, 50, 50);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_TRUE(cells[3]);
    EXPECT_FALSE(cells[4]);
}

TEST(ImageCells, NonsenseGridsCutNothing) {
    // A count of zero or less gives an empty vector, while a grid without columns or a cell
    // without width must yield no usable cell.
    EXPECT_TRUE(cut_cells(100, 100, 0, 1, 1, 10, 10).empty());
    EXPECT_TRUE(cut_cells(100, 100, -3, 1, 1, 10, 10).empty());
    for (const auto& cell : cut_cells(100, 100, 2, 0, 1, 10, 10)) {
        EXPECT_FALSE(cell);
    }
    for (const auto& cell : cut_cells(100, 100, 2, 2, 1, 0, 10)) {
        EXPECT_FALSE(cell);
    }
}

TEST(ImageCells, EveryCellASheetHoldsIsAddedAndTheRestFail) {
    std::vector<ScreenRect> added;
    // Filled with 7 so that a slot left unwritten would not pass for a failed one.
    int handles[6] = {7, 7, 7, 7, 7, 7};
    auto add = [&](const ScreenRect& cell) {
        added.push_back(cell);
        return static_cast<int>(added.size()) + 100;
    };
    EXPECT_FALSE(add_sheet_cells("count.bmp", 64, 16, CellGrid{6, 6, 1, 16, 16}, handles, add,
                                 Language::english));
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(added[3].x, 48);
    EXPECT_EQ(handles[0], 101);
    EXPECT_EQ(handles[3], 104);
    EXPECT_EQ(handles[4], kFailedHandle);
    EXPECT_EQ(handles[5], kFailedHandle);
    EXPECT_FALSE(all_cells_loaded(0, handles, 6));

    // The list still holds the four earlier cells, so this run's handles are 105 to 110.
    EXPECT_TRUE(add_sheet_cells("count.bmp", 96, 16, CellGrid{6, 6, 1, 16, 16}, handles, add,
                                Language::english));
    EXPECT_TRUE(all_cells_loaded(0, handles, 6));
    // Good cells are not enough: a failed first argument fails the whole sheet.
    EXPECT_FALSE(all_cells_loaded(kFailedHandle, handles, 6));
}

}  // namespace
