/*
 * Supplies the gallery's drawing tools: a cache of loaded pictures, canvases that are opened,
 * drawn on and saved, and the reader of the opponents' table. Surfaces are kept in Pictures for
 * the whole run, while textures belong to one canvas's renderer and so are made and destroyed at
 * each draw. A canvas goes through open_canvas, then the drawing calls, then save_canvas, which
 * ends its life.
 */
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "art/pixel_font.h"
#include "gallery/gallery.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_handles.h"

namespace {

// The game's own pictures, read as the game reads them: PNG through libpng, BMP through SDL.
SDL_Surface* load_picture(const std::filesystem::path& file) {
    if (file.extension() != ".png") {
        return SDL_LoadBMP(file.c_str());
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    SurfacePtr surface = decode_png(bytes.str(), error);
    if (!surface) {
        // Passes the decoder's message on as SDL's own error, where a failed SDL_LoadBMP leaves
        // its message too. The "%s" keeps a percent sign in the text from being read as a format.
        SDL_SetError("%s", error.c_str());
    }
    // Ownership passes to the caller; picture stores the surface and free_pictures frees it.
    return surface.release();
}

}  // namespace

// The returned surface belongs to the cache, so callers must not free it or use it after
// free_pictures.
SDL_Surface* picture(Pictures& pictures, const std::string& path) {
    auto found = pictures.surfaces.find(path);
    if (found != pictures.surfaces.end()) {
        return found->second;
    }
    SDL_Surface* surface = load_picture(pictures.game_dir / path);
    if (surface == nullptr) {
        pictures.missing.push_back(path);
    } else {
        // Textures made from the surface take the key over as transparency, so it is set once here
        // and not at each draw.
        SDL_SetColorKey(surface, SDL_TRUE,
                        SDL_MapRGB(surface->format, kTransparentR, kTransparentG, kTransparentB));
    }
    // A failed load is stored as null too, so a picture used many times is tried once and listed
    // once in missing.
    pictures.surfaces[path] = surface;
    return surface;
}

void free_pictures(Pictures& pictures) {
    for (auto& entry : pictures.surfaces) {
        // Entries for missing pictures are null, which SDL_FreeSurface accepts.
        SDL_FreeSurface(entry.second);
    }
    pictures.surfaces.clear();
}

// Failure is not reported here: it leaves renderer null, and save_canvas turns that into a message
// and a false answer.
Canvas2d open_canvas(int w, int h, SDL_Color background) {
    Canvas2d canvas;
    canvas.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (canvas.surface != nullptr) {
        canvas.renderer = SDL_CreateSoftwareRenderer(canvas.surface);
    }
    if (canvas.renderer != nullptr) {
        fill(canvas, SDL_Rect{0, 0, w, h}, background);
    }
    return canvas;
}

bool save_canvas(Canvas2d& canvas, const std::filesystem::path& file) {
    std::string error;
    bool ok = canvas.renderer != nullptr;
    if (ok) {
        // SDL may hold drawing commands back in a queue; presenting carries them out, so the
        // surface is complete before it is saved.
        SDL_RenderPresent(canvas.renderer);
        ok = save_png(canvas.surface, file.string(), error);
    }
    if (!ok) {
        std::fprintf(stderr, "gallery: %s: %s\n", file.c_str(),
                     error.empty() ? SDL_GetError() : error.c_str());
    }
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(canvas.renderer);
    SDL_FreeSurface(canvas.surface);
    // Clears the freed pointers, which lets the caller assign a new canvas to the same variable.
    canvas = Canvas2d{};
    return ok;
}

void fill(Canvas2d& canvas, SDL_Rect rect, SDL_Color colour) {
    SDL_SetRenderDrawColor(canvas.renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(canvas.renderer, &rect);
}

void checkerboard(Canvas2d& canvas, SDL_Rect rect) {
    constexpr int kSquare = 8;
    for (int y = 0; y < rect.h; y += kSquare) {
        for (int x = 0; x < rect.w; x += kSquare) {
            // x and y are multiples of 8, so this is the parity of column plus row: (8, 0) is
            // dark, (8, 8) is light. The pattern starts light at the rectangle's own corner.
            bool dark = ((x + y) / kSquare) % 2 != 0;
            SDL_Color colour = dark ? SDL_Color{150, 150, 156, 255} : SDL_Color{190, 190, 196, 255};
            // Squares at the right and bottom edges are trimmed to stay inside: a width of 20
            // gives 8, 8 and 4.
            fill(canvas,
                 SDL_Rect{rect.x + x, rect.y + y, std::min(kSquare, rect.w - x),
                          std::min(kSquare, rect.h - y)},
                 colour);
        }
    }
}

void label(Canvas2d& canvas, int x, int y, std::string_view text, int scale, SDL_Color colour) {
    for (char raw : text) {
        // The detour through unsigned char matters because toupper is undefined for negative
        // values, which a plain char may hold.
        char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        if (ch == '_' || ch == '/') {
            ch = '-';
        }
        if (const char* const* rows = big_glyph(ch)) {
            for (int gy = 0; gy < kBigGlyphH; ++gy) {
                for (int gx = 0; gx < kBigGlyphW; ++gx) {
                    if (rows[gy][gx] == '#') {
                        fill(canvas, SDL_Rect{x + gx * scale, y + gy * scale, scale, scale},
                             colour);
                    }
                }
            }
        }
        // The step is taken for characters without a glyph as well, so they leave a gap and the
        // text keeps its spacing.
        x += (kBigGlyphW + 1) * scale;
    }
}

void draw_centred(Canvas2d& canvas, Pictures& pictures, const std::string& path,
                  const SheetLayout* sheet, int cell, double x, double y, double scale,
                  double angle) {
    SDL_Surface* surface = picture(pictures, path);
    if (surface == nullptr) {
        return;
    }
    SDL_Rect src{0, 0, surface->w, surface->h};
    if (sheet != nullptr && cell >= 0) {
        // Cells count left to right, then down: with 4 across, cell 6 starts two cell widths in
        // and one cell height down.
        src = SDL_Rect{(cell % sheet->across) * sheet->cell_w,
                       (cell / sheet->across) * sheet->cell_h, sheet->cell_w, sheet->cell_h};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(canvas.renderer, surface);
    SDL_FRect dst{static_cast<float>(x - src.w * scale / 2),
                  static_cast<float>(y - src.h * scale / 2), static_cast<float>(src.w * scale),
                  static_cast<float>(src.h * scale)};
    // SDL wants degrees, and a null centre makes it turn the picture about the middle of dst.
    SDL_RenderCopyExF(canvas.renderer, texture, &src, &dst, angle * 180.0 / M_PI, nullptr,
                      SDL_FLIP_NONE);
    SDL_DestroyTexture(texture);
}

void draw_at(Canvas2d& canvas, Pictures& pictures, const std::string& path, int x, int y) {
    SDL_Surface* surface = picture(pictures, path);
    if (surface == nullptr) {
        return;
    }
    // Half the size is added here and taken off again in draw_centred, so the top left corner
    // lands exactly on (x, y), odd sizes included.
    draw_centred(canvas, pictures, path, nullptr, -1, x + surface->w / 2.0, y + surface->h / 2.0,
                 1.0, 0.0);
}

std::vector<Opponent> read_opponents(const std::filesystem::path& game_dir) {
    std::ifstream file(game_dir / "dat/csv/norma.csv");
    std::string line;
    std::vector<int> values;
    for (int header = 0; header < 2 && std::getline(file, line); ++header) {
    }
    while (std::getline(file, line)) {
        // Everything from the first slash on is dropped as a remark; without one, find gives npos
        // and the whole line stays.
        line = line.substr(0, line.find('/'));
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ',')) {
            // Blank fields, such as the one a trailing comma leaves before a carriage return, are
            // skipped; counting them would shift all later values.
            if (field.find_first_not_of(" \r\t") != std::string::npos) {
                values.push_back(std::atoi(field.c_str()));
            }
        }
    }
    std::vector<Opponent> opponents;
    // The values form one run cut into fives, whatever the line breaks, and the first two of each
    // five are unused. An incomplete group at the end is dropped: 14 values give two opponents. A
    // file that cannot be opened gives none.
    for (std::size_t i = 0; i + 4 < values.size() && opponents.size() < 12; i += 5) {
        opponents.push_back(Opponent{values[i + 2], values[i + 3], values[i + 4]});
    }
    return opponents;
}
