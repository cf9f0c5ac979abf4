#pragma once

#include <cstdint>
#include <vector>

// The generator's own small raster kit: pictures are drawn here, pixel by pixel, and only the
// writer hands them to SDL. Nothing random: texture comes from a hash of the position.

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

constexpr Colour rgb(int r, int g, int b) {
    return Colour{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                  static_cast<std::uint8_t>(b)};
}

struct Point {
    double x = 0;
    double y = 0;
};

inline Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
inline Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
inline Point operator*(Point a, double k) {
    return {a.x * k, a.y * k};
}
Point lerp(Point a, Point b, double t);

// A picture with a transparency flag per pixel; transparent pixels become the colour key when
// a sprite is written.
struct Canvas {
    int w = 0;
    int h = 0;
    std::vector<Colour> pixels;
    std::vector<std::uint8_t> solid;
};

Canvas make_canvas(int w, int h);
Canvas make_filled(int w, int h, Colour c);
bool inside(const Canvas& c, int x, int y);
bool is_solid(const Canvas& c, int x, int y);
Colour pixel_at(const Canvas& c, int x, int y);
void put(Canvas& c, int x, int y, Colour colour);
void clear_pixel(Canvas& c, int x, int y);
// Copies the solid pixels of src with its top-left corner at (x, y).
void blit(Canvas& dst, const Canvas& src, int x, int y);
Canvas mirrored(const Canvas& src);

// Colour arithmetic.
Colour mix(Colour a, Colour b, double t);
Colour scaled(Colour c, double k);
std::uint32_t hash3(int x, int y, int seed);
// Ordered 4 x 4 dither: true where the fraction t wins at this pixel.
bool dither_on(double t, int x, int y);
Colour dither(Colour a, Colour b, double t, int x, int y);

// Flat shapes.
void fill_rect(Canvas& c, int x, int y, int w, int h, Colour colour);
void frame_rect(Canvas& c, int x, int y, int w, int h, Colour colour);
void fill_circle(Canvas& c, double cx, double cy, double r, Colour colour);
void fill_ellipse(Canvas& c, double cx, double cy, double rx, double ry, Colour colour);
void fill_polygon(Canvas& c, const std::vector<Point>& poly, Colour colour);
void draw_line(Canvas& c, Point a, Point b, Colour colour);
void thick_line(Canvas& c, Point a, Point b, double r, Colour colour);

// Masks gather a part's shape before it is painted with its shading and outline.
struct Mask {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> on;
};

Mask make_mask(int w, int h);
bool mask_at(const Mask& m, int x, int y);
void mask_set(Mask& m, int x, int y);
void mask_circle(Mask& m, Point c, double r);
void mask_ellipse(Mask& m, Point c, double rx, double ry);
// A limb: a round-ended stroke whose radius runs from r0 at a to r1 at b.
void mask_capsule(Mask& m, Point a, Point b, double r0, double r1);
void mask_polygon(Mask& m, const std::vector<Point>& poly);
void mask_rect(Mask& m, int x, int y, int w, int h);
void mask_cut(Mask& m, const Mask& away);

// Three tones of one colour, lit from the upper left.
struct Ramp {
    Colour light;
    Colour base;
    Colour dark;
};

Ramp ramp_of(Colour base);
void paint_flat(Canvas& c, const Mask& m, Colour colour);
void paint_shaded(Canvas& c, const Mask& m, const Ramp& ramp);
// A dark ring around the part first, so it reads against whatever it is drawn over.
void paint_part(Canvas& c, const Mask& m, const Ramp& ramp, Colour line);
// A dark ring around the whole silhouette.
void outline(Canvas& c, Colour line);
