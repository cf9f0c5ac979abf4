#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/families.h"
#include "art/palette.h"

namespace {

// The hicolor theme's usual application sizes.
constexpr std::array<int, 8> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};
// The web app's icons, as a phone's home screen and the browsers' install prompts ask for them.
constexpr std::array<int, 2> kWebIconSizes = {192, 512};
constexpr int kMaskableIconSize = 512;
// A phone cuts a maskable icon to any shape that holds the middle circle of 80 % of its side; the
// ball and bat are drawn this much smaller so that none of them is cut away.
constexpr double kMaskableMotifShare = 0.66;
// Drawn this many times larger and averaged down, so the round shapes stay round at 16 px.
constexpr int kOversample = 4;
// The rounded square's corner, in fractions of its side.
constexpr double kCornerShare = 0.2;

constexpr Colour kSkyTop = rgb(10, 14, 40);
constexpr Colour kSkyLow = rgb(40, 52, 120);

// Where a point of the icon lies, in fractions of its side.
Point at(double side, double fx, double fy) {
    return {side * fx, side * fy};
}

// A rounded square of night sky over the outfield grass and its fence; a corner of 0 fills the
// whole square.
void draw_ground(Canvas& c, double corner_share) {
    double side = c.w;
    double corner = side * corner_share;
    double fence_top = side * 0.7;
    double grass_top = side * 0.76;
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            double dx = std::max({corner - x - 0.5, x + 0.5 - (side - corner), 0.0});
            double dy = std::max({corner - y - 0.5, y + 0.5 - (side - corner), 0.0});
            if (corner > 0 && dx * dx + dy * dy > corner * corner) {
                continue;
            }
            Colour colour = mix(kSkyTop, kSkyLow, y / side);
            if (y >= grass_top) {
                colour = palette::kGrassDark;
            } else if (y >= fence_top) {
                colour = palette::kFence;
            }
            put(c, x, y, colour);
        }
    }
}

// The ball high over the fence, its stitches two arcs bowed toward its middle.
void draw_ball(Canvas& c) {
    double side = c.w;
    Point centre = at(side, 0.64, 0.34);
    double radius = side * 0.25;
    double rim = side * 0.035;
    fill_circle(c, centre.x, centre.y, radius + rim, palette::kInk);
    fill_circle(c, centre.x, centre.y, radius, palette::kBall);
    double stitch = side * 0.045;
    double bow = radius * 1.15;
    for (double across : {-1.0, 1.0}) {
        Point far = centre + Point{across * radius * 1.55, 0};
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                double from_ball = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y);
                double from_arc = std::hypot(x + 0.5 - far.x, y + 0.5 - far.y);
                if (from_ball < radius - rim && std::abs(from_arc - bow) < stitch) {
                    put(c, x, y, palette::kStitch);
                }
            }
        }
    }
}

// The bat, from the lower left up toward the ball, thick at the barrel.
void draw_bat(Canvas& c) {
    double side = c.w;
    Point handle = at(side, 0.1, 0.92);
    Point barrel = at(side, 0.42, 0.5);
    double rim = side * 0.035;
    Mask outer = make_mask(c.w, c.h);
    mask_capsule(outer, handle, barrel, side * 0.045 + rim, side * 0.09 + rim);
    paint_flat(c, outer, palette::kInk);
    Mask wood = make_mask(c.w, c.h);
    mask_capsule(wood, handle, barrel, side * 0.045, side * 0.09);
    paint_flat(c, wood, palette::kBat);
}

// Each pixel the average of its block; where part of the block is empty, partly clear.
IconPicture average_down(const Canvas& big, int size) {
    IconPicture icon{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size) * 4)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int r = 0, g = 0, b = 0, solid = 0;
            for (int sy = 0; sy < kOversample; ++sy) {
                for (int sx = 0; sx < kOversample; ++sx) {
                    int bx = x * kOversample + sx;
                    int by = y * kOversample + sy;
                    if (is_solid(big, bx, by)) {
                        Colour colour = pixel_at(big, bx, by);
                        r += colour.r;
                        g += colour.g;
                        b += colour.b;
                        ++solid;
                    }
                }
            }
            std::uint8_t* out = &icon.rgba[static_cast<std::size_t>(y * size + x) * 4];
            if (solid > 0) {
                out[0] = static_cast<std::uint8_t>(r / solid);
                out[1] = static_cast<std::uint8_t>(g / solid);
                out[2] = static_cast<std::uint8_t>(b / solid);
                out[3] = static_cast<std::uint8_t>(solid * 255 / (kOversample * kOversample));
            }
        }
    }
    return icon;
}

// The desktop's icon: the ball and bat on a rounded square.
IconPicture rounded_icon(int size) {
    Canvas big = make_canvas(size * kOversample, size * kOversample);
    draw_ground(big, kCornerShare);
    draw_ball(big);
    draw_bat(big);
    return average_down(big, size);
}

// The same ball and bat, smaller, on ground that fills the square to its corners.
IconPicture maskable_icon(int size) {
    Canvas big = make_canvas(size * kOversample, size * kOversample);
    draw_ground(big, 0);
    int motif_side = static_cast<int>(std::lround(big.w * kMaskableMotifShare));
    Canvas motif = make_canvas(motif_side, motif_side);
    draw_ball(motif);
    draw_bat(motif);
    int margin = (big.w - motif_side) / 2;
    blit(big, motif, margin, margin);
    return average_down(big, size);
}

}  // namespace

void draw_desktop_icons(ArtOutput& out) {
    std::vector<IconPicture> pictures;
    std::string largest;
    for (int size : kIconSizes) {
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        largest = "icons/hicolor/" + name + "/apps/bangarotta.png";
        pictures.push_back(rounded_icon(size));
        write_icon(out, largest, pictures.back());
    }
    write_windows_icon(out, "icons/bangarotta.ico", pictures, largest);
}

void draw_web_icons(ArtOutput& out) {
    for (int size : kWebIconSizes) {
        write_icon(out, "icons/web/icon-" + std::to_string(size) + ".png", rounded_icon(size));
    }
    write_icon(out, "icons/web/icon-maskable-" + std::to_string(kMaskableIconSize) + ".png",
               maskable_icon(kMaskableIconSize));
}
