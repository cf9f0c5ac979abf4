#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/language.h"
#include "platform/screen_fit.h"

// The rectangles of `count` equal cells of a sheet, left to right then top to bottom. A cell
// past the grid, or one that reaches beyond the sheet, has no rectangle and gets a failed handle.
std::vector<std::optional<ScreenRect>> cut_cells(int sheet_w, int sheet_h, int count, int across,
                                                 int down, int cell_w, int cell_h);

struct CellGrid {
    int count = 0;
    int across = 0;
    int down = 0;
    int cell_w = 0;
    int cell_h = 0;
};

// Fills handles[0..grid.count) with add(cell) for each cell the sheet holds and kFailedHandle for
// the others, and says on stderr, in `language`, how many were left empty. Answers whether every
// cell was made.
bool add_sheet_cells(const std::string& path, int sheet_w, int sheet_h, const CellGrid& grid,
                     int* handles, const std::function<int(const ScreenRect&)>& add,
                     Language language);

// The whole of a platform's load of a sheet's cells: open() looks the sheet up and answers its
// size, or nothing when it cannot be loaded; then add_sheet_cells. Answers 0, or kFailedHandle
// with every handle failed (none for no handles).
int load_sheet_cells(const std::string& path, const CellGrid& grid, int* handles,
                     const std::function<std::optional<ScreenRect>()>& open,
                     const std::function<int(const ScreenRect&)>& add, Language language);

// Every handle of a load made: a sheet too small for its grid loads, but leaves some cells
// empty, which the player is told of as of a broken file.
bool all_cells_loaded(int result, const int* handles, int count);
