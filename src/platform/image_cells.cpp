/*
 * Turns a sheet and its grid into one handle per cell. load_sheet_cells opens the sheet,
 * add_sheet_cells has cut_cells work out the rectangles and passes each to the platform's add, and
 * all_cells_loaded later judges the handles.
 */
#include "platform/image_cells.h"

#include <algorithm>
#include <cstdio>

#include "platform/game_log.h"
#include "platform/platform.h"
#include "platform/platform_texts.h"

// A 100 x 64 sheet with 5 cells of 40 x 32, 3 across and 2 down, yields four rectangles: cell 2
// would end at 120, past the edge, while cells 3 and 4 start the next row and fit.
std::vector<std::optional<ScreenRect>> cut_cells(int sheet_w, int sheet_h, int count, int across,
                                                 int down, int cell_w, int cell_h) {
    std::vector<std::optional<ScreenRect>> cells(static_cast<std::size_t>(count > 0 ? count : 0));
    if (across <= 0 || down <= 0 || cell_w <= 0 || cell_h <= 0) {
        return cells;
    }
    for (int i = 0; i < count; ++i) {
        int column = i % across;
        int row = i / across;
        if (row >= down) {
            break;
        }
        // Widened before multiplying, so a huge cell size cannot overflow int and seem to fit.
        long long right = static_cast<long long>(column + 1) * cell_w;
        long long bottom = static_cast<long long>(row + 1) * cell_h;
        if (right <= sheet_w && bottom <= sheet_h) {
            cells[static_cast<std::size_t>(i)] =
                ScreenRect{column * cell_w, row * cell_h, cell_w, cell_h};
        }
    }
    return cells;
}

bool add_sheet_cells(const std::string& path, int sheet_w, int sheet_h, const CellGrid& grid,
                     int* handles, const std::function<int(const ScreenRect&)>& add,
                     Language language) {
    std::vector<std::optional<ScreenRect>> cells =
        cut_cells(sheet_w, sheet_h, grid.count, grid.across, grid.down, grid.cell_w, grid.cell_h);
    int missing = 0;
    for (int i = 0; i < grid.count; ++i) {
        const std::optional<ScreenRect>& cell = cells[static_cast<std::size_t>(i)];
        handles[i] = cell ? add(*cell) : kFailedHandle;
        missing += cell ? 0 : 1;
    }
    if (missing > 0) {
        auto number = [](int value) { return std::to_string(value); };
        say_in_game_log(
            "%s", platform_text(language, PlatformText::sheet_too_small,
                                {path, number(sheet_w), number(sheet_h), number(grid.count),
                                 number(grid.cell_w), number(grid.cell_h), number(grid.across),
                                 number(grid.down), number(missing)})
                      .c_str());
    }
    return missing == 0;
}

int load_sheet_cells(const std::string& path, const CellGrid& grid, int* handles,
                     const std::function<std::optional<ScreenRect>()>& open,
                     const std::function<int(const ScreenRect&)>& add, Language language) {
    if (handles == nullptr || grid.count <= 0) {
        return kFailedHandle;
    }
    // Filled before opening, so a sheet that fails to open leaves no handle unset.
    std::fill(handles, handles + grid.count, kFailedHandle);
    std::optional<ScreenRect> sheet = open();
    if (!sheet) {
        return kFailedHandle;
    }
    add_sheet_cells(path, sheet->w, sheet->h, grid, handles, add, language);
    // Missing cells still count as a load here; they show only in the handles.
    return 0;
}

// With no handles to look through, the result alone decides.
bool all_cells_loaded(int result, const int* handles, int count) {
    return result != kFailedHandle &&
           (handles == nullptr || count <= 0 ||
            std::find(handles, handles + count, kFailedHandle) == handles + count);
}
