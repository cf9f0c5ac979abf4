#include <cmath>

#include "art/families.h"
#include "art/palette.h"
#include "art/writer.h"

namespace {

using palette::kChalk;
using palette::kDirt;
using palette::kDirtDark;
using palette::kGrassDark;
using palette::kGrassLight;
using palette::kInk;

// The view from behind the plate. A ground point x across and at screen row y is drawn at
// column kPlateX + x * p with p = 1 - (kPlateY - y) / 600: everything shrinks toward the
// pitcher, as the pitched ball does.
constexpr double kPlateX = 315;
constexpr double kPlateY = 400;
constexpr double kShrink = 600;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

constexpr double kMoundY = 100;  // the rubber; the pitcher, drawn about (315, 55), stands on it
constexpr double kStripe = 80;   // mowing stripes, in ground units across
constexpr double kBoxTop = 352;  // far edge of the batter's boxes

double perspective(double row) {
    return 1.0 - (kPlateY - row) / kShrink;
}

Point ground(double x, double row) {
    return {kPlateX + x * perspective(row), row};
}

Colour dirt_at(int px, int py) {
    std::uint32_t h = hash3(px, py, 21);
    return h % 15 == 0 ? kDirtDark : (h % 31 == 0 ? mix(kDirt, palette::kWhite, 0.2) : kDirt);
}

Colour grass_at(int px, int py) {
    double x = (px + 0.5 - kPlateX) / perspective(py + 0.5);
    int stripe = static_cast<int>(std::floor(x / kStripe + 0.5));
    Colour c = (stripe & 1) != 0 ? kGrassDark : kGrassLight;
    // A little haze far away keeps the eye on the ball.
    c = mix(c, rgb(150, 190, 130), 0.18 * (1.0 - py / static_cast<double>(kHeight)));
    return hash3(px, py, 23) % 19 == 0 ? scaled(c, 0.92) : c;
}

bool in_home_dirt(int px, int py) {
    double dx = (px - kPlateX) / 250.0;
    double dy = (py - 418.0) / 84.0;
    return dx * dx + dy * dy < 1.0;
}

bool in_mound(int px, int py) {
    double dx = (px - kPlateX) / 92.0;
    double dy = (py - kMoundY) / 30.0;
    return dx * dx + dy * dy < 1.0;
}

bool in_infield_skin(int px, int py) {
    double side = (px - kPlateX) / 320.0;
    return py < 26 + side * side * 70;
}

void chalk_line(Canvas& c, Point a, Point b, double r) {
    thick_line(c, a, b, r, kChalk);
}

void draw_box(Canvas& c, double x0, double x1, double row0, double row1) {
    Point a = ground(x0, row0);
    Point b = ground(x1, row0);
    Point d = ground(x0, row1);
    Point e = ground(x1, row1);
    chalk_line(c, a, b, 1.0);
    chalk_line(c, b, e, 1.0);
    chalk_line(c, e, d, 1.0);
    chalk_line(c, d, a, 1.0);
}

void draw_plate(Canvas& c) {
    std::vector<Point> plate = {ground(-36, 394), ground(36, 394), ground(36, 405), ground(0, 416),
                                ground(-36, 405)};
    std::vector<Point> rim;
    for (const Point& p : plate) {
        rim.push_back(p + Point{(p.x - kPlateX) * 0.08, (p.y - 405) * 0.2});
    }
    fill_polygon(c, rim, kInk);
    fill_polygon(c, plate, palette::kWhite);
    thick_line(c, ground(-34, 395), ground(34, 395), 0.5, rgb(255, 255, 255));
}

void draw_mound(Canvas& c) {
    for (int py = 0; py < kHeight; ++py) {
        for (int px = 0; px < kWidth; ++px) {
            if (!in_mound(px, py)) {
                continue;
            }
            double dx = (px - kPlateX) / 92.0;
            double dy = (py - kMoundY + 6) / 30.0;
            Colour base = dirt_at(px, py);
            // Lit from the top of the hill, darker down its slope toward us.
            put(c, px, py,
                dither(base, mix(base, palette::kWhite, 0.18), 1.0 - (dx * dx + dy * dy), px, py));
        }
    }
    fill_rect(c, static_cast<int>(kPlateX) - 14, static_cast<int>(kMoundY) - 2, 28, 5, kInk);
    fill_rect(c, static_cast<int>(kPlateX) - 13, static_cast<int>(kMoundY) - 1, 26, 3, kChalk);
}

}  // namespace

void draw_pitch_view(ArtOutput& out) {
    Canvas c = make_canvas(kWidth, kHeight);
    for (int py = 0; py < kHeight; ++py) {
        for (int px = 0; px < kWidth; ++px) {
            bool dirt = in_home_dirt(px, py) || in_infield_skin(px, py);
            put(c, px, py, dirt ? dirt_at(px, py) : grass_at(px, py));
        }
    }
    // Grass edges cast a thin shadow onto the dirt.
    for (int py = 1; py < kHeight; ++py) {
        for (int px = 0; px < kWidth; ++px) {
            if (in_infield_skin(px, py) == false && in_infield_skin(px, py - 1)) {
                put(c, px, py - 1, kDirtDark);
            }
        }
    }
    draw_mound(c);
    // Foul lines from the back of the plate, and the catcher's box behind it.
    for (int side : {-1, 1}) {
        Point from = ground(side * 38.0, 414);
        Point to{kPlateX + side * 355.0, 165};
        // The lines start beyond the batter's boxes, whose chalk is not walked over.
        double t = (from.y - kBoxTop) / (from.y - to.y);
        chalk_line(c, lerp(from, to, t), to, 1.6);
    }
    chalk_line(c, ground(-48, 418), ground(-48, 480), 1.0);
    chalk_line(c, ground(48, 418), ground(48, 480), 1.0);
    draw_box(c, -215, -62, kBoxTop, 462);
    draw_box(c, 62, 215, kBoxTop, 462);
    draw_plate(c);
    write_image(out, "image/GAZOU/BG.bmp", c, ImageKind::background);
}
