/*
 * Software drawing on two kinds of grid: a Canvas, which holds a colour and a solid flag per
 * pixel, and a Mask, which holds only on or off. Filled shapes test pixel centres through
 * scan_polygon or scan_box, then write with put or mask_set, which ignore points outside the grid.
 * Shaded parts take two steps: build a mask, then paint it with a ramp of three tones. Colour
 * helpers round and clamp, and the hash and dither depend only on their arguments, so the same
 * calls give the same picture.
 */
#include "art/raster.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Thresholds for dither_on, four rows of four. Each value from 0 to 15 appears once, so every step
// of 1/16 switches on one more pixel per block.
constexpr std::array<int, 16> kBayer = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

// Clamping after rounding makes an overshoot stop at 0 or 255 instead of wrapping to a wrong
// colour.
int clamp_byte(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// Also returns in t how far along the segment the nearest point lies, from 0 at a to 1 at b. When
// a and b coincide t is 0, which avoids dividing by zero.
double distance_to_segment(Point p, Point a, Point b, double& t) {
    Point ab = b - a;
    double len2 = ab.x * ab.x + ab.y * ab.y;
    t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0, 1.0) : 0.0;
    Point q = a + ab * t;
    return std::hypot(p.x - q.x, p.y - q.y);
}

// Pixel centres inside an even-odd polygon, row by row.
template <typename Plot>
void scan_polygon(int w, int h, const std::vector<Point>& poly, Plot plot) {
    if (poly.size() < 3) {
        return;
    }
    double top = poly[0].y;
    double bottom = poly[0].y;
    for (const Point& p : poly) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    int y0 = std::max(0, static_cast<int>(std::floor(top)));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
        double sy = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            Point a = poly[i];
            Point b = poly[(i + 1) % poly.size()];
            // One end counts and the other does not, so a corner lying exactly on the row is not
            // counted twice and crossings stay paired. Level edges fail both tests, so the
            // division below never meets a zero height.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(xs.begin(), xs.end());
        // Even-odd rule: the inside lies between the first and second crossing, the third and
        // fourth, and so on.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Picks the pixels whose centres lie between the crossings: 2.3 and 5.7 give columns 2
            // to 5, with centres 2.5 to 5.5.
            int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
            int xb = std::min(w - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
            for (int x = xa; x <= xb; ++x) {
                plot(x, y);
            }
        }
    }
}

// Calls plot for each pixel in the box whose centre passes the test. The box is cut to the grid
// first, so a shape partly outside costs nothing extra.
template <typename Test, typename Plot>
void scan_box(int w, int h, double x0, double y0, double x1, double y1, Test test, Plot plot) {
    int xa = std::max(0, static_cast<int>(std::floor(x0)));
    int xb = std::min(w - 1, static_cast<int>(std::ceil(x1)));
    int ya = std::max(0, static_cast<int>(std::floor(y0)));
    int yb = std::min(h - 1, static_cast<int>(std::ceil(y1)));
    for (int y = ya; y <= yb; ++y) {
        for (int x = xa; x <= xb; ++x) {
            if (test(Point{x + 0.5, y + 0.5})) {
                plot(x, y);
            }
        }
    }
}

}  // namespace

// t is not clamped, so values outside 0 to 1 continue the line past a or b.
Point lerp(Point a, Point b, double t) {
    return a + (b - a) * t;
}

// Starts fully transparent: the colours are set, but no pixel is solid until put writes it.
Canvas make_canvas(int w, int h) {
    Canvas c;
    c.w = w;
    c.h = h;
    c.pixels.assign(static_cast<std::size_t>(w) * h, Colour{});
    c.solid.assign(static_cast<std::size_t>(w) * h, 0);
    return c;
}

Canvas make_filled(int w, int h, Colour colour) {
    Canvas c = make_canvas(w, h);
    std::fill(c.pixels.begin(), c.pixels.end(), colour);
    std::fill(c.solid.begin(), c.solid.end(), 1);
    return c;
}

bool inside(const Canvas& c, int x, int y) {
    return x >= 0 && y >= 0 && x < c.w && y < c.h;
}

// False outside the canvas, so callers can ask about neighbours at the border without a check.
bool is_solid(const Canvas& c, int x, int y) {
    return inside(c, x, y) && c.solid[static_cast<std::size_t>(y) * c.w + x] != 0;
}

// Does not check bounds, so the caller must know the point is inside. For a transparent pixel it
// still returns the stored colour.
Colour pixel_at(const Canvas& c, int x, int y) {
    return c.pixels[static_cast<std::size_t>(y) * c.w + x];
}

// Dropping points outside is what lets shapes hang over the edge.
void put(Canvas& c, int x, int y, Colour colour) {
    if (!inside(c, x, y)) {
        return;
    }
    std::size_t i = static_cast<std::size_t>(y) * c.w + x;
    c.pixels[i] = colour;
    c.solid[i] = 1;
}

// Only the flag changes; the old colour stays stored.
void clear_pixel(Canvas& c, int x, int y) {
    if (inside(c, x, y)) {
        c.solid[static_cast<std::size_t>(y) * c.w + x] = 0;
    }
}

// Transparent source pixels leave the target as it was.
void blit(Canvas& dst, const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.h; ++sy) {
        for (int sx = 0; sx < src.w; ++sx) {
            if (is_solid(src, sx, sy)) {
                put(dst, x + sx, y + sy, pixel_at(src, sx, sy));
            }
        }
    }
}

Canvas mirrored(const Canvas& src) {
    Canvas out = make_canvas(src.w, src.h);
    for (int y = 0; y < src.h; ++y) {
        for (int x = 0; x < src.w; ++x) {
            if (is_solid(src, x, y)) {
                put(out, src.w - 1 - x, y, pixel_at(src, x, y));
            }
        }
    }
    return out;
}

// Gives a at t = 0 and b at t = 1; 100 and 200 at 0.25 give 125.
Colour mix(Colour a, Colour b, double t) {
    return rgb(clamp_byte(a.r + (b.r - a.r) * t), clamp_byte(a.g + (b.g - a.g) * t),
               clamp_byte(a.b + (b.b - a.b) * t));
}

Colour scaled(Colour c, double k) {
    return rgb(clamp_byte(c.r * k), clamp_byte(c.g * k), clamp_byte(c.b * k));
}

// Unsigned arithmetic wraps by definition, so negative coordinates work too. The shifts fold high
// bits into the low ones, which matter to callers taking a remainder.
std::uint32_t hash3(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

bool dither_on(double t, int x, int y) {
    int cell = kBayer[static_cast<std::size_t>((y & 3) * 4 + (x & 3))];
    // The half keeps both ends exact: t = 0 lights no pixel, t = 1 lights all 16, and t = 0.5
    // lights the eight cells from 0 to 7.
    return t * 16.0 > cell + 0.5;
}

// Picks one of the two colours and never blends them, so no new colour enters the picture.
Colour dither(Colour a, Colour b, double t, int x, int y) {
    return dither_on(t, x, y) ? b : a;
}

void fill_rect(Canvas& c, int x, int y, int w, int h, Colour colour) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            put(c, xx, yy, colour);
        }
    }
}

// The border lies inside the w x h area, not around it.
void frame_rect(Canvas& c, int x, int y, int w, int h, Colour colour) {
    fill_rect(c, x, y, w, 1, colour);
    fill_rect(c, x, y + h - 1, w, 1, colour);
    fill_rect(c, x, y, 1, h, colour);
    fill_rect(c, x + w - 1, y, 1, h, colour);
}

void fill_circle(Canvas& c, double cx, double cy, double r, Colour colour) {
    fill_ellipse(c, cx, cy, r, r, colour);
}

void fill_ellipse(Canvas& c, double cx, double cy, double rx, double ry, Colour colour) {
    scan_box(
        c.w, c.h, cx - rx, cy - ry, cx + rx, cy + ry,
        [&](Point p) {
            double dx = (p.x - cx) / rx;
            double dy = (p.y - cy) / ry;
            return dx * dx + dy * dy <= 1.0;
        },
        [&](int x, int y) { put(c, x, y, colour); });
}

void fill_polygon(Canvas& c, const std::vector<Point>& poly, Colour colour) {
    scan_polygon(c.w, c.h, poly, [&](int x, int y) { put(c, x, y, colour); });
}

void draw_line(Canvas& c, Point a, Point b, Colour colour) {
    int x0 = static_cast<int>(std::floor(a.x));
    int y0 = static_cast<int>(std::floor(a.y));
    int x1 = static_cast<int>(std::floor(b.x));
    int y1 = static_cast<int>(std::floor(b.y));
    int dx = std::abs(x1 - x0);
    // Kept negative so that err can hold the sum of both distances, which makes one loop serve
    // every direction.
    int dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1;
    int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put(c, x0, y0, colour);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        int e2 = 2 * err;
        // Both tests use the e2 taken before either step, and both may pass, giving a diagonal
        // move. From (0, 0) to (3, 1) the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// r is half the thickness, and the ends are round. The mask covers the whole canvas, so even a
// short line costs a full pass over it.
void thick_line(Canvas& c, Point a, Point b, double r, Colour colour) {
    Mask m = make_mask(c.w, c.h);
    mask_capsule(m, a, b, r, r);
    paint_flat(c, m, colour);
}

Mask make_mask(int w, int h) {
    Mask m;
    m.w = w;
    m.h = h;
    m.on.assign(static_cast<std::size_t>(w) * h, 0);
    return m;
}

// Outside counts as off, so a part touching the border is shaded there as at any other edge.
bool mask_at(const Mask& m, int x, int y) {
    return x >= 0 && y >= 0 && x < m.w && y < m.h &&
           m.on[static_cast<std::size_t>(y) * m.w + x] != 0;
}

void mask_set(Mask& m, int x, int y) {
    if (x >= 0 && y >= 0 && x < m.w && y < m.h) {
        m.on[static_cast<std::size_t>(y) * m.w + x] = 1;
    }
}

void mask_circle(Mask& m, Point c, double r) {
    mask_ellipse(m, c, r, r);
}

void mask_ellipse(Mask& m, Point c, double rx, double ry) {
    scan_box(
        m.w, m.h, c.x - rx, c.y - ry, c.x + rx, c.y + ry,
        [&](Point p) {
            double dx = (p.x - c.x) / rx;
            double dy = (p.y - c.y) / ry;
            return dx * dx + dy * dy <= 1.0;
        },
        [&](int x, int y) { mask_set(m, x, y); });
}

// The radius runs evenly from r0 at a to r1 at b, so 4 and 2 give 3 halfway. The box grows by the
// larger one so neither end is cut off.
void mask_capsule(Mask& m, Point a, Point b, double r0, double r1) {
    double r = std::max(r0, r1);
    scan_box(
        m.w, m.h, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
        std::max(a.y, b.y) + r,
        [&](Point p) {
            double t = 0;
            double d = distance_to_segment(p, a, b, t);
            return d <= r0 + (r1 - r0) * t;
        },
        [&](int x, int y) { mask_set(m, x, y); });
}

void mask_polygon(Mask& m, const std::vector<Point>& poly) {
    scan_polygon(m.w, m.h, poly, [&](int x, int y) { mask_set(m, x, y); });
}

void mask_rect(Mask& m, int x, int y, int w, int h) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            mask_set(m, xx, yy);
        }
    }
}

// Matches cells by their place in the array, so both masks need the same width for the cut to land
// where expected.
void mask_cut(Mask& m, const Mask& away) {
    for (std::size_t i = 0; i < m.on.size() && i < away.on.size(); ++i) {
        if (away.on[i] != 0) {
            m.on[i] = 0;
        }
    }
}

Ramp ramp_of(Colour base) {
    // Shadows lean toward violet and lights toward warm white, which keeps small sprites lively.
    Colour dark = mix(scaled(base, 0.62), rgb(40, 24, 72), 0.18);
    // For a grey of 100 the light tone is (150, 148, 142) and the dark one (58, 55, 64).
    Colour light = mix(base, rgb(255, 250, 232), 0.32);
    return Ramp{light, base, dark};
}

void paint_flat(Canvas& c, const Mask& m, Colour colour) {
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            if (mask_at(m, x, y)) {
                put(c, x, y, colour);
            }
        }
    }
}

void paint_shaded(Canvas& c, const Mask& m, const Ramp& ramp) {
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            if (!mask_at(m, x, y)) {
                continue;
            }
            bool lit = !mask_at(m, x - 1, y) || !mask_at(m, x, y - 1);
            // The second pixel from the right edge is darkened too, but only where the part also
            // reaches two pixels left. Away from top and bottom, a row of five becomes light,
            // base, base, dark, dark, while a row of three keeps its base tone in the middle.
            bool shadow = !mask_at(m, x + 1, y) || !mask_at(m, x, y + 1) ||
                          (!mask_at(m, x + 2, y) && mask_at(m, x - 2, y));
            Colour colour = ramp.base;
            // Shadow wins where both apply, so a part one pixel wide comes out dark.
            if (shadow) {
                colour = ramp.dark;
            } else if (lit) {
                colour = ramp.light;
            }
            put(c, x, y, colour);
        }
    }
}

// The line goes on pixels just outside the mask, so the part keeps its full size but covers a rim
// of whatever was painted there before.
void paint_part(Canvas& c, const Mask& m, const Ramp& ramp, Colour line) {
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            if (mask_at(m, x, y)) {
                continue;
            }
            if (mask_at(m, x - 1, y) || mask_at(m, x + 1, y) || mask_at(m, x, y - 1) ||
                mask_at(m, x, y + 1)) {
                put(c, x, y, line);
            }
        }
    }
    paint_shaded(c, m, ramp);
}

void outline(Canvas& c, Colour line) {
    // Neighbours are read from this copy; otherwise fresh line pixels would count as solid and the
    // line would spread right and down across the canvas.
    Canvas before = c;
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            if (is_solid(before, x, y)) {
                continue;
            }
            if (is_solid(before, x - 1, y) || is_solid(before, x + 1, y) ||
                is_solid(before, x, y - 1) || is_solid(before, x, y + 1)) {
                put(c, x, y, line);
            }
        }
    }
}
