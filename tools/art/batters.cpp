/*
 * Paints one sheet of swing cells for each entry of kBatterSheets. The set number decides the
 * uniform and build, and the cell's place in its sheet becomes a key from 0 to 9 on the ten-pose
 * swing, with poses between two keys blended. draw_batter then builds each body part as a mask and
 * paints it through BatterPainter, from the far side to the near side, before the cells go to
 * write_sheet.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "art/families.h"
#include "art/palette.h"
#include "art/writer.h"

namespace {

using palette::kInk;

// A right-handed batter seen from behind the plate: he stands left of it, faces it (screen
// right), and we see his right side. Poses are in the pixels of a 70 x 50 cell.
struct BatterPose {
    Point head;
    Point neck;
    Point pelvis;
    Point elbow_near;
    Point elbow_far;
    Point hands;
    Point knee_back;
    Point foot_back;
    Point knee_front;
    Point foot_front;
    Point bat_tip;  // as it looks from here: a bat pointing at us or at the pitcher looks short
    // True paints the bat before the body, which then covers it; false paints it after the head
    // but still under the near arm and the gloves.
    bool bat_behind;
};

// The player's batter, one key per cell: idle bob (0, 1), ready (2), load (3), the bat through
// the zone (4 to 6, level across the plate in 5, where the aim point sits at (58, 28)), and
// the follow-through (7 to 9).
const std::array<BatterPose, 10> kSwing = {{
    {{23, 10},
     {24, 16},
     {25, 30},
     {16, 24},
     {26, 23},
     {20, 20},
     {20, 38},
     {18, 47},
     {32, 38},
     {35, 47},
     {11, 2},
     false},
    {{23, 11},
     {24, 17},
     {25, 31},
     {16, 25},
     {26, 24},
     {20, 21},
     {20, 39},
     {18, 47},
     {32, 39},
     {35, 47},
     {12, 3},
     false},
    {{23, 10},
     {24, 16},
     {24, 30},
     {15, 22},
     {25, 22},
     {19, 17},
     {19, 38},
     {18, 47},
     {32, 38},
     {35, 47},
     {13, 1},
     false},
    {{22, 10},
     {23, 16},
     {23, 30},
     {13, 22},
     {22, 22},
     {16, 18},
     {18, 38},
     {17, 47},
     {30, 36},
     {31, 45},
     {3, 7},
     false},
    {{26, 11},
     {26, 17},
     {27, 30},
     {22, 26},
     {30, 24},
     {31, 26},
     {21, 38},
     {18, 47},
     {36, 38},
     {39, 47},
     {51, 33},
     false},
    {{27, 11},
     {27, 17},
     {28, 30},
     {27, 27},
     {33, 23},
     {36, 27},
     {23, 38},
     {19, 47},
     {37, 38},
     {39, 47},
     {62, 28},
     false},
    {{28, 11},
     {28, 17},
     {28, 30},
     {31, 25},
     {35, 21},
     {41, 24},
     {24, 39},
     {20, 46},
     {37, 38},
     {39, 47},
     {57, 12},
     false},
    {{28, 11},
     {28, 17},
     {28, 30},
     {33, 20},
     {34, 17},
     {39, 15},
     {25, 39},
     {21, 46},
     {37, 38},
     {39, 47},
     {44, 1},
     false},
    {{27, 11},
     {27, 17},
     {28, 30},
     {32, 16},
     {31, 15},
     {35, 12},
     {26, 39},
     {22, 46},
     {37, 38},
     {39, 47},
     {19, 4},
     false},
    {{27, 11},
     {27, 17},
     {28, 30},
     {33, 15},
     {30, 15},
     {31, 11},
     {27, 39},
     {23, 45},
     {37, 38},
     {39, 47},
     {12, 17},
     true},
}};

// Colours and build of one batter. The width multiplies the thickness of limbs and torso but moves
// no joint; it is 1.0 for the player and 0.9 to 1.2 for the others.
struct BatterLook {
    Colour helmet;
    Colour shirt;
    Colour trim;
    Colour pants;
    Colour skin;
    Colour bat;
    double width;
};

constexpr Colour kWhite = palette::kWhite;
constexpr Colour kGreyUniform = rgb(190, 192, 200);
constexpr Colour kBlackBat = rgb(60, 54, 60);

BatterLook batter_look(Colour helmet, Colour shirt, Colour trim, Colour skin, bool black_bat,
                       double width) {
    // Pale shirts get matching trousers and strong colours get white ones: the grey uniform adds
    // up to 190 + 192 + 200 = 582 and stays grey, while the blue team's 40 + 70 + 150 = 260 gives
    // white.
    Colour pants = shirt.r + shirt.g + shirt.b > 500 ? shirt : kWhite;
    return BatterLook{helmet, shirt, trim, pants, skin, black_bat ? kBlackBat : palette::kBat,
                      width};
}

// Set 28 is the player's: red helmet, white with red trim. The rest bat for other teams.
BatterLook look_of(int set) {
    constexpr std::array<Colour, 9> kTeam = {
        rgb(200, 40, 44), rgb(40, 70, 150),  rgb(30, 130, 70), rgb(236, 140, 30), rgb(120, 50, 160),
        rgb(40, 40, 50),  rgb(30, 150, 170), rgb(150, 30, 60), rgb(220, 190, 40)};
    constexpr std::array<Colour, 4> kSkins = {palette::kSkinLight, palette::kSkinWarm,
                                              palette::kSkinTan, palette::kSkinDeep};
    if (set == 28) {
        return batter_look(rgb(204, 36, 40), kWhite, rgb(204, 36, 40), palette::kSkinWarm, false,
                           1.0);
    }
    // The remainders run at different periods so that neighbouring sets differ in more than one
    // way. Set 7 takes team colour 7; 7 / 3 = 2 makes the shirt the team colour, so the trim turns
    // white to stay visible; (49 + 1) % 4 = 2 picks kSkinTan; 7 % 4 = 3 leaves the bat plain; and
    // 35 % 4 = 3 gives a width of 1.2.
    std::size_t i = static_cast<std::size_t>(set);
    Colour team = kTeam[i % kTeam.size()];
    Colour shirt = (i / 3) % 3 == 0 ? kGreyUniform : (i / 3) % 3 == 1 ? kWhite : team;
    Colour trim = shirt.r == team.r && shirt.g == team.g ? kWhite : team;
    return batter_look(team, shirt, trim, kSkins[(i * 7 + 1) % kSkins.size()], i % 4 == 2,
                       0.9 + 0.1 * static_cast<double>((i * 5) % 4));
}

// Joints move in straight lines between the two poses, but bat_behind can't be halfway and
// switches at t 0.5. Between keys 8 and 9 the bat therefore goes behind the body from 8.5 on.
BatterPose blend(const BatterPose& a, const BatterPose& b, double t) {
    return BatterPose{lerp(a.head, b.head, t),
                      lerp(a.neck, b.neck, t),
                      lerp(a.pelvis, b.pelvis, t),
                      lerp(a.elbow_near, b.elbow_near, t),
                      lerp(a.elbow_far, b.elbow_far, t),
                      lerp(a.hands, b.hands, t),
                      lerp(a.knee_back, b.knee_back, t),
                      lerp(a.foot_back, b.foot_back, t),
                      lerp(a.knee_front, b.knee_front, t),
                      lerp(a.foot_front, b.foot_front, t),
                      lerp(a.bat_tip, b.bat_tip, t),
                      t < 0.5 ? a.bat_behind : b.bat_behind};
}

// Carries what each part needs to be painted into one cell. It holds references to the canvas and
// the look, so it must not outlive either.
struct BatterPainter {
    Canvas& cell;
    const BatterLook& look;
    Point offset;
    double sx;  // narrower and wider cells stretch the layout, not the body

    // Only x is stretched; y is just shifted. Sizes passed to the mask calls don't go through
    // here, which keeps heads round in wide cells.
    Point at(Point p) const { return {p.x * sx + offset.x, p.y + offset.y}; }
    Mask mask() const { return make_mask(cell.w, cell.h); }
    void part(const Mask& m, Colour c) const { paint_part(cell, m, ramp_of(c), kInk); }
};

void draw_bat(const BatterPainter& p, const BatterPose& pose) {
    Point hands = p.at(pose.hands);
    Point tip = p.at(pose.bat_tip);
    Point along = tip - hands;
    double length = std::hypot(along.x, along.y);
    // When hands and tip coincide there is no direction to normalise, so the bat points right
    // instead of dividing by zero.
    Point unit = length > 0.01 ? along * (1.0 / length) : Point{1, 0};
    Mask bat = p.mask();
    // The bat starts 2.5 pixels behind the hands to leave a knob showing. Its far end grows with
    // the length seen: 20.1 pixels in key 0 give 20.1 / 12 = 1.7, and a strongly foreshortened bat
    // stops shrinking at 0.9.
    mask_capsule(bat, hands - unit * 2.5, tip, 0.8, std::clamp(length / 12.0, 0.9, 1.8));
    p.part(bat, p.look.bat);
}

void draw_leg(const BatterPainter& p, Point hip, Point knee, Point foot, double w) {
    Mask pants = p.mask();
    mask_capsule(pants, hip, knee, 3.2 * w, 2.6 * w);
    // The trousers end 35% of the way from knee to foot and the sock starts at 45%; the round ends
    // of the two capsules cover the gap.
    mask_capsule(pants, knee, lerp(knee, foot, 0.35), 2.6 * w, 2.3 * w);
    Mask sock = p.mask();
    mask_capsule(sock, lerp(knee, foot, 0.45), foot, 2.1 * w, 1.9 * w);
    p.part(pants, p.look.pants);
    p.part(sock, p.look.trim);
    Mask shoe = p.mask();
    mask_ellipse(shoe, foot + Point{1.5, 0.2}, 3.4, 1.7);
    p.part(shoe, palette::kShoe);
}

void draw_head(const BatterPainter& p, Point head) {
    Mask face = p.mask();
    mask_circle(face, head, 4.6);
    p.part(face, p.look.skin);
    put(p.cell, static_cast<int>(head.x + 2.6), static_cast<int>(head.y + 0.6), kInk);
    // About 5 pixels from the centre of a circle of radius 4.6, so this one pixel sticks out of
    // the face on the side he looks towards.
    put(p.cell, static_cast<int>(head.x + 4.9), static_cast<int>(head.y + 1.4), p.look.skin);
    Mask helmet = p.mask();
    mask_circle(helmet, head + Point{-0.8, -0.9}, 4.9);
    Mask below = p.mask();
    mask_rect(below, 0, static_cast<int>(head.y + 0.2), p.cell.w, p.cell.h);
    Mask front = p.mask();
    mask_rect(front, static_cast<int>(head.x + 1.5), static_cast<int>(head.y - 1.0), p.cell.w,
              p.cell.h);
    // The order of adding and cutting shapes the helmet. The front cut opens the face, the small
    // circle fills out the back, and the lower cut levels the rim. The brim comes after both cuts
    // because it reaches down to head.y - 0.5, while the front cut starts at head.y - 1.0 and
    // would shave it.
    mask_cut(helmet, front);
    mask_circle(helmet, head + Point{-2.2, 1.6}, 2.6);
    mask_cut(helmet, below);
    mask_ellipse(helmet, head + Point{3.5, -1.4}, 3.0, 0.9);
    p.part(helmet, p.look.helmet);
    put(p.cell, static_cast<int>(head.x - 1.2), static_cast<int>(head.y - 0.2),
        scaled(p.look.helmet, 0.45));
}

// The bare forearm goes first so that the sleeve overlaps it at the elbow.
void draw_arm(const BatterPainter& p, Point shoulder, Point elbow, Point hands, double w) {
    Mask fore = p.mask();
    mask_capsule(fore, elbow, hands, 1.8 * w, 1.6 * w);
    p.part(fore, p.look.skin);
    Mask upper = p.mask();
    mask_capsule(upper, shoulder, elbow, 2.3 * w, 2.0 * w);
    p.part(upper, p.look.shirt);
}

// Later parts cover earlier ones, so the order of calls is the depth order: back leg and far arm,
// torso, front leg, head, near arm. The gloves come last of the parts to hide where both arms meet
// the bat, and the outline follows once the silhouette is complete.
Canvas draw_batter(const BatterPose& pose, const BatterLook& look, int w, int h) {
    Canvas cell = make_canvas(w, h);
    // Extra height goes above the batter, so he stays at the bottom: in a cell 60 high the offset
    // is 10 and a foot at y 47 lands on 57. A cell 140 wide has sx 2, which moves a head at x 23
    // to 46.
    BatterPainter p{cell, look, Point{0, static_cast<double>(h - 50)}, w / 70.0};
    double wid = look.width;
    Point neck = p.at(pose.neck);
    Point pelvis = p.at(pose.pelvis);
    Point hands = p.at(pose.hands);
    if (pose.bat_behind) {
        draw_bat(p, pose);
    }
    draw_leg(p, pelvis + Point{-1.5, 0}, p.at(pose.knee_back), p.at(pose.foot_back), wid);
    draw_arm(p, neck + Point{2.5, 2.5}, p.at(pose.elbow_far), hands, wid * 0.9);
    Mask torso = p.mask();
    mask_polygon(torso, {neck + Point{-4.5 * wid, 0.5}, neck + Point{4.0 * wid, 1.0},
                         pelvis + Point{3.8 * wid, 1.5}, pelvis + Point{-4.2 * wid, 1.5}});
    mask_capsule(torso, neck + Point{-3.0, 2.0}, neck + Point{2.5, 2.0}, 2.6 * wid, 2.6 * wid);
    p.part(torso, look.shirt);
    draw_line(cell, neck + Point{-3.8 * wid, 1.5}, pelvis + Point{-3.6 * wid, 0.5}, look.trim);
    // The belt is one row high and follows the build: 9 pixels at width 1.0, 10 at 1.2. The front
    // leg is painted after it and may cover part of it.
    fill_rect(cell, static_cast<int>(pelvis.x - 4.0 * wid), static_cast<int>(pelvis.y),
              static_cast<int>(8.0 * wid) + 1, 1, palette::kShoe);
    draw_leg(p, pelvis + Point{1.5, 0.5}, p.at(pose.knee_front), p.at(pose.foot_front), wid);
    Mask neck_mask = p.mask();
    mask_capsule(neck_mask, neck, p.at(pose.head), 2.0, 2.0);
    p.part(neck_mask, look.skin);
    draw_head(p, p.at(pose.head));
    if (!pose.bat_behind) {
        draw_bat(p, pose);
    }
    draw_arm(p, neck + Point{-2.0, 2.5}, p.at(pose.elbow_near), hands, wid);
    Mask gloves = p.mask();
    mask_circle(gloves, hands, 2.0);
    p.part(gloves, look.trim);
    outline(cell, kInk);
    return cell;
}

// Other batters spread the same swing over however many cells their sheet has.
BatterPose pose_at(double key) {
    // The whole part of the key picks the pose and the rest is the blend: 4.25 mixes a quarter of
    // kSwing[5] into kSwing[4]. Key 9 has no successor and returns the last pose as it is. Keys
    // outside 0 to 9 are clamped, which also keeps the cast to an unsigned index valid.
    double clamped = std::clamp(key, 0.0, static_cast<double>(kSwing.size() - 1));
    std::size_t i = static_cast<std::size_t>(clamped);
    if (i + 1 >= kSwing.size()) {
        return kSwing.back();
    }
    return blend(kSwing[i], kSwing[i + 1], clamped - static_cast<double>(i));
}

}  // namespace

void draw_batters(ArtOutput& out) {
    for (std::size_t set = 0; set < kBatterSheets.size(); ++set) {
        const SheetLayout& layout = kBatterSheets[set];
        // The index in kBatterSheets is the set number, so reordering that table would change who
        // wears what.
        BatterLook look = look_of(static_cast<int>(set));
        std::vector<Canvas> cells;
        for (int k = 0; k < layout.cells; ++k) {
            // The first cell gets key 0 and the last key 9. Five cells give 0, 2.25, 4.5, 6.75 and
            // 9, and ten cells hit the keys exactly. A sheet of one cell would divide by zero, so
            // it takes key 0.
            double key = layout.cells > 1 ? 9.0 * k / (layout.cells - 1) : 0.0;
            cells.push_back(draw_batter(pose_at(key), look, layout.cell_w, layout.cell_h));
        }
        write_sheet(out, layout, cells);
    }
}
