/*
 * Runs the gallery from the command line and lays out its overview pictures. main starts SDL, has
 * render_sheets and then render_scenes draw everything through one shared Pictures cache, and
 * turns the count of failed saves and the list of missing pictures into the exit code. Every
 * output follows the same path: open a canvas, draw on it, and hand it to save_canvas, which also
 * frees it.
 */
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/image_sizes.h"
#include "gallery/gallery.h"

namespace {

constexpr SDL_Color kBackdrop{36, 38, 48, 255};
constexpr SDL_Color kLabel{240, 236, 210, 255};
constexpr int kPad = 10;
constexpr int kLabelRows = 18;
constexpr int kMaxWidth = 1400;

// Drops the first folder and the extension and joins the rest with underscores, so pictures from
// different folders get different names: "image/GAZOU/BG.bmp" becomes "GAZOU_BG". A path without a
// slash keeps its whole name, because npos + 1 wraps to 0.
std::string stem(const std::string& path) {
    std::string name = path.substr(path.find('/') + 1);
    std::replace(name.begin(), name.end(), '/', '_');
    return name.substr(0, name.rfind('.'));
}

// Cells magnified until they are easy to look at, each with its number above it.
void contact_sheet(Pictures& pictures, const SheetLayout& sheet, const std::filesystem::path& file,
                   int& failures) {
    // The longer side is brought up to at most 160 pixels in whole steps: a 48-pixel cell gets
    // zoom 3. A 200-pixel cell would give 0, which the clamp raises to 1.
    int zoom = std::clamp(160 / std::max(sheet.cell_w, sheet.cell_h), 1, 4);
    int slot_w = sheet.cell_w * zoom + kPad;
    int slot_h = sheet.cell_h * zoom + kPad + kLabelRows;
    // As many slots as fit the width, but no more than there are cells. The sheet must list at
    // least one cell, or the clamp's bounds would cross.
    int columns = std::clamp((kMaxWidth - kPad) / slot_w, 1, sheet.cells);
    // Rounds up so a part-filled last row still gets its space: 10 cells in 4 columns need 13 / 4
    // = 3 rows.
    int rows = (sheet.cells + columns - 1) / columns;
    Canvas2d canvas = open_canvas(kPad + columns * slot_w, 30 + rows * slot_h, kBackdrop);
    label(canvas, kPad, 8, sheet.path, 2, kLabel);
    for (int i = 0; i < sheet.cells; ++i) {
        int x = kPad + (i % columns) * slot_w;
        int y = 30 + (i / columns) * slot_h;
        label(canvas, x, y, std::to_string(i), 2, kLabel);
        SDL_Rect box{x, y + kLabelRows, sheet.cell_w * zoom, sheet.cell_h * zoom};
        // The pattern goes under the cell so that its transparent parts can be told from drawn
        // ones.
        checkerboard(canvas, box);
        draw_centred(canvas, pictures, sheet.path, &sheet, i, box.x + box.w / 2.0,
                     box.y + box.h / 2.0, zoom, 0);
    }
    failures += save_canvas(canvas, file) ? 0 : 1;
}

// Every picture loaded whole that is not a full screen, on one sheet, numbered in list order.
void singles_sheet(Pictures& pictures, const std::filesystem::path& file, int& failures) {
    constexpr int kWidth = 1400;
    int x = kPad;
    int y = 30;
    int row_h = 0;
    struct Placed {
        const ImageSize* size;
        int x;
        int y;
        int zoom;
    };
    // Positions are worked out before anything is drawn, because the canvas height is known only
    // after the last picture has found its row.
    std::vector<Placed> placed;
    for (const ImageSize& size : kImageSizes) {
        if (size.w == kScreenW && size.h == kScreenH) {
            continue;
        }
        int zoom = std::clamp(96 / std::max(size.w, size.h), 1, 4);
        int w = size.w * zoom + kPad;
        // Starting a new row moves down by the tallest slot of the row just finished, then
        // measures the next row afresh.
        if (x + w > kWidth) {
            x = kPad;
            y += row_h;
            row_h = 0;
        }
        placed.push_back(Placed{&size, x, y, zoom});
        x += w;
        row_h = std::max(row_h, size.h * zoom + kPad + kLabelRows);
    }
    Canvas2d canvas = open_canvas(kWidth, y + row_h, kBackdrop);
    label(canvas, kPad, 8, "SINGLE PICTURES", 2, kLabel);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        label(canvas, p.x, p.y, std::to_string(i), 2, kLabel);
        SDL_Rect box{p.x, p.y + kLabelRows, p.size->w * p.zoom, p.size->h * p.zoom};
        checkerboard(canvas, box);
        draw_centred(canvas, pictures, p.size->path, nullptr, -1, box.x + box.w / 2.0,
                     box.y + box.h / 2.0, p.zoom, 0);
        // The sheet shows only numbers; this listing ties each one to its path.
        std::printf("singles %zu: %s\n", i, p.size->path);
    }
    failures += save_canvas(canvas, file) ? 0 : 1;
}

}  // namespace

void render_sheets(Pictures& pictures, const std::filesystem::path& out_dir, int& failures) {
    // Pointers to the catalogue's own entries, so the single sheets and the arrays can go through
    // one loop without copying.
    std::vector<const SheetLayout*> sheets;
    for (const SheetLayout& s : kPitcherSheets)
        sheets.push_back(&s);
    for (const SheetLayout& s : kBatterSheets)
        sheets.push_back(&s);
    for (const SheetLayout* s :
         {&kCountSheet, &kBallSheet, &kShubiSheets[0], &kShubiSheets[1], &kRunnerSheet,
          &kGageGimbleSheet, &kGageZobranSheet, &kIconSheet, &kVelmonSpSheet, &kPentaSpSheet}) {
        sheets.push_back(s);
    }
    for (const SheetLayout* sheet : sheets) {
        contact_sheet(pictures, *sheet, out_dir / ("sheet_" + stem(sheet->path) + ".png"),
                      failures);
    }
    singles_sheet(pictures, out_dir / "singles.png", failures);
    for (const char* path : {"image/GAZOU/TITLE.bmp", "image/GAZOU/BG.bmp",
                             "image/GAZOU/BGmono.bmp", "image/GAZOU/BG3.bmp"}) {
        SDL_Surface* surface = picture(pictures, path);
        // picture has already put the path in missing, which makes the run fail at the end, so
        // there is nothing more to report here.
        if (surface == nullptr) {
            continue;
        }
        Canvas2d canvas = open_canvas(surface->w, surface->h, kBackdrop);
        draw_at(canvas, pictures, path, 0, 0);
        failures += save_canvas(canvas, out_dir / ("screen_" + stem(path) + ".png")) ? 0 : 1;
    }
}

// gallery <output folder> [runtime folder]: contact sheets of every sheet, every full-screen
// picture, and a few screens put together as the game draws them.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: gallery <output folder> [runtime folder]\n");
        return 2;
    }
    // The last argument 0 keeps a driver already set in the environment. Otherwise the dummy
    // driver lets the gallery run without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gallery: %s\n", SDL_GetError());
        return 1;
    }
    Pictures pictures;
    pictures.game_dir = argc == 3 ? argv[2] : GAME_DIR;
    std::filesystem::path out_dir = argv[1];
    std::error_code ec;
    // A folder that cannot be made is not reported here; the saves into it fail and are counted.
    std::filesystem::create_directories(out_dir, ec);
    int failures = 0;
    render_sheets(pictures, out_dir, failures);
    render_scenes(pictures, out_dir, failures);
    for (const std::string& path : pictures.missing) {
        std::fprintf(stderr, "gallery: cannot load %s\n", path.c_str());
    }
    free_pictures(pictures);
    SDL_Quit();
    // A picture that could not be loaded fails the run even when every output was saved. Wrong
    // usage has its own code, 2.
    return failures == 0 && pictures.missing.empty() ? 0 : 1;
}
