#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/asset_catalogue.h"

// The gallery draws the generated pictures with SDL's own software renderer, the way the game
// will, and saves what it drew as PNG files to look at.

// Pictures loaded once, colour key applied; textures are made per canvas from them.
struct Pictures {
    std::filesystem::path game_dir;
    std::map<std::string, SDL_Surface*> surfaces;
    std::vector<std::string> missing;
};

SDL_Surface* picture(Pictures& pictures, const std::string& path);
void free_pictures(Pictures& pictures);

// One output picture: a surface and a software renderer drawing into it.
struct Canvas2d {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

Canvas2d open_canvas(int w, int h, SDL_Color background);
// Saves and frees; answers false (with the reason on stderr) when the PNG cannot be written.
bool save_canvas(Canvas2d& canvas, const std::filesystem::path& file);

void fill(Canvas2d& canvas, SDL_Rect rect, SDL_Color colour);
void checkerboard(Canvas2d& canvas, SDL_Rect rect);
// Text in the generator's pixel font (capitals, digits and a little punctuation).
void label(Canvas2d& canvas, int x, int y, std::string_view text, int scale, SDL_Color colour);

// Draws the whole picture (cell < 0) or one cell of a sheet, centred and scaled as the game's
// draw_centred does; angle in radians.
void draw_centred(Canvas2d& canvas, Pictures& pictures, const std::string& path,
                  const SheetLayout* sheet, int cell, double x, double y, double scale,
                  double angle);
void draw_at(Canvas2d& canvas, Pictures& pictures, const std::string& path, int x, int y);

struct Opponent {
    int pitcher;
    int select_x;
    int select_y;
};

// The twelve opponents from the runtime folder's table; empty when it cannot be read.
std::vector<Opponent> read_opponents(const std::filesystem::path& game_dir);

void render_sheets(Pictures& pictures, const std::filesystem::path& out_dir, int& failures);
void render_scenes(Pictures& pictures, const std::filesystem::path& out_dir, int& failures);
