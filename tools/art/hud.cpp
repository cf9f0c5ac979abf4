/*
 * Draws the small pictures shown around the play: two aim cursors, the home run banner, the
 * darkening overlay, the balls, the count lamps and the icons. The entry point, draw_hud_pieces,
 * calls one routine per piece, and these share no state beyond the output they write to. Single
 * images take their canvas from canvas_for by path and go out through write_image. Sheets are
 * built as lists of equal cells for write_sheet, and there the position in the list is what
 * identifies a cell, so reordering a list changes which picture appears.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "art/families.h"
#include "art/palette.h"
#include "art/pixel_font.h"
#include "art/writer.h"

namespace {

using palette::kInk;

constexpr double kPi = 3.14159265358979;

// The aim cursor: its ring is the bat's middle circle (radius 15), its cross the clean spot.
void draw_cursor(ArtOutput& out, const char* path, Colour ring) {
    Canvas c = canvas_for(out, path);
    Point centre{c.w / 2.0, c.h / 2.0};
    Mask band = make_mask(c.w, c.h);
    // The band lies between radii 13.6 and 16.2, so its middle, 14.9, falls almost on the bat's
    // circle.
    mask_circle(band, centre, 16.2);
    Mask hole = make_mask(c.w, c.h);
    mask_circle(hole, centre, 13.6);
    mask_cut(band, hole);
    paint_part(c, band, ramp_of(ring), kInk);
    int cx = c.w / 2;
    int cy = c.h / 2;
    // The arms cover 5 to 11 pixels from the centre, which leaves a gap both to the dark 3 by 3
    // block in the middle and to the ring.
    for (int d = 5; d <= 11; ++d) {
        for (Point p : {Point{cx - d + 0.0, cy + 0.0}, Point{cx + d + 0.0, cy + 0.0},
                        Point{cx + 0.0, cy - d + 0.0}, Point{cx + 0.0, cy + d + 0.0}}) {
            put(c, static_cast<int>(p.x), static_cast<int>(p.y), ring);
        }
    }
    fill_rect(c, cx - 1, cy - 1, 3, 3, kInk);
    put(c, cx, cy, ring);
    // Comes after the arms are put, since they are bare pixels with no edge of their own.
    outline(c, kInk);
    write_image(out, path, c, ImageKind::sprite);
}

void draw_banner(ArtOutput& out) {
    const char* path = "image/GAZOU/homurun.bmp";
    Canvas c = canvas_for(out, path);
    Colour red = rgb(214, 38, 44);
    // Ribbon tails behind, the band in front.
    Mask tails = make_mask(c.w, c.h);
    // The point at x = 4 cuts the notch of the swallowtail; the right tail mirrors it by measuring
    // from c.w. The band starts at x = 5 and hides the inner part of each tail, whose lower end
    // still shows beneath it.
    mask_polygon(tails, {{0, 6}, {9, 6}, {9, 18}, {0, 18}, {4, 12}});
    mask_polygon(
        tails, {{c.w - 0.0, 6}, {c.w - 9.0, 6}, {c.w - 9.0, 18}, {c.w - 0.0, 18}, {c.w - 4.0, 12}});
    paint_part(c, tails, ramp_of(scaled(red, 0.7)), kInk);
    Mask band = make_mask(c.w, c.h);
    mask_rect(band, 5, 2, c.w - 10, 14);
    paint_part(c, band, ramp_of(red), kInk);
    const char* text = "HOME RUN";
    int x = (c.w - big_text_width(text, 1)) / 2;
    // The dark copy, one pixel right and down, must be drawn first to serve as the shadow of the
    // yellow text.
    draw_big_text(c, x + 1, 6, text, 1, kInk);
    draw_big_text(c, x, 5, text, 1, rgb(255, 226, 72));
    outline(c, kInk);
    write_image(out, path, c, ImageKind::sprite);
}

// Laid over the pitch view with its colours multiplied in: white leaves the view alone, so the
// edge is white and a dark ring, growing with the pitch, closes in on the ball.
void draw_darkening(ArtOutput& out) {
    const char* path = "image/GAZOU/TORIME.png";
    Canvas c = canvas_for(out, path);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            // Distance from the centre in units of half the width, for both axes, so the ring
            // stays a circle even on a canvas that is not square.
            double d = std::hypot(x + 0.5 - c.w / 2.0, y + 0.5 - c.h / 2.0) / (c.w / 2.0);
            double edge = std::clamp((d - 0.75) / 0.25, 0.0, 1.0);
            double ring = 0.8 * std::exp(-std::pow((d - 0.62) / 0.18, 2.0));
            // The middle is dimmed by 0.28, and a smooth step takes that to nothing between d =
            // 0.75 and d = 1.
            double dim = 0.28 * (1.0 - edge * edge * (3 - 2 * edge));
            // Taking the larger of the two keeps v at 0.2 or more. Their sum would reach 0.8 +
            // 0.28 = 1.08 at d = 0.62, making v negative, and std::pow of a negative base with
            // these exponents is not a number. From d = 1 outward v is forced to 1, because the
            // ring's tail never quite reaches zero.
            double v = d >= 1.0 ? 1.0 : 1.0 - std::max(ring, dim);
            // Shadows go toward night blue rather than grey.
            put(c, x, y,
                rgb(static_cast<int>(255 * std::pow(v, 1.1)),
                    static_cast<int>(255 * std::pow(v, 1.05)),
                    static_cast<int>(255 * std::pow(v, 0.8))));
        }
    }
    write_image(out, path, c, ImageKind::background);
}

Canvas ball_cell(Colour left, Colour right) {
    Canvas cell = make_canvas(kBallSheet.cell_w, kBallSheet.cell_h);
    Point centre{10, 10};
    Mask ball = make_mask(cell.w, cell.h);
    mask_circle(ball, centre, 6.6);
    // The whole ball is painted in the right colour first; this copy, cleared from x = 10 onward,
    // then lays the left colour over it. paint_shaded takes no outline colour, so no ink line is
    // asked for along the seam.
    Mask half = ball;
    for (int y = 0; y < cell.h; ++y) {
        for (int x = 0; x < cell.w; ++x) {
            if (x >= 10) {
                half.on[static_cast<std::size_t>(y) * cell.w + x] = 0;
            }
        }
    }
    paint_part(cell, ball, ramp_of(right), kInk);
    paint_shaded(cell, half, ramp_of(left));
    for (int side : {-1, 1}) {
        for (int i = -3; i <= 3; ++i) {
            // Steps of 20 degrees from -60 to 60. The cosine bows both seams toward the middle: on
            // the right, x is 13 at the centre row and 14 at the ends.
            double a = i * kPi / 9;
            put(cell, static_cast<int>(10 + side * (5.6 - 2.2 * std::cos(a))),
                static_cast<int>(10 + 5.2 * std::sin(a)), palette::kStitch);
        }
    }
    put(cell, 7, 6, rgb(255, 255, 255));
    return cell;
}

void draw_balls(ArtOutput& out) {
    Canvas shadow = make_canvas(kBallSheet.cell_w, kBallSheet.cell_h);
    // A darker, smaller ellipse inside a lighter one gives the shadow a softer edge.
    fill_ellipse(shadow, 10, 10, 7, 3.5, rgb(46, 42, 40));
    fill_ellipse(shadow, 10, 10, 5, 2.4, rgb(34, 30, 30));
    // Cell 0 is the plain ball, 1 the shadow, 2 the ball with a red left half and 3 the one with a
    // blue right half.
    write_sheet(
        out, kBallSheet,
        {ball_cell(palette::kBall, palette::kBall), shadow,
         ball_cell(rgb(226, 52, 52), palette::kBall), ball_cell(palette::kBall, rgb(56, 96, 220))});
}

// An unlit lamp ignores its colour: it is the same grey for all three and has no glint.
Canvas lamp(Colour on, bool lit) {
    Canvas cell = make_canvas(kCountSheet.cell_w, kCountSheet.cell_h);
    Mask m = make_mask(cell.w, cell.h);
    mask_circle(m, Point{8, 8}, 6);
    paint_part(cell, m, ramp_of(lit ? on : rgb(52, 56, 70)), kInk);
    if (lit) {
        put(cell, 6, 5, rgb(255, 255, 255));
    }
    return cell;
}

// Pips of the level-up bars: cells 2j + 2 full and 2j + 3 empty, for power, contact and speed.
Canvas pip(Colour colour, bool full) {
    Canvas cell = make_canvas(kIconSheet.cell_w, kIconSheet.cell_h);
    Mask m = make_mask(cell.w, cell.h);
    mask_rect(m, 9, 7, 12, 16);
    paint_part(cell, m, ramp_of(full ? colour : rgb(40, 44, 60)), kInk);
    if (!full) {
        // The dimmed frame keeps an empty pip recognisable as belonging to its ability, as the
        // dark filling is the same for all.
        frame_rect(cell, 9, 7, 12, 16, scaled(colour, 0.55));
    } else {
        fill_rect(cell, 11, 9, 2, 5, rgb(255, 255, 240));
    }
    return cell;
}

Canvas marker(int kind) {
    Canvas cell = make_canvas(kIconSheet.cell_w, kIconSheet.cell_h);
    Mask m = make_mask(cell.w, cell.h);
    if (kind == 0) {
        // The batter's mark: a helmet with a bat across it.
        mask_circle(m, Point{15, 15}, 6);
        paint_part(cell, m, ramp_of(rgb(204, 36, 40)), kInk);
        thick_line(cell, Point{8, 22}, Point{23, 9}, 1.3, palette::kBat);
    } else {
        // The catcher's mark: a mitt.
        mask_ellipse(m, Point{15, 15}, 7, 6);
        paint_part(cell, m, ramp_of(palette::kLeather), kInk);
        draw_line(cell, Point{11, 15}, Point{19, 15}, scaled(palette::kLeather, 0.5));
    }
    outline(cell, kInk);
    return cell;
}

// The other 32 icons: a small set of motifs in four colours.
Canvas motif(int index) {
    Canvas cell = make_canvas(kIconSheet.cell_w, kIconSheet.cell_h);
    constexpr std::array<Colour, 4> kTints = {rgb(232, 72, 56), rgb(244, 204, 52),
                                              rgb(64, 190, 236), rgb(120, 210, 90)};
    // Eight shapes in a row share a tint, and the remainder picks the shape: index 13 gives 13 / 8
    // = 1, yellow, and 13 % 8 = 5, the triangle. Past index 31 the tints start over.
    Colour tint = kTints[static_cast<std::size_t>(index / 8) % kTints.size()];
    Mask m = make_mask(cell.w, cell.h);
    switch (index % 8) {
        case 0:
            mask_circle(m, Point{15, 15}, 7);
            break;
        case 1:
            mask_polygon(m, {{15, 5},
                             {18, 12},
                             {25, 12},
                             {19, 17},
                             {21, 25},
                             {15, 20},
                             {9, 25},
                             {11, 17},
                             {5, 12},
                             {12, 12}});
            break;
        case 2:
            mask_capsule(m, Point{8, 22}, Point{22, 8}, 1.5, 3.0);
            break;
        case 3:
            mask_ellipse(m, Point{15, 16}, 8, 7);
            break;
        case 4:
            mask_rect(m, 8, 8, 14, 14);
            break;
        case 5:
            mask_polygon(m, {{15, 6}, {24, 22}, {6, 22}});
            break;
        case 6:
            // Two circles and a triangle in one mask make a heart, shaded and outlined as a single
            // shape.
            mask_circle(m, Point{11, 13}, 4.5);
            mask_circle(m, Point{19, 13}, 4.5);
            mask_polygon(m, {{7, 15}, {23, 15}, {15, 24}});
            break;
        default:
            mask_polygon(m, {{15, 5}, {25, 15}, {15, 25}, {5, 15}});
            break;
    }
    paint_part(cell, m, ramp_of(tint), kInk);
    outline(cell, kInk);
    return cell;
}

void draw_icons(ArtOutput& out) {
    constexpr std::array<Colour, 3> kAbility = {rgb(232, 72, 56), rgb(244, 204, 52),
                                                rgb(64, 190, 236)};
    std::vector<Canvas> cells = {marker(0), marker(1)};
    for (Colour colour : kAbility) {
        cells.push_back(pip(colour, true));
        cells.push_back(pip(colour, false));
    }
    // Two markers and six pips fill cells 0 to 7, so motifs start at cell 8 with index 0. The 8
    // subtracted below has to change along with the number of cells put in before this loop.
    for (int i = static_cast<int>(cells.size()); i < kIconSheet.cells; ++i) {
        cells.push_back(motif(i - 8));
    }
    write_sheet(out, kIconSheet, cells);
}

}  // namespace

void draw_hud_pieces(ArtOutput& out) {
    draw_cursor(out, "image/GAZOU/target_b.bmp", rgb(255, 196, 40));
    draw_cursor(out, "image/GAZOU/target.bmp", rgb(90, 220, 250));
    draw_banner(out);
    draw_darkening(out);
    draw_balls(out);
    std::vector<Canvas> lamps;
    for (Colour colour : {rgb(60, 220, 90), rgb(250, 210, 40), rgb(236, 60, 50)}) {
        // Unlit comes before lit, so colour j has cells 2j and 2j + 1; the pips go the other way
        // round, full before empty.
        lamps.push_back(lamp(colour, false));
        lamps.push_back(lamp(colour, true));
    }
    write_sheet(out, kCountSheet, lamps);
    draw_icons(out);
}
