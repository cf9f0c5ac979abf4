/*
 * Composes whole 640 by 480 screens, and one strip of pitchers, from the game's pictures and saves
 * each as a PNG. render_scenes drives it all: it opens a canvas, lets a view function such as
 * pitch_view or field_view paint it from back to front, and saves it before opening the next. The
 * positions fed in are fixed, chosen to show particular moments. Later draws cover earlier ones,
 * so the order of calls is part of each picture.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "gallery/gallery.h"

// Screens put together the way the game draws them, to check that the pictures agree with the
// game's geometry: the plate under the aim, the pitcher on his mound, the fence where the
// ball clears it.

namespace {

constexpr SDL_Color kDarkBackdrop{0, 0, 0, 255};
constexpr SDL_Color kZoneRed{255, 0, 0, 255};
constexpr double kPi = 3.14159;

std::string pitcher_path(int row) {
    return kPitcherSheets[static_cast<std::size_t>(row)].path;
}

void pitcher(Canvas2d& c, Pictures& p, int row, int cell, double x, double y, double scale) {
    draw_centred(c, p, pitcher_path(row), &kPitcherSheets[static_cast<std::size_t>(row)], cell, x,
                 y, scale, 0);
}

void line(Canvas2d& c, int x1, int y1, int x2, int y2, SDL_Color colour) {
    SDL_SetRenderDrawColor(c.renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderDrawLine(c.renderer, x1, y1, x2, y2);
}

// The pitch view: the pitcher in cell `pitch_cell`, the batter in `batter_cell`, the aim
// cursor at the aim point, the zone, and a pitched ball at depth y.
void pitch_view(Canvas2d& c, Pictures& p, int row, int pitch_cell, int batter_cell, double ball_y,
                double aim_x, double aim_y) {
    draw_at(c, p, "image/GAZOU/BG.bmp", 0, 0);
    float yf = static_cast<float>(ball_y);
    // The ball grows as it comes nearer: about 0.63 at y 180, 0.75 at 250 and full size at 400.
    float size = 1.0f - (400.0f - yf) / 600.0f;
    // Runs from 0 at y 0 to 1 at y 400 and stays there beyond it; it weighs the two terms that
    // lift the ball below.
    float blend = ball_y > 400 ? 1.0f : yf / 400.0f;
    double z = 50;
    double height_ref = 220;
    draw_centred(c, p, kBallSheet.path, &kBallSheet, 1, 315, ball_y, size, 0);
    // The ball hangs above its shadow by 50 * blend + 170 * (1 - blend) / 2. At y 400 that is 50
    // pixels; at y 180, with blend 0.45, it is 22.5 + 46.75 = 69.25. The shadow is drawn first so
    // the ball can cover it.
    draw_centred(c, p, kBallSheet.path, &kBallSheet, 0, 315,
                 ball_y - blend * z - (height_ref - z) * (1 - blend) / 2, size, 0);
    pitcher(c, p, row, pitch_cell, 315, 55, 2);
    // The batter moves with the aim at a fixed offset from the cursor.
    draw_centred(c, p, kBatterSheets[28].path, &kBatterSheets[28], batter_cell, aim_x + 200,
                 aim_y + 315, 5, 0);
    // An aim of (0, 0) puts the cursor at (315, 330), the exact middle of the red zone drawn
    // below.
    draw_centred(c, p, "image/GAZOU/target_b.bmp", nullptr, -1, 315 + aim_x, 330 + aim_y, 1, 0);
    line(c, 280, 365, 350, 365, kZoneRed);
    line(c, 280, 295, 350, 295, kZoneRed);
    line(c, 280, 295, 280, 365, kZoneRed);
    line(c, 350, 295, 350, 365, kZoneRed);
}

// The field view as the game scrolls it for a ball at (x, y, z).
void field_view(Canvas2d& c, Pictures& p, double x, double y, double z) {
    int camera_x = static_cast<int>(x);
    // The camera moves half as fast as the ball in depth. The cast applies before the division, so
    // both steps cut towards zero: y 0 gives -150, y 774 gives 237 and y 1440 gives 570.
    int camera_y = static_cast<int>(y - 300) / 2;
    int cy = std::clamp(camera_y, 0, 480);
    // Columns are 640 apart, as wide as the screen, so two neighbours always cover it. Beyond 320
    // to either side the pair shifts by one: at x 773 columns 2 and 3 are drawn.
    int first = camera_x > 320 ? 2 : (camera_x < -320 ? 0 : 1);
    for (int row = 1; row >= 0; --row) {
        // Row 1 is the near half of the field and row 0 the far half. Between 0 and 480 both show,
        // row 1 sliding down as row 0 follows from above: camera 237 puts their tops at 237 and
        // -243. Outside that range one row stands still and fills the screen.
        int top = row == 1 ? (camera_y < 0 ? 0 : (camera_y >= 480 ? 480 : camera_y))
                           : (camera_y >= 480 ? 0 : camera_y - 480);
        if ((row == 1 && camera_y >= 480) || (row == 0 && camera_y < 0)) {
            continue;
        }
        for (int col = first; col < first + 2; ++col) {
            draw_centred(c, p, kFieldSheet.path, &kFieldSheet, row * 4 + col,
                         -960 + 640 * col - camera_x + 320, top + 240, 1, 0);
        }
    }
    // The formula gives 0.4 at z 80, so the size does not jump where it takes over. At z 321 it is
    // about 0.55.
    float scale = z > 80 ? static_cast<float>(z / 1600 + 0.35f) : 0.4f;
    // The three cases match the camera's: while the field stands still the shadow moves, and while
    // it scrolls the shadow stays at 200. They meet without a jump: y 300 gives 350 - 150 = 200,
    // and camera 480 gives 680 - 480 = 200.
    double shadow_row = camera_y < 0 ? 350 - y / 2 : (camera_y < 480 ? 200 : 680 - camera_y);
    // The shadow's row less a quarter of the height: with y 1440 and z 321 the shadow is at 110
    // and the ball at 29.75.
    double ball_row = camera_y < 0 ? 350 - (z / 2 + y) / 2
                                   : (camera_y < 480 ? 200 - z / 4 : 680 - (camera_y + z / 4));
    // The camera follows x exactly, so this is 320 plus the fraction that the cast to int cut off.
    double screen_x = x + 320 - camera_x;
    draw_centred(c, p, kBallSheet.path, &kBallSheet, 1, screen_x, shadow_row, 0.4, 0);
    draw_centred(c, p, kBallSheet.path, &kBallSheet, 0, screen_x, ball_row, scale, 0);
    // These use the clamped camera, so they stay fixed to the field tiles when those stop
    // scrolling.
    draw_centred(c, p, kIconSheet.path, &kIconSheet, 0, 355 - camera_x, cy + 310, 2, 0);
    draw_centred(c, p, kIconSheet.path, &kIconSheet, 1, 320 - camera_x, cy + 360, 2, 0);
}

void select_screen(Canvas2d& c, Pictures& p, const std::vector<Opponent>& opponents,
                   bool all_open) {
    draw_at(c, p, "image/GAZOU/BGmono.bmp", 0, 0);
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        const Opponent& o = opponents[i];
        // Without all_open, opponents 0, 3 and 5 count as open, which shows both kinds of slot on
        // one screen.
        bool open = all_open || i == 0 || i == 3 || i == 5;
        bool lit = i == 3;
        draw_centred(c, p, lit ? "image/GAZOU/WAKU3.bmp" : "image/GAZOU/WAKU2.bmp", nullptr, -1,
                     o.select_x + 45, o.select_y + 42, 0.6f, 0);
        // The range test keeps a number from the table from indexing outside kPitcherSheets; such
        // an opponent is drawn like a closed one.
        if (open && o.pitcher >= 0 && o.pitcher < kPitcherSets) {
            pitcher(c, p, o.pitcher, 0, o.select_x + 42, o.select_y + 40, 2);
        } else {
            draw_centred(c, p, "image/GAZOU/HATENA.bmp", nullptr, -1, o.select_x + 45,
                         o.select_y + 42, 3, 0);
        }
    }
}

void level_up(Canvas2d& c, Pictures& p) {
    draw_at(c, p, "image/GAZOU/BGmono.bmp", 0, 0);
    fill(c, SDL_Rect{20, 20, 600, 440}, SDL_Color{128, 128, 255, 255});
    const int levels[3] = {5, 12, 20};
    for (int j = 0; j < 3; ++j) {
        fill(c, SDL_Rect{500, 100 + 100 * j, 100, 50}, SDL_Color{128, 128, 0, 255});
        for (int i = 0; i < 20; ++i) {
            // Each row has its own pair of cells, the first for levels reached: row 0 uses 2 and
            // 3, row 1 uses 4 and 5, row 2 uses 6 and 7. Level 5 draws five icons of cell 2, then
            // fifteen of cell 3.
            int cell = levels[j] > i ? 2 * j + 2 : 2 * j + 3;
            draw_centred(c, p, kIconSheet.path, &kIconSheet, cell, 100 + 20 * i, 130 + 100 * j, 1,
                         0);
        }
    }
}

bool save(Canvas2d& c, const std::filesystem::path& dir, const char* name) {
    return save_canvas(c, dir / name);
}

}  // namespace

void render_scenes(Pictures& p, const std::filesystem::path& out, int& failures) {
    constexpr SDL_Color kClear{0, 0, 0, 255};
    std::vector<Opponent> opponents = read_opponents(p.game_dir);
    // Without a readable table the title falls back to pitcher 0.
    int title_pitcher = opponents.empty() ? 0 : opponents[0].pitcher;

    Canvas2d c = open_canvas(640, 480, kClear);
    draw_at(c, p, "image/GAZOU/TITLE.bmp", 0, 0);
    pitcher(c, p, title_pitcher, 0, 500, 230, 4);
    failures += save(c, out, "scene_title.png") ? 0 : 1;

    for (bool all_open : {false, true}) {
        // The same variable takes each new canvas. That works because save has already freed the
        // old one; assigning before saving would leak it.
        c = open_canvas(640, 480, kClear);
        select_screen(c, p, opponents, all_open);
        failures += save(c, out, all_open ? "scene_select_all.png" : "scene_select.png") ? 0 : 1;
    }

    c = open_canvas(640, 480, kClear);
    level_up(c, p);
    failures += save(c, out, "scene_level_up.png") ? 0 : 1;

    c = open_canvas(640, 480, kClear);
    pitch_view(c, p, 14, 0, 2, 180, 0, 0);
    failures += save(c, out, "scene_pitch_ready.png") ? 0 : 1;
    c = open_canvas(640, 480, kClear);
    pitch_view(c, p, 14, 6, 5, 400, 30, -20);
    failures += save(c, out, "scene_pitch_contact.png") ? 0 : 1;

    // The triplets' sheets drawn over one another, as the three-ball pitch shows them.
    c = open_canvas(8 * 110, 160, kDarkBackdrop);
    for (int cell = 0; cell < 8; ++cell) {
        // Row 5 is drawn last and ends up on top.
        for (int row : {7, 6, 5}) {
            pitcher(c, p, row, cell, 55 + 110 * cell, 80, 2);
        }
    }
    failures += save(c, out, "scene_triplets.png") ? 0 : 1;

    // The darkening at the release (frame 80) and as the ball reaches the plate (frame 120).
    for (int frame : {80, 120}) {
        c = open_canvas(640, 480, kClear);
        pitch_view(c, p, 3, 5, 2, 250, 0, 0);
        SDL_Surface* overlay = picture(p, "image/GAZOU/TORIME.png");
        if (overlay != nullptr) {
            SDL_Texture* t = SDL_CreateTextureFromSurface(c.renderer, overlay);
            // This mode multiplies the screen by the overlay's colours: white leaves a pixel alone
            // and black blots it out.
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_MOD);
            // The overlay grows with the frame, about 5.3 times at frame 80 and 8 times at 120,
            // and stays centred on (320, 320).
            float scale = frame * 2 / 30.0f;
            SDL_FRect dst{320 - overlay->w * scale / 2, 320 - overlay->h * scale / 2,
                          overlay->w * scale, overlay->h * scale};
            SDL_RenderCopyF(c.renderer, t, nullptr, &dst);
            SDL_DestroyTexture(t);
        }
        failures += save(c, out, frame == 80 ? "scene_dark_80.png" : "scene_dark_120.png") ? 0 : 1;
    }

    // Just after contact, over the fence in centre, and down the line at the pole.
    c = open_canvas(640, 480, kClear);
    field_view(c, p, 0, 0, 50);
    failures += save(c, out, "scene_field_contact.png") ? 0 : 1;
    c = open_canvas(640, 480, kClear);
    // The camera is at 570 here, past 480, so only the far row of tiles is drawn.
    field_view(c, p, 0, 1440, 321);
    failures += save(c, out, "scene_field_centre_fence.png") ? 0 : 1;
    c = open_canvas(640, 480, kClear);
    field_view(c, p, 773, 774, 321);
    failures += save(c, out, "scene_field_pole.png") ? 0 : 1;

    for (int n : {30, 90}) {
        c = open_canvas(640, 480, kClear);
        field_view(c, p, 120, 1650, 0);
        // At n 30 the scale is 2.5 and the angle 3.75 half turns, or 675 degrees, which looks like
        // 315. From n 90 on the picture stands upright at scale 8.
        double scale = n < 90 ? n / 12.0 : 8.0;
        double angle = n < 90 ? n * kPi / 8 : 0.0;
        draw_centred(c, p, "image/GAZOU/homurun.bmp", nullptr, -1, 320, 240, scale, angle);
        failures +=
            save(c, out, n == 30 ? "scene_home_run_30.png" : "scene_home_run_90.png") ? 0 : 1;
    }
}
