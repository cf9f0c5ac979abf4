/*
 * Turns a frame of the wind-up into a pose and paints a pitcher in it. windup_pose blends the two
 * nearest keys, and draw_pitcher_figure places and scales the pose in a cell and paints the parts
 * from back to front. The parts are masks filled through Painter, so later ones cover earlier
 * ones. The trouser mask is shared: the thighs are added to it first, and draw_torso completes and
 * paints it.
 */
#include "art/figure.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/figure_parts.h"

namespace {

// A pose and the frame at which it is reached. Frames must rise strictly through kWindup, because
// windup_pose divides by the distance between neighbours. Positions are in figure units with y
// growing downwards, so a standing foot is at 0 and a head at -46.
struct Key {
    double frame;
    Pose pose;
};

// The wind-up, key by key. Each key is a pose the eye should catch; cells between keys blend.
const std::array<Key, 9> kWindup = {{
    {0,
     {{0, -46},
      {0, -40},
      {0, -22},
      {{-7.5, -29}, {7.5, -29}},
      {{-1.5, -31}, {1.5, -31}},
      {{-5, -11}, {5, -11}},
      {{-6, 0}, {6, 0}},
      1.0,
      false}},
    {20,
     {{0, -46},
      {0, -40},
      {0, -22},
      {{-8, -49}, {8, -49}},
      {{-1.5, -56}, {1.5, -56}},
      {{-5, -11}, {5, -11}},
      {{-6, 0}, {6, 0}},
      1.0,
      false}},
    {48,
     {{0, -47},
      {0, -41},
      {0, -23},
      {{-6, -33}, {6, -33}},
      {{-1, -37}, {1.5, -37}},
      {{-1, -11}, {8, -27}},
      {{-1, 0}, {5, -16}},
      0.45,
      false}},
    {64,
     {{1, -46},
      {1, -40},
      {1, -22},
      {{-8, -31}, {8, -36}},
      {{-14, -26}, {13, -38}},
      {{-3, -11}, {9, -19}},
      {{-3, 0}, {12, -8}},
      0.5,
      true}},
    {75,
     {{3, -43},
      {2, -37},
      {1, -20},
      {{-12, -40}, {9, -37}},
      {{-13, -52}, {15, -35}},
      {{-6, -10}, {8, -10}},
      {{-10, 0}, {11, 2}},
      0.65,
      true}},
    {84,
     {{1, -39},
      {0, -33},
      {1, -19},
      {{-11, -41}, {8, -28}},
      {{-5, -35}, {4, -31}},
      {{-5, -12}, {7, -9}},
      {{-8, -3}, {10, 2}},
      0.9,
      false}},
    {100,
     {{3, -35},
      {2, -29},
      {0, -18},
      {{0, -23}, {9, -27}},
      {{8, -15}, {6, -33}},
      {{-5, -17}, {7, -9}},
      {{-11, -23}, {10, 2}},
      0.95,
      false}},
    {160,
     {{0, -45},
      {0, -39},
      {0, -21},
      {{-8, -28}, {8, -29}},
      {{-4, -24}, {5, -27}},
      {{-6, -10}, {6, -10}},
      {{-8, 0}, {8, 0}},
      1.0,
      false}},
    {240,
     {{0, -45},
      {0, -39},
      {0, -21},
      {{-8, -28}, {8, -29}},
      {{-4, -24}, {5, -27}},
      {{-6, -10}, {6, -10}},
      {{-8, 0}, {8, 0}},
      1.0,
      false}},
}};

// Everything moves in a straight line except ball_in_hand, which switches halfway: the ball
// appears at frame 56, between keys 48 and 64, and is gone from frame 79.5, between 75 and 84.
Pose blend(const Pose& a, const Pose& b, double t) {
    Pose p;
    p.head = lerp(a.head, b.head, t);
    p.neck = lerp(a.neck, b.neck, t);
    p.pelvis = lerp(a.pelvis, b.pelvis, t);
    for (int i = 0; i < 2; ++i) {
        p.elbow[i] = lerp(a.elbow[i], b.elbow[i], t);
        p.hand[i] = lerp(a.hand[i], b.hand[i], t);
        p.knee[i] = lerp(a.knee[i], b.knee[i], t);
        p.foot[i] = lerp(a.foot[i], b.foot[i], t);
    }
    p.turn = a.turn + (b.turn - a.turn) * t;
    p.ball_in_hand = t < 0.5 ? a.ball_in_hand : b.ball_in_hand;
    return p;
}

// The trouser part of a leg: hip to just below the knee.
void add_thigh(const Painter& p, int side, Mask& pants) {
    // Adds to the caller's mask and paints nothing, so a thigh can merge with the hips or be
    // painted alone when the leg is lifted.
    Point knee = p.f.at(p.pose.knee[side]);
    Point pants_end = lerp(knee, p.f.at(p.pose.foot[side]), 0.3);
    mask_capsule(pants, p.hip(side), knee, 3.0 * p.w, 2.6 * p.w);
    mask_capsule(pants, knee, pants_end, 2.6 * p.w, 2.4 * p.w);
}

void draw_shin(const Painter& p, int side) {
    Point knee = p.f.at(p.pose.knee[side]);
    Point foot = p.f.at(p.pose.foot[side]);
    Mask sock = p.mask();
    // Starts at 45% of the way from knee to foot, a little below the trousers, which end at 30%.
    mask_capsule(sock, lerp(knee, foot, 0.45), foot, 2.2 * p.w, 2.0 * p.w);
    p.part(sock, p.look.socks);
    Mask shoe = p.mask();
    double out = side == 0 ? -1.0 : 1.0;
    mask_ellipse(shoe, foot + Point{out * p.f.s, 0.4 * p.f.s}, 3.2 * p.f.s, 1.8 * p.f.s);
    p.part(shoe, palette::kShoe);
}

void draw_torso(const Painter& p, Mask& pants) {
    const Look& look = p.look;
    Point neck = p.f.at(p.pose.neck);
    Point pelvis = p.f.at(p.pose.pelvis);
    // A body turned sideways looks narrower. With turn 1.0 the shoulders have their full half
    // width of 7.0 units, with 0.45 only 7.0 * 0.7525 = 5.3. Painter::shoulder and Painter::hip
    // repeat these two formulas, and they must stay equal or the limbs come away from the torso.
    double sw = 7.0 * look.width * (0.55 + 0.45 * p.pose.turn) * p.f.s;
    double hw = 4.5 * look.width * (0.6 + 0.4 * p.pose.turn) * p.f.s;
    mask_polygon(pants, {pelvis + Point{-hw - 1.0 * p.f.s, -1.0 * p.f.s},
                         pelvis + Point{hw + 1.0 * p.f.s, -1.0 * p.f.s},
                         pelvis + Point{hw + 0.5 * p.f.s, 3.5 * p.f.s},
                         pelvis + Point{-hw - 0.5 * p.f.s, 3.5 * p.f.s}});
    // The mask already holds the thighs added by the caller, so hips and legs are painted as one
    // piece without a seam. The shirt is painted afterwards and hangs over the top of the
    // trousers.
    p.split_part(pants, look.pants, look.trim);

    Mask torso = p.mask();
    mask_polygon(torso, {neck + Point{-sw - 0.5 * p.f.s, 0.8 * p.f.s},
                         neck + Point{sw + 0.5 * p.f.s, 0.8 * p.f.s},
                         pelvis + Point{hw + 0.8 * p.f.s, 0.5 * p.f.s},
                         pelvis + Point{-hw - 0.8 * p.f.s, 0.5 * p.f.s}});
    mask_capsule(torso, p.shoulder(0), p.shoulder(1), 2.4 * p.w, 2.4 * p.w);
    if (look.belly > 0) {
        Point middle = lerp(pelvis, neck, 0.32);
        // The belly widens the ellipse faster than it raises it: a value of 1 adds 4.5 units to
        // the half width of the hips and makes the half height 6.5.
        mask_ellipse(torso, middle, hw + (1.5 + 3.0 * look.belly) * p.f.s,
                     (5.0 + 1.5 * look.belly) * p.f.s);
    }
    p.split_part(torso, look.shirt, look.trim);

    // Piping down the front, and the team's mark on the chest.
    Colour piping = p.has(kSplit) ? palette::kCream : look.trim;
    draw_line(p.cell, neck + Point{0, 2.0 * p.f.s}, pelvis + Point{0, -1.0 * p.f.s}, piping);
    if (p.has(kStripes)) {
        for (int i = 0; i < 3; ++i) {
            double y = neck.y + (4.0 + 3.0 * i) * p.f.s;
            draw_line(p.cell, Point{neck.x - sw + 1, y}, Point{neck.x + sw - 1, y}, look.trim);
        }
    }
    if (p.has(kFlames)) {
        Mask flame = p.mask();
        double base = pelvis.y - 1.0 * p.f.s;
        for (int i = -2; i <= 2; ++i) {
            double x = pelvis.x + i * 2.6 * p.f.s;
            // i + 3 keeps the remainder from going negative, so the tips alternate between 8 and 5
            // units above the base, with tall flames at both ends and in the middle.
            double tip = base - (5.0 + 3.0 * ((i + 3) % 2)) * p.f.s;
            mask_polygon(flame, {{x - 1.6 * p.f.s, base}, {x + 1.6 * p.f.s, base}, {x, tip}});
        }
        // Flames are cut to the shirt's outline, since the outer ones can reach past it.
        Mask inside = intersect(torso, flame);
        paint_shaded(p.cell, inside, ramp_of(rgb(246, 132, 32)));
    }
    Mask belt = p.mask();
    // One row across the whole cell, cut below to the union of shirt and trousers, so the belt
    // fits each build and turn without a width of its own.
    mask_rect(belt, 0, static_cast<int>(std::floor(pelvis.y - 1.0)), p.cell.w, 1);
    Mask body = torso;
    for (std::size_t i = 0; i < body.on.size(); ++i) {
        body.on[i] = static_cast<std::uint8_t>(body.on[i] | pants.on[i]);
    }
    belt = intersect(belt, body);
    paint_flat(p.cell, belt, palette::kShoe);
}

void draw_cape(const Painter& p) {
    Point a = p.shoulder(0);
    Point b = p.shoulder(1);
    Point knee0 = p.f.at(p.pose.knee[0]);
    Point knee1 = p.f.at(p.pose.knee[1]);
    // y grows downwards, so the larger value is the lower knee. The cape keeps its length when the
    // other leg is lifted.
    double drop = std::max(knee0.y, knee1.y);
    Mask cape = p.mask();
    mask_polygon(cape, {a + Point{0, -1},
                        b + Point{0, -1},
                        {b.x + 4 * p.f.s, drop},
                        {a.x - 4 * p.f.s, drop + 2 * p.f.s}});
    p.part(cape, p.look.trim);
}

}  // namespace

Mask intersect(const Mask& a, const Mask& b) {
    Mask out = a;
    for (std::size_t i = 0; i < out.on.size() && i < b.on.size(); ++i) {
        out.on[i] = static_cast<std::uint8_t>(out.on[i] & b.on[i]);
    }
    return out;
}

void Painter::split_part(const Mask& m, Colour throwing_half, Colour glove_half) const {
    if (!has(kSplit)) {
        part(m, throwing_half);
        return;
    }
    double middle = f.at(pose.neck).x;
    Mask a = m;
    Mask b = m;
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * m.w + x;
            (x + 0.5 < middle ? b : a).on[i] = 0;
        }
    }
    part(b, throwing_half);
    paint_shaded(cell, a, ramp_of(glove_half));
}

Point Painter::shoulder(int side) const {
    // Added in pose units before f.at places the point, so f.s is left out here, unlike in
    // draw_torso.
    double sw = 7.0 * look.width * (0.55 + 0.45 * pose.turn);
    return f.at(pose.neck + Point{side == 0 ? -sw : sw, 2.0});
}

Point Painter::hip(int side) const {
    double hw = 4.5 * look.width * (0.6 + 0.4 * pose.turn);
    return f.at(pose.pelvis + Point{side == 0 ? -hw : hw, 0.0});
}

Pose windup_pose(double frame) {
    // Frames up to the first key hold its pose, and frames past the last hold that one, so any
    // frame number gives a valid pose.
    if (frame <= kWindup.front().frame) {
        return kWindup.front().pose;
    }
    for (std::size_t i = 1; i < kWindup.size(); ++i) {
        if (frame <= kWindup[i].frame) {
            const Key& a = kWindup[i - 1];
            const Key& b = kWindup[i];
            double t = (frame - a.frame) / (b.frame - a.frame);
            // Eases in and out, so the body slows at each key instead of changing speed abruptly.
            // Frame 27 lies a quarter of the way from 20 to 48, and 0.25 becomes 0.0625 * 2.5 =
            // 0.156.
            t = t * t * (3 - 2 * t);
            return blend(a.pose, b.pose, t);
        }
    }
    return kWindup.back().pose;
}

void draw_pitcher_figure(Canvas& cell, const Look& look, const Pose& pose, double x, double y,
                         double scale) {
    // Height scales the whole figure, while width only thickens limbs and torso on top of that.
    // (x, y) is the pose's origin, the ground between the feet.
    PoseFrame f{x, y, scale * look.height};
    Painter p{cell, look, pose, f, f.s * look.width};
    if ((look.traits & kCape) != 0) {
        draw_cape(p);
    }
    // True when the stride knee is close to the pelvis or above it: at key 48 the knee at -27 is
    // above -23 + 4 = -19. At key 75, -10 is below -16 and the leg counts as standing.
    bool stride_lifted = pose.knee[1].y < pose.pelvis.y + 4;
    Mask pants = p.mask();
    add_thigh(p, 0, pants);
    if (!stride_lifted) {
        add_thigh(p, 1, pants);
    }
    draw_torso(p, pants);
    draw_shin(p, 0);
    if (!stride_lifted) {
        draw_shin(p, 1);
    }
    // A lifted leg passes in front of the body, so it waits until the torso is painted and uses a
    // mask of its own. The shin goes first, so the thigh overlaps it at the knee.
    if (stride_lifted) {
        Mask thigh = p.mask();
        add_thigh(p, 1, thigh);
        draw_shin(p, 1);
        p.split_part(thigh, look.pants, look.trim);
    }
    draw_head(p);
    draw_arms(p);
    // Has to come before the fading, so that the ghost's ink line dissolves with the rest.
    outline(cell, palette::kInk);
    if ((look.traits & kGhost) != 0) {
        // The ghost fades out below the knees.
        double top = f.at(pose.pelvis).y + 4 * f.s;
        double bottom = y + 2 * f.s;
        for (int yy = static_cast<int>(top); yy < cell.h; ++yy) {
            // Rises from 0 just below the pelvis to 1 a little under the feet, and the clamp
            // covers rows outside that span. The factor 0.9 below keeps the density short of 1.
            double t = std::clamp((yy - top) / (bottom - top), 0.0, 1.0);
            for (int xx = 0; xx < cell.w; ++xx) {
                if (dither_on(t * 0.9, xx, yy)) {
                    clear_pixel(cell, xx, yy);
                }
            }
        }
    }
}
