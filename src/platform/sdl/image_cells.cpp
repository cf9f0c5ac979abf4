/*
 * Works out where each numbered cell lies on a sheet, leaving an empty entry where there is no
 * usable rectangle, so positions in the result still match cell numbers.
 */
#include "platform/sdl/image_cells.h"

std::vector<std::optional<ScreenRect>> cut_cells(int sheet_w, int sheet_h, int count, int across,
                                                 int down, int cell_w, int cell_h) {
    std::vector<std::optional<ScreenRect>> cells(static_cast<std::size_t>(count > 0 ? count : 0));
    if (across <= 0 || down <= 0 || cell_w <= 0 || cell_h <= 0) {
        return cells;
    }
    for (int i = 0; i < count; ++i) {
        // With four cells across, cell 6 is column 2, row 1; at 32 x 32 it needs a sheet of at
        // least 96 x 64.
        int column = i % across;
        int row = i / across;
        if (row >= down) {
            break;
        }
        long long right = static_cast<long long>(column + 1) * cell_w;
        long long bottom = static_cast<long long>(row + 1) * cell_h;
        if (right <= sheet_w && bottom <= sheet_h) {
            cells[static_cast<std::size_t>(i)] =
                ScreenRect{column * cell_w, row * cell_h, cell_w, cell_h};
        }
    }
    return cells;
}
