#pragma once

#include <optional>
#include <vector>

#include "platform/sdl/screen_fit.h"

// The rectangles of `count` equal cells of a sheet, left to right then top to bottom. A cell
// past the grid, or one that reaches beyond the sheet, has no rectangle and gets a failed handle.
std::vector<std::optional<ScreenRect>> cut_cells(int sheet_w, int sheet_h, int count, int across,
                                                 int down, int cell_w, int cell_h);
