/*
 * Paints five menu pictures pixel by pixel: the title screen, a muted backdrop, two tile frames
 * and a question-mark badge. draw_menus runs one function after another, and each takes a canvas
 * by its image path, paints it from back to front and hands it to write_image under that same
 * path. The pictures share no pixels, so the order of those calls is free, but inside a function
 * later shapes cover earlier ones and the order of steps matters. Gradients, glows and seams come
 * from the helpers at the top.
 */
#include <algorithm>
#include <cmath>

#include "art/families.h"
#include "art/palette.h"
#include "art/pixel_font.h"
#include "art/writer.h"

namespace {

using palette::kInk;

constexpr double kPi = 3.14159265358979;

// A vertical gradient through a few colours, dithered between neighbours.
Colour gradient(const std::vector<Colour>& stops, double t, int x, int y) {
    // Stretches t over the gaps between stops, so at least two stops are needed. With five stops,
    // t = 0.5 becomes 2.0 and gives the third colour exactly.
    t = std::clamp(t, 0.0, 1.0) * static_cast<double>(stops.size() - 1);
    // At t = 1 the whole part would be the last index and i + 1 would run off the end, so i stops
    // one short and the fraction becomes 1.0 instead.
    std::size_t i = std::min(static_cast<std::size_t>(t), stops.size() - 2);
    return dither(stops[i], stops[i + 1], t - static_cast<double>(i), x, y);
}

// A baseball's two seams with their stitches, around a centre.
void draw_seams(Canvas& c, Point centre, double r, Colour seam, Colour stitch) {
    // The curves are stamped as overlapping dots, so too few steps for a large r would leave gaps.
    constexpr int kSteps = 160;
    double thickness = std::max(1.0, r / 60.0);
    double stitch_len = std::max(2.0, r / 16.0);
    for (int side : {-1, 1}) {
        for (int i = 0; i <= kSteps; ++i) {
            // The angle sweeps about 76 degrees either side of level. At its middle the seam is
            // 0.45 r from the centre, and it bends outward toward both ends.
            double a = kPi * (-0.42 + 0.84 * i / kSteps);
            Point p = centre + Point{side * (1.35 - 0.9 * std::cos(a)) * r, 0.92 * r * std::sin(a)};
            // The ends of the curve run past the ball (about 1.13 r sideways), so dots that would
            // touch the rim are dropped.
            if (std::hypot(p.x - centre.x, p.y - centre.y) > r - thickness - 1) {
                continue;
            }
            fill_circle(c, p.x, p.y, thickness, seam);
            if (i % 8 == 4) {
                // At right angles to the curve's own direction, so stitches cross the seam.
                // Dividing by its length makes them equally long all the way round.
                Point normal{-0.92 * std::cos(a), side * 0.9 * std::sin(a)};
                double n = std::hypot(normal.x, normal.y);
                normal = normal * (stitch_len / n);
                // Only the far end is lifted, which slants the stitch.
                draw_line(c, p - normal, p + normal + Point{0, -stitch_len * 0.4}, stitch);
            }
        }
    }
}

// The glow blends with what is already on the canvas, so the sky must be painted before this is
// called.
void draw_tower(Canvas& c, int x, int top, int bottom) {
    // The glow first, then the pole and the bank of lamps on top of it.
    for (int y = top - 50; y < top + 50; ++y) {
        for (int px = x - 60; px < x + 60; ++px) {
            // The 1.2 flattens the glow to 60 pixels sideways and 50 up and down, which matches
            // the loop bounds.
            double d = std::hypot(px - x, (y - top) * 1.2) / 60.0;
            // pixel_at does not check its bounds, and a tower at x = 26 has a glow starting at
            // column -34.
            if (d < 1.0 && inside(c, px, y)) {
                Colour under = pixel_at(c, px, y);
                put(c, px, y, dither(under, mix(under, rgb(255, 240, 180), 0.35), 1.0 - d, px, y));
            }
        }
    }
    fill_rect(c, x - 2, top, 4, bottom - top, rgb(30, 32, 50));
    fill_rect(c, x - 14, top - 10, 28, 14, rgb(40, 40, 56));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 6; ++col) {
            // Odd rows shift one pixel to stagger the lamps; the last still ends inside the
            // 28-pixel bank.
            fill_rect(c, x - 12 + col * 4 + (row % 2), top - 8 + row * 4, 3, 3, rgb(255, 250, 210));
        }
    }
}

void draw_title(ArtOutput& out) {
    Canvas c = canvas_for(out, "image/GAZOU/TITLE.bmp");
    const std::vector<Colour> sky = {rgb(10, 12, 36), rgb(18, 22, 58), rgb(30, 38, 88),
                                     rgb(50, 60, 120), rgb(84, 84, 140)};
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            // The sky reaches its last colour at row 300 and holds it below.
            put(c, x, y, gradient(sky, y / 300.0, x, y));
            // About one pixel in 420 becomes a star. The hash depends only on position and seed,
            // so the same stars appear on every run.
            if (y < 230 && hash3(x, y, 31) % 420 == 0) {
                put(c, x, y, rgb(230, 230, 255));
            }
        }
    }
    // The big ball the ace stands in front of.
    Point ball{500, 230};
    fill_circle(c, ball.x, ball.y, 126, rgb(30, 34, 70));
    fill_circle(c, ball.x, ball.y, 122, rgb(62, 70, 122));
    // Smaller and moved up and left, which leaves a darker crescent at the lower right as shading.
    fill_circle(c, ball.x - 10, ball.y - 12, 104, rgb(70, 80, 134));
    draw_seams(c, ball, 122, rgb(130, 60, 90), rgb(150, 80, 110));
    // Both poles run down to row 300, below the rim of the stands there, so the stands painted
    // next hide their feet.
    draw_tower(c, 26, 120, 300);
    draw_tower(c, 622, 150, 300);
    // The stands under the lights, and the field in front of them.
    for (int y = 270; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            // The rim is a shallow arch: row 270 in the middle, falling to about 290 at the sides.
            // That is why the loop starts at 270.
            double rim = 290 - 20 * std::cos((x - 320) / 640.0 * kPi);
            if (y < rim) {
                continue;
            }
            if (y < rim + 4) {
                put(c, x, y, rgb(120, 126, 150));
            } else if (y < 352) {
                Colour seat = (y / 5) % 2 == 0 ? rgb(34, 38, 66) : rgb(28, 30, 54);
                // Hashing halved coordinates gives one value to each 2 x 2 block, and only its
                // even corner can be a fan, so no two fans touch.
                std::uint32_t h = hash3(x / 2, y / 2, 33);
                bool fan = h % 5 == 0 && x % 2 == 0 && y % 2 == 0;
                put(c, x, y, fan ? mix(rgb(240, 200, 140), seat, 0.3) : seat);
            } else if (y < 356) {
                put(c, x, y, palette::kFence);
            } else {
                // Widens the stripes toward the viewer: 40 pixels at row 356, where the divisor is
                // 1, and 120 at row 476, where it is 3.
                double across = (x - 320) / (1.0 + (y - 356) / 60.0);
                bool stripe = static_cast<int>(std::floor(across / 40 + 100)) % 2 == 0;
                Colour grass = stripe ? palette::kGrassDark : palette::kGrassLight;
                // The night tint starts at 0.35 by the fence and fades almost to nothing at the
                // bottom row.
                put(c, x, y, mix(grass, rgb(20, 30, 60), 0.35 * (1.0 - (y - 356) / 124.0)));
            }
        }
    }
    fill_polygon(c, {{320, 372}, {470, 430}, {320, 488}, {170, 430}}, palette::kDirt);
    fill_polygon(c, {{320, 386}, {430, 430}, {320, 474}, {210, 430}}, palette::kGrassLight);
    for (Point base : {Point{320, 374}, Point{466, 430}, Point{174, 430}, Point{320, 472}}) {
        fill_rect(c, static_cast<int>(base.x) - 4, static_cast<int>(base.y) - 2, 8, 4,
                  palette::kChalk);
    }
    // A quiet panel behind the menu so its grey words read.
    for (int y = 250; y < 348; ++y) {
        for (int x = 246; x < 420; ++x) {
            // At 0.6 the dither darkens 10 pixels of every 16, so the stands still show through.
            // It must follow them, since it reads what they painted.
            put(c, x, y, dither(pixel_at(c, x, y), rgb(8, 10, 24), 0.6, x, y));
        }
    }
    frame_rect(c, 246, 250, 174, 98, rgb(120, 126, 170));
    write_image(out, "image/GAZOU/TITLE.bmp", c, ImageKind::background);
}

void draw_mono(ArtOutput& out) {
    Canvas c = canvas_for(out, "image/GAZOU/BGmono.bmp");
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            // Passes 1 just before the corners, hence the cap in the next line.
            double vignette = std::hypot((x - 320) / 420.0, (y - 240) / 340.0);
            Colour base = mix(rgb(58, 64, 88), rgb(26, 28, 42), std::min(1.0, vignette));
            // Diagonal hatching: two pixels in every fourteen along a row.
            if ((x + y) % 14 < 2) {
                base = mix(base, rgb(110, 118, 150), 0.18);
            }
            put(c, x, y, base);
        }
    }
    draw_seams(c, Point{320, 236}, 250, rgb(72, 80, 108), rgb(80, 88, 118));
    for (int band : {0, 416}) {
        for (int y = band; y < band + 38; ++y) {
            for (int x = 0; x < c.w; ++x) {
                put(c, x, y, dither(rgb(20, 22, 34), rgb(30, 34, 50), (y - band) / 38.0, x, y));
            }
        }
        // The bright line sits on the edge facing the middle of the screen: row 37 of the upper
        // band, row 416 of the lower.
        fill_rect(c, 0, band == 0 ? 37 : band, c.w, 1, rgb(120, 130, 170));
    }
    write_image(out, "image/GAZOU/BGmono.bmp", c, ImageKind::background);
}

// The tile frame of the select screen, normal or lit.
void draw_frame(ArtOutput& out, const char* path, Colour metal, Colour inside_top,
                Colour inside_bottom) {
    Canvas c = canvas_for(out, path);
    constexpr double kCorner = 16;
    constexpr double kBorder = 12;
    Mask outer = make_mask(c.w, c.h);
    Mask inner = make_mask(c.w, c.h);
    // An octagon kept one pixel in from the canvas edge, which leaves room for the ink line around
    // it.
    mask_polygon(outer, {{kCorner, 1},
                         {c.w - kCorner, 1},
                         {c.w - 1.0, kCorner},
                         {c.w - 1.0, c.h - kCorner},
                         {c.w - kCorner, c.h - 1.0},
                         {kCorner, c.h - 1.0},
                         {1, c.h - kCorner},
                         {1, kCorner}});
    mask_rect(inner, static_cast<int>(kBorder), static_cast<int>(kBorder),
              c.w - 2 * static_cast<int>(kBorder), c.h - 2 * static_cast<int>(kBorder));
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            if (mask_at(inner, x, y)) {
                put(c, x, y, mix(inside_top, inside_bottom, y / static_cast<double>(c.h)));
            }
        }
    }
    // Cutting the window out of the plate leaves only the metal border, so the shading also
    // follows the inner edge and the gradient stays visible.
    Mask ring = outer;
    mask_cut(ring, inner);
    paint_part(c, ring, ramp_of(metal), kInk);
    Ramp r = ramp_of(metal);
    // paint_part has inked the first pixels inside the window; this inks the metal beside them,
    // making the inner line two pixels wide.
    frame_rect(c, static_cast<int>(kBorder) - 1, static_cast<int>(kBorder) - 1,
               c.w - 2 * static_cast<int>(kBorder) + 2, c.h - 2 * static_cast<int>(kBorder) + 2,
               kInk);
    fill_rect(c, 6, static_cast<int>(kCorner) + 2, 2, c.h - 2 * static_cast<int>(kCorner) - 4,
              r.light);
    for (Point rivet :
         {Point{8, 8}, Point{c.w - 9.0, 8}, Point{8, c.h - 9.0}, Point{c.w - 9.0, c.h - 9.0}}) {
        fill_circle(c, rivet.x, rivet.y, 3, kInk);
        fill_circle(c, rivet.x - 0.5, rivet.y - 0.5, 2, r.light);
    }
    // The rivets stick out over the cut corners, so the outline waits until they are drawn and
    // goes round them too.
    outline(c, kInk);
    write_image(out, path, c, ImageKind::sprite);
}

void draw_locked(ArtOutput& out) {
    Canvas c = canvas_for(out, "image/GAZOU/HATENA.bmp");
    Mask badge = make_mask(c.w, c.h);
    mask_polygon(badge, {{4, 1},
                         {c.w - 4.0, 1},
                         {c.w - 1.0, 4},
                         {c.w - 1.0, c.h - 4.0},
                         {c.w - 4.0, c.h - 1.0},
                         {4, c.h - 1.0},
                         {1, c.h - 4.0},
                         {1, 4}});
    paint_part(c, badge, ramp_of(rgb(70, 74, 96)), kInk);
    // Centres one glyph at scale 3, which is 15 x 21: on a 28 x 28 canvas it starts at (6, 3).
    int x = (c.w - kBigGlyphW * 3) / 2;
    int y = (c.h - kBigGlyphH * 3) / 2;
    // The ink copy goes first, one pixel down and right, so it shows as a drop shadow.
    draw_big_text(c, x + 1, y + 1, "?", 3, kInk);
    draw_big_text(c, x, y, "?", 3, rgb(236, 232, 210));
    outline(c, kInk);
    write_image(out, "image/GAZOU/HATENA.bmp", c, ImageKind::sprite);
}

}  // namespace

void draw_menus(ArtOutput& out) {
    draw_title(out);
    draw_mono(out);
    draw_frame(out, "image/GAZOU/WAKU2.bmp", rgb(104, 124, 168), rgb(30, 36, 62), rgb(18, 22, 40));
    draw_frame(out, "image/GAZOU/WAKU3.bmp", rgb(246, 196, 56), rgb(120, 90, 30), rgb(60, 40, 16));
    draw_locked(out);
}
