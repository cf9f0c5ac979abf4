/*
 * Draws a set of small pictures and sprite sheets from simple geometry and hands them to the
 * writer. Single pictures start from canvas_for, are drawn on, then go to write_image under the
 * same path; sheets gather their cells in index order in a vector that goes to write_sheet. The
 * helpers work out pose, size and colour from their arguments alone, so no cell depends on the one
 * before it. Drawing order matters throughout, because later shapes paint over earlier ones, and a
 * helper that outlines does so last.
 */
#include <array>
#include <cmath>

#include "art/families.h"
#include "art/palette.h"
#include "art/pixel_font.h"
#include "art/writer.h"

// Pictures the game loads and keeps but no screen shows: panels, gauges, effects. They are
// small and plain, in the same style, so that a screen that one day uses them has something
// real to draw.

namespace {

using palette::kInk;

constexpr double kPi = 3.14159265358979;

// Fills the whole canvas with an octagon, cutting `corner` pixels off both sides of the four
// corners. The polygon runs to c.w and c.h themselves, not c.w - 1, so the face reaches the right
// and bottom edges.
void panel(Canvas& c, Colour face, int corner) {
    Mask m = make_mask(c.w, c.h);
    double k = corner;
    mask_polygon(m, {{k, 0},
                     {c.w - k, 0},
                     {c.w + 0.0, k},
                     {c.w + 0.0, c.h - k},
                     {c.w - k, c.h + 0.0},
                     {k, c.h + 0.0},
                     {0, c.h - k},
                     {0, k}});
    paint_part(c, m, ramp_of(face), kInk);
    outline(c, kInk);
}

// The canvas size comes from canvas_for, and the insets below are fixed pixel counts, so the
// border keeps its thickness whatever the picture's size.
void write_panel(ArtOutput& out, const char* path, Colour face, int corner, bool hollow) {
    Canvas c = canvas_for(out, path);
    panel(c, face, corner);
    if (hollow) {
        // The hole is cut after panel() has drawn its outline, so its rim gets no ring of its own;
        // the frame below supplies one. Clearing covers x from 6 to c.w - 7 and the frame sits on
        // 5 and c.w - 6, just outside it.
        for (int y = 6; y < c.h - 6; ++y) {
            for (int x = 6; x < c.w - 6; ++x) {
                clear_pixel(c, x, y);
            }
        }
        frame_rect(c, 5, 5, c.w - 10, c.h - 10, kInk);
    } else {
        frame_rect(c, 4, 4, c.w - 8, c.h - 8, mix(face, palette::kWhite, 0.4));
    }
    write_image(out, path, c, ImageKind::sprite);
}

// A star burst: `points` spikes between radius r0 and r1.
void burst(Canvas& c, Point centre, double r0, double r1, int points, double turn, Colour colour) {
    std::vector<Point> poly;
    for (int i = 0; i < points * 2; ++i) {
        // Vertices lie kPi / points apart and alternate between the radii, even ones at r1 (the
        // tips) and odd ones at r0 (the notches). With 5 points that gives 10 vertices, 36 degrees
        // apart. As y grows downward, a turn of -kPi / 2 puts the first tip straight up.
        double a = turn + kPi * i / points;
        double r = i % 2 == 0 ? r1 : r0;
        poly.push_back(centre + Point{std::cos(a) * r, std::sin(a) * r});
    }
    Mask m = make_mask(c.w, c.h);
    mask_polygon(m, poly);
    paint_part(c, m, ramp_of(colour), kInk);
}

void bolt(Canvas& c, Point top, double height, Colour colour) {
    Mask m = make_mask(c.w, c.h);
    double w = height / 5;
    mask_polygon(m, {top, top + Point{w, 0}, top + Point{0.2 * w, height * 0.45},
                     top + Point{1.1 * w, height * 0.45}, top + Point{-0.9 * w, height},
                     top + Point{-0.2 * w, height * 0.55}, top + Point{-1.0 * w, height * 0.55}});
    paint_part(c, m, ramp_of(colour), kInk);
}

// Lays 220 overlapping discs along a spiral of two full turns. From centre to rim the discs grow
// from radius 1.2 to about 3.2 and the share of white falls from 1 towards 0. The path radius
// follows the width only, so the height must leave room for it.
void swirl(Canvas& c, Colour colour, double twist) {
    Point centre{c.w / 2.0, c.h / 2.0};
    for (int i = 0; i < 220; ++i) {
        double t = i / 220.0;
        double a = twist + t * 4 * kPi;
        double r = 3 + t * (c.w / 2.0 - 6);
        fill_circle(c, centre.x + std::cos(a) * r, centre.y + std::sin(a) * r, 1.2 + 2 * t,
                    mix(colour, palette::kWhite, 1 - t));
    }
    outline(c, kInk);
}

// A fielder's glove, open or closing, for the fielding icons.
Canvas glove_icon(int frame, Colour tint) {
    Canvas cell = make_canvas(30, 30);
    // Opening follows half a sine wave over ten frames: 0 at frame 0, 1 at frame 5, about 0.31 at
    // frame 9, so the cycle closes smoothly back into frame 0. At full opening the outer
    // fingertips move 3 pixels outward and the middle one 2 pixels up.
    double open = std::abs(std::sin(frame * kPi / 10));
    Mask m = make_mask(cell.w, cell.h);
    mask_ellipse(m, Point{15, 17}, 7, 7);
    mask_capsule(m, Point{10, 14}, Point{8 - 3 * open, 6}, 2.2, 2.0);
    mask_capsule(m, Point{15, 12}, Point{15, 4 - 2 * open}, 2.2, 2.0);
    mask_capsule(m, Point{20, 14}, Point{22 + 3 * open, 6}, 2.2, 2.0);
    // Only 30 percent of the tint goes into the leather, enough to tell teams apart while it still
    // reads as a glove.
    paint_part(cell, m, ramp_of(mix(palette::kLeather, tint, 0.3)), kInk);
    outline(cell, kInk);
    return cell;
}

// A little runner, seen from the side, in an eight-step stride.
Canvas runner(int frame, Colour shirt) {
    Canvas cell = make_canvas(30, 30);
    double a = frame * kPi / 4;
    Point hip{15, 17};
    Point neck{16, 10};
    for (int leg = 0; leg < 2; ++leg) {
        // The legs are half a cycle apart, so their swings are equal and opposite. At frame 2, s
        // is 1 and -1, which puts the knees at x 20 and 10; at frames 0 and 4 both legs coincide.
        double s = std::sin(a + leg * kPi);
        thick_line(cell, hip, hip + Point{s * 5, 6}, 1.3, palette::kWhite);
        thick_line(cell, hip + Point{s * 5, 6}, hip + Point{s * 6 - 2, 11}, 1.2, palette::kShoe);
    }
    thick_line(cell, hip, neck, 2.2, shirt);
    // The arm swings on the cosine, a quarter cycle off the legs, so it is at full reach when the
    // legs pass each other.
    thick_line(cell, neck + Point{0, 1}, neck + Point{std::cos(a) * 5, 5}, 1.1, shirt);
    fill_circle(cell, neck.x + 1, neck.y - 3, 2.8, palette::kSkinWarm);
    // Drawn after the head so that it covers the top of it, as a cap in the shirt's colour.
    fill_rect(cell, static_cast<int>(neck.x) - 2, static_cast<int>(neck.y) - 7, 6, 2, shirt);
    outline(cell, kInk);
    return cell;
}

Canvas gauge_cell(int level, int levels, Colour fill) {
    Canvas cell = make_canvas(30, 30);
    fill_rect(cell, 4, 11, 22, 8, rgb(36, 38, 54));
    // Level 0 gives an empty bar and levels - 1 the full 20 pixels; level 3 of 11 gives 6. There
    // must be at least two levels, since the divisor is levels - 1.
    int width = static_cast<int>(std::lround(20.0 * level / (levels - 1)));
    fill_rect(cell, 5, 12, width, 6, fill);
    fill_rect(cell, 5, 12, width, 1, mix(fill, palette::kWhite, 0.5));
    // The frame lies one pixel outside the 22 by 8 track, so it hides none of the bar.
    frame_rect(cell, 3, 10, 24, 10, kInk);
    return cell;
}

Canvas effect_cell(int w, int h, int step, int steps, Colour colour) {
    Canvas cell = make_canvas(w, h);
    // Runs from 1 / steps to exactly 1, so even the first cell shows a burst. At the last step the
    // outer radius is h / 2 - 1, which keeps the tips inside the cell's height; the inner radius
    // ends at 9.
    double grow = (step + 1.0) / steps;
    burst(cell, Point{w / 2.0, h / 2.0}, 3 + 6 * grow, 6 + (h / 2.0 - 7) * grow, 8, step * 0.3,
          colour);
    return cell;
}

void cut_in(ArtOutput& out, const char* path, Colour band) {
    Canvas c = canvas_for(out, path);
    // The band leaves the top and bottom 8 rows as canvas_for gave them.
    for (int y = 8; y < c.h - 8; ++y) {
        for (int x = 0; x < c.w; ++x) {
            // The distance from the middle row is divided by the full height, so the darkening
            // stays at or below one half, at the band's edges.
            Colour base = mix(band, rgb(10, 10, 20), std::abs(y - c.h / 2.0) / c.h);
            // Integer division gives 24 neighbouring pixels of a row the same hash, so streaks
            // come out as horizontal dashes one pixel high, in roughly one block of seven.
            bool streak = hash3(x / 24, y, 41) % 7 == 0;
            put(c, x, y, streak ? mix(base, palette::kWhite, 0.35) : base);
        }
    }
    fill_rect(c, 0, 8, c.w, 2, palette::kWhite);
    // Rows c.h - 10 and c.h - 9 are the last two of the band, matching the bar at its top.
    fill_rect(c, 0, c.h - 10, c.w, 2, palette::kWhite);
    burst(c, Point{c.w - 50.0, c.h / 2.0}, 12, 28, 5, -kPi / 2, rgb(255, 220, 60));
    write_image(out, path, c, ImageKind::sprite);
}

}  // namespace

void draw_unused_pieces(ArtOutput& out) {
    write_panel(out, "image/GAZOU/WAKU.bmp", rgb(104, 124, 168), 10, true);
    write_panel(out, "image/GAZOU/WAKU1.bmp", rgb(150, 110, 60), 12, true);
    write_panel(out, "image/GAZOU/WINDOW1.bmp", rgb(40, 50, 96), 8, false);
    write_panel(out, "image/GAZOU/WINDOW2.bmp", rgb(40, 50, 96), 8, false);
    write_panel(out, "image/GAZOU/NAME_BK.bmp", rgb(30, 34, 56), 6, false);
    write_panel(out, "image/GAZOU/NAME_SEL1.bmp", rgb(60, 120, 200), 6, false);
    write_panel(out, "image/GAZOU/NAME_SEL2.bmp", rgb(230, 170, 50), 6, false);
    write_panel(out, "image/GAZOU/GAGE_ST.bmp", rgb(60, 64, 84), 4, false);

    Canvas base = canvas_for(out, "image/GAZOU/base.bmp");
    fill_polygon(base, {{10, 2}, {18, 10}, {10, 18}, {2, 10}}, palette::kChalk);
    outline(base, kInk);
    write_image(out, "image/GAZOU/base.bmp", base, ImageKind::sprite);

    Canvas range = canvas_for(out, "image/GAZOU/SHUBIHANI.bmp");
    // The grass covers the whole canvas first; the dirt diamond and the spots are then layered on
    // top.
    fill_rect(range, 0, 0, range.w, range.h, palette::kGrassDark);
    fill_polygon(range, {{60, 20}, {95, 50}, {60, 78}, {25, 50}}, palette::kDirt);
    for (Point spot : {Point{60, 30}, Point{85, 44}, Point{35, 44}, Point{60, 62}, Point{20, 15},
                       Point{60, 8}, Point{100, 15}}) {
        fill_circle(range, spot.x, spot.y, 9, mix(palette::kGrassLight, rgb(255, 240, 120), 0.4));
        fill_circle(range, spot.x, spot.y, 2, palette::kInk);
    }
    write_image(out, "image/GAZOU/SHUBIHANI.bmp", range, ImageKind::background);

    Canvas score = canvas_for(out, "image/GAZOU/SCORE.png");
    panel(score, rgb(24, 28, 44), 6);
    draw_big_text(score, 10, 10, "SCORE", 2, rgb(255, 226, 72));
    draw_small_text(score, 120, 14, "000", 4, palette::kWhite);
    write_image(out, "image/GAZOU/SCORE.png", score, ImageKind::sprite);

    constexpr std::array<Colour, 4> kTeams = {rgb(200, 40, 44), rgb(40, 70, 150), rgb(30, 130, 70),
                                              rgb(236, 140, 30)};
    for (std::size_t s = 0; s < kShubiSheets.size(); ++s) {
        std::vector<Canvas> cells;
        for (int i = 0; i < kShubiSheets[s].cells; ++i) {
            // Ten cells make one glove cycle, so the colour changes every ten cells, and the sheet
            // at index 1 starts two colours further on. There, cell 25 gives 2 + 2 = 4, which
            // wraps to the first colour.
            Colour tint = kTeams[static_cast<std::size_t>(i / 10 + (s == 1 ? 2 : 0)) % 4];
            cells.push_back(glove_icon(i % 10, tint));
        }
        write_sheet(out, kShubiSheets[s], cells);
    }
    std::vector<Canvas> runners;
    for (int i = 0; i < kRunnerSheet.cells; ++i) {
        // Eight cells make one stride in one shirt colour: cell 19 is stride frame 3 in the third
        // colour.
        runners.push_back(runner(i % 8, kTeams[static_cast<std::size_t>(i / 8) % 4]));
    }
    write_sheet(out, kRunnerSheet, runners);
    for (const SheetLayout* gauge : {&kGageGimbleSheet, &kGageZobranSheet}) {
        std::vector<Canvas> cells;
        // The sheet is recognised by its address, so the loop must hold pointers to the layouts
        // themselves, not to copies.
        Colour fill = gauge == &kGageGimbleSheet ? rgb(90, 220, 120) : rgb(246, 132, 32);
        for (int i = 0; i < gauge->cells; ++i) {
            // The cell index is the level, so the first cell is empty and the last is full.
            cells.push_back(gauge_cell(i, gauge->cells, fill));
        }
        write_sheet(out, *gauge, cells);
    }
    for (const SheetLayout* effect : {&kVelmonSpSheet, &kPentaSpSheet}) {
        std::vector<Canvas> cells;
        Colour colour = effect == &kVelmonSpSheet ? rgb(120, 200, 255) : rgb(255, 220, 60);
        for (int i = 0; i < effect->cells; ++i) {
            cells.push_back(effect_cell(effect->cell_w, effect->cell_h, i, effect->cells, colour));
        }
        write_sheet(out, *effect, cells);
    }
    Canvas flash = canvas_for(out, "image/SP_GAZOU/VELMON_SP2.bmp");
    burst(flash, Point{30, 20}, 8, 19, 10, 0, rgb(200, 240, 255));
    write_image(out, "image/SP_GAZOU/VELMON_SP2.bmp", flash, ImageKind::sprite);
    const std::array<const char*, 3> whirls = {"image/SP_GAZOU/VELDUS_SP1.bmp",
                                               "image/SP_GAZOU/VELDUS_SP2.bmp",
                                               "image/SP_GAZOU/VELDUS_SP3.bmp"};
    for (std::size_t i = 0; i < whirls.size(); ++i) {
        Canvas c = canvas_for(out, whirls[i]);
        // The three pictures are the same spiral turned by 0, 120 and 240 degrees.
        swirl(c, rgb(150, 90, 220), static_cast<double>(i) * kPi * 2 / 3);
        write_image(out, whirls[i], c, ImageKind::sprite);
    }
    Canvas shock = canvas_for(out, "image/SP_GAZOU/OBRIK_SP.bmp");
    bolt(shock, Point{34, 4}, 56, rgb(255, 230, 80));
    write_image(out, "image/SP_GAZOU/OBRIK_SP.bmp", shock, ImageKind::sprite);
    for (int i = 0; i < 5; ++i) {
        std::string path = "image/SP_GAZOU/BOLTRIS_SP" + std::to_string(i) + ".bmp";
        Canvas c = canvas_for(out, path);
        // From first to last the bolts grow from 24 to 40 pixels and whiten from 0 to 0.6, while
        // the start shifts between x 26 and 28.
        bolt(c, Point{26.0 + (i % 2) * 2, 4}, 24 + 4 * i,
             mix(rgb(120, 200, 255), palette::kWhite, i * 0.15));
        write_image(out, path, c, ImageKind::sprite);
    }
    cut_in(out, kPentaCutIns[0], rgb(200, 40, 60));
    cut_in(out, kPentaCutIns[1], rgb(40, 80, 200));
}
