/*
 * Paints the whole ball park into one background picture. Each pixel is first turned back into a
 * field position and classed as crowd, chalk, dirt, warning track or grass; the diamond's marks,
 * the stands' walls and the outfield fence are then painted over that ground. The ground, the
 * fence, its signs and the poles take their depth from the same fence_depth, so they line up.
 * Speckles come from hashes of the pixel position with fixed seeds, which makes each run paint the
 * same picture.
 */
#include <cmath>
#include <cstdlib>
#include <string>

#include "art/families.h"
#include "art/palette.h"
#include "art/pixel_font.h"
#include "art/writer.h"

namespace {

using palette::kChalk;
using palette::kDirt;
using palette::kDirtDark;
using palette::kFence;
using palette::kGrassDark;
using palette::kGrassLight;
using palette::kInk;
using palette::kSkinWarm;
using palette::kWhite;

// The field picture: field point (x, y) is picture pixel (x + 1280, 830 - y / 2), so the field
// view scrolls over it in step with the ball. Heights rise a quarter of their value on screen.
constexpr int kOriginX = 1280;
constexpr int kOriginY = 830;
constexpr double kHeightToRows = 0.25;

// Where the ball meets the walls.
constexpr double kPole = 773;
constexpr double kFenceHeight = 321;
constexpr double kSideWall = 850;
constexpr double kSideWallNear = 550;
constexpr double kSideWallFar = 760;
constexpr double kSideWallHeight = 700;
// The stands' front follows y = |x| - kStandsOffset from |x| = kStandsStart outwards. At its start
// that is 80 - 300 = -220, exactly kBackstop, so it joins the backstop without a gap. Change one
// of the three and the others have to follow.
constexpr double kStandsOffset = 300;
constexpr double kStandsStart = 80;
constexpr double kBackstop = -220;

// Diamond, in field units (12 to the metre).
constexpr double kBase = 232.6;  // both coordinates of first and third base
// At 12 units to the metre the mound is 221 / 12 = 18.4 m from home, and the way from home to
// first is 232.6 * 1.414 = 329 units, or 27.4 m.
constexpr double kMoundY = 221;
constexpr double kInfieldArc = 348;
constexpr double kWarningTrack = 60;

constexpr Colour kTrack = rgb(178, 124, 80);
constexpr Colour kWall = kFence;
constexpr Colour kWallTop = rgb(232, 200, 60);
constexpr Colour kPoleColour = rgb(250, 214, 40);
constexpr Colour kSeatA = rgb(58, 66, 96);
constexpr Colour kSeatB = rgb(48, 54, 82);
constexpr Colour kConcrete = rgb(150, 150, 156);

// The outfield fence, as deep as the ball finds it.
double fence_depth(double x) {
    // Straight pieces, mirrored about x 0, each starting at the depth where the one before ends:
    // at 145 both sides give 1430, at 565 both give 1190. A changed slope or limit needs the later
    // constants moved too, or the wall gets a step. At the pole's 773 the depth is 1190 - 416 =
    // 774, so the fence meets the foul line there.
    double a = std::abs(x);
    if (a <= 65)
        return 1440;
    if (a <= 145)
        return 1440 - (a - 65) / 8;
    if (a <= 225)
        return 1430 - (a - 145) / 4;
    if (a <= 345)
        return 1410 - (a - 225) / 3;
    if (a <= 425)
        return 1370 - (a - 345) / 2;
    if (a <= 565)
        return 1330 - (a - 425);
    return 1190 - (a - 565) * 2;
}

// Two field units make one row, and greater depth lies higher up: 1440 becomes row 110. ground()
// holds the inverse and has to change with this and column_of.
int row_of(double y) {
    return static_cast<int>(std::lround(kOriginY - y / 2));
}
int column_of(double x) {
    return static_cast<int>(std::lround(x + kOriginX));
}

// The hash is taken per block of 3 x 3 pixels, so a spectator's pixels agree. One block in four is
// taken; its last row and column stay seat, which leaves a figure 2 x 2 pixels large with a row of
// skin over a row of shirt. The shirt uses higher bits of the hash than the test for a taken seat.
// Aisles 4 pixels wide come every 90 columns and are tested first, so nobody sits in them.
Colour crowd(int px, int py, int seed) {
    Colour seat = (py / 6) % 2 == 0 ? kSeatA : kSeatB;
    std::uint32_t h = hash3(px / 3, py / 3, seed);
    if (px % 90 < 4) {
        return (py % 4) < 2 ? kConcrete : scaled(kConcrete, 0.8);
    }
    if (h % 4 == 0 && (px % 3) != 2 && (py % 3) != 2) {
        constexpr Colour kShirts[] = {rgb(230, 80, 70),  rgb(240, 220, 90), rgb(240, 240, 240),
                                      rgb(90, 150, 230), rgb(250, 160, 60), rgb(120, 200, 120)};
        Colour shirt = kShirts[(h >> 8) % 6];
        return (py % 3) == 0 ? kSkinWarm : shirt;
    }
    return seat;
}

Colour grass(double x, double y, int px, int py) {
    // Mowed in a diagonal check, as grounds crews do.
    int u = static_cast<int>(std::floor((x + y) / 110.0));
    // floor and not a plain cast, since y - x is often negative and a cast would round towards
    // zero, making the strip around zero twice as wide. The & 1 below works for negative sums as
    // well.
    int v = static_cast<int>(std::floor((y - x) / 110.0));
    Colour c = ((u + v) & 1) != 0 ? kGrassLight : kGrassDark;
    if (hash3(px, py, 7) % 23 == 0) {
        c = scaled(c, 0.9);
    }
    return c;
}

Colour dirt(int px, int py) {
    std::uint32_t h = hash3(px, py, 11);
    return h % 17 == 0 ? kDirtDark : (h % 29 == 0 ? mix(kDirt, kWhite, 0.2) : kDirt);
}

bool near_value(double v, double target, double width) {
    return std::abs(v - target) <= width;
}

// The ground, pixel by pixel: stands outside the walls, then the field.
Colour ground(int px, int py) {
    // The first matching test decides the pixel, so the order is a priority: stands hide
    // everything, chalk lies over dirt, dirt over the track and grass. Moving the chalk test down
    // would bury the foul lines under the base paths.
    double x = px - kOriginX;
    double y = (kOriginY - py) * 2.0;
    double a = std::abs(x);
    if (y > fence_depth(x) || a > kSideWall) {
        return crowd(px, py, 1);
    }
    if (y < kBackstop || (a >= kStandsStart && y < a - kStandsOffset)) {
        return crowd(px, py, 2);
    }
    // Chalk: foul lines and the batter's boxes.
    if (y >= 0 && near_value(a, y, 2.5)) {
        return kChalk;
    }
    double mound = std::hypot(x, (y - kMoundY) * 1.0);
    double home = std::hypot(x, y * 1.2);
    // The dirt is a circle around the mound, kept to fair ground plus a margin of 25, minus a
    // diamond of grass. At (0, 100) the diamond test gives 132.6 < 204.6, so the point stays
    // grass. At (0, 480), just past second base, it gives 247.4, and the point is dirt.
    bool infield_skin = std::hypot(x, y - kMoundY) < kInfieldArc && y > 0 && a < y + 25;
    bool infield_grass = std::abs(x) + std::abs(y - kBase) < kBase - 28 && y > 30;
    bool base_path = std::abs(a - y) < 20 && y < kBase + 20 && y > 0;
    if (home < 60 || mound < 34 || (infield_skin && !infield_grass) || base_path) {
        return dirt(px, py);
    }
    if (y > fence_depth(x) - kWarningTrack) {
        return hash3(px, py, 13) % 13 == 0 ? kDirtDark : kTrack;
    }
    // Two dirt ovals beside home plate. Their centres at y -90 lie in front of the stands, whose
    // front is at y -120 for x 180.
    for (double cx : {-180.0, 180.0}) {
        if (std::hypot(x - cx, (y + 90) * 1.2) < 24) {
            return dirt(px, py);
        }
    }
    return grass(x, y, px, py);
}

void draw_diamond_marks(Canvas& c) {
    // Bases: drawn a little larger than life so they read when the view flies past.
    for (Point base : {Point{kBase, kBase}, Point{0, 2 * kBase}, Point{-kBase, kBase}}) {
        Point p{static_cast<double>(column_of(base.x)), static_cast<double>(row_of(base.y))};
        fill_polygon(c, {p + Point{-9, 0}, p + Point{0, -5}, p + Point{9, 0}, p + Point{0, 5}},
                     kChalk);
    }
    Point home{static_cast<double>(kOriginX), static_cast<double>(kOriginY)};
    fill_polygon(c,
                 {home + Point{-7, -3}, home + Point{7, -3}, home + Point{7, 0}, home + Point{0, 3},
                  home + Point{-7, 0}},
                 kChalk);
    for (int side : {-1, 1}) {
        // The left box has to be moved by its own width as well. The boxes span columns 1232 to
        // 1266 and 1294 to 1328, each 14 pixels from the middle of the plate.
        int x0 = kOriginX + side * 14 - (side < 0 ? 34 : 0);
        frame_rect(c, x0, kOriginY - 16, 34, 28, kChalk);
    }
    Point rubber{static_cast<double>(kOriginX), static_cast<double>(row_of(kMoundY))};
    fill_ellipse(c, rubber.x, rubber.y, 14, 6, mix(kDirt, kWhite, 0.15));
    fill_rect(c, kOriginX - 5, row_of(kMoundY) - 1, 10, 2, kChalk);
}

// The outfield wall: its foot where the fence is, its top kFenceHeight above it.
void draw_fence(Canvas& c) {
    // 321 * 0.25 gives 80 rows. Row 0 is the foot, and the top three rows form the coloured edge.
    int wall_rows = static_cast<int>(kFenceHeight * kHeightToRows);
    for (int px = 0; px < c.w; ++px) {
        double x = px - kOriginX;
        if (std::abs(x) > kSideWall) {
            continue;
        }
        int foot = row_of(fence_depth(x));
        for (int r = 0; r <= wall_rows; ++r) {
            int py = foot - r;
            Colour colour = kWall;
            if (r >= wall_rows - 2) {
                colour = kWallTop;
            } else if ((px / 24 + r / 20) % 2 == 0 && r > 3) {
                colour = mix(kWall, kWhite, 0.06);
            } else if (r <= 1) {
                colour = scaled(kWall, 0.6);
            }
            put(c, px, py, colour);
        }
    }
    // Distance signs, sheared to lie along the wall.
    for (double x : {-425.0, 0.0, 425.0}) {
        // The number is the straight distance from home in whole metres: 1440 / 12 = 120M in the
        // middle, and 1396 / 12, cut to 116M, at x 425 on either side.
        double depth = fence_depth(x);
        std::string text = std::to_string(static_cast<int>(std::hypot(x, depth) / 12)) + "M";
        constexpr int kScale = 3;
        int width = big_text_width(text, kScale);
        int left = column_of(x) - width / 2;
        // The text is painted upright on its own canvas first, then copied column by column. Each
        // column takes its height from the fence's foot at that x, so the letters follow the slope
        // of the wall.
        Canvas sign = make_canvas(width, kBigGlyphH * kScale);
        draw_big_text(sign, 0, 0, text, kScale, kWhite);
        for (int sx = 0; sx < sign.w; ++sx) {
            int foot = row_of(fence_depth(left + sx - kOriginX));
            for (int sy = 0; sy < sign.h; ++sy) {
                if (is_solid(sign, sx, sy)) {
                    put(c, left + sx, foot - wall_rows / 2 - sign.h / 2 + sy, kWhite);
                }
            }
        }
    }
    for (int side : {-1, 1}) {
        int px = column_of(side * kPole);
        int foot = row_of(fence_depth(kPole));
        // The ink rectangle is one pixel larger on each side than the coloured one painted over
        // it, which leaves a border; the last strip is a highlight along the left edge.
        fill_rect(c, px - 3, foot - wall_rows - 70, 6, wall_rows + 72, kInk);
        fill_rect(c, px - 2, foot - wall_rows - 69, 4, wall_rows + 70, kPoleColour);
        fill_rect(c, px - 2, foot - wall_rows - 69, 1, wall_rows + 70,
                  mix(kPoleColour, kWhite, 0.5));
    }
}

void draw_side_walls_and_stands(Canvas& c) {
    // The stands' front wall along both foul sides.
    for (double a = kStandsStart; a <= kSideWall; a += 0.5) {
        for (int side : {-1, 1}) {
            int px = column_of(side * a);
            int foot = row_of(a - kStandsOffset);
            for (int r = 0; r < 10; ++r) {
                put(c, px, foot - r, r < 2 ? scaled(kConcrete, 0.7) : kConcrete);
            }
        }
    }
    // The tall side walls that close the corners, seen edge on.
    int rise = static_cast<int>(kSideWallHeight * kHeightToRows);
    for (int side : {-1, 1}) {
        int px = column_of(side * kSideWall);
        // From 175 rows above the far end down to the foot of the near end: rows 275 to 555. The
        // second rectangle is one pixel smaller all round and leaves the ink as a border.
        fill_rect(c, px - 4, row_of(kSideWallFar) - rise, 8,
                  row_of(kSideWallNear) - row_of(kSideWallFar) + rise, kInk);
        fill_rect(c, px - 3, row_of(kSideWallFar) - rise + 1, 6,
                  row_of(kSideWallNear) - row_of(kSideWallFar) + rise - 2, kWall);
    }
    // The backstop net behind home plate.
    int top = row_of(kBackstop);
    for (int py = top; py < c.h; ++py) {
        for (int px = column_of(-kStandsStart); px <= column_of(kStandsStart); ++px) {
            // Two sets of diagonals, one every 6 pixels each way. 600 is a multiple of 6 and
            // doesn't shift the pattern.
            bool mesh = (px + py) % 6 == 0 || (px - py + 600) % 6 == 0;
            put(c, px, py, mesh ? rgb(200, 200, 200) : rgb(40, 44, 60));
        }
    }
}

}  // namespace

void draw_field(ArtOutput& out) {
    const SheetLayout& layout = kFieldSheet;
    Canvas c = make_canvas(layout.across * layout.cell_w, layout.down * layout.cell_h);
    for (int py = 0; py < c.h; ++py) {
        for (int px = 0; px < c.w; ++px) {
            put(c, px, py, ground(px, py));
        }
    }
    // These overwrite the ground, so they must follow the loop. The fence comes last and lies over
    // the side walls where they meet at x 850 on either side.
    draw_diamond_marks(c);
    draw_side_walls_and_stands(c);
    draw_fence(c);
    write_image(out, layout.path, c, ImageKind::background);
}
