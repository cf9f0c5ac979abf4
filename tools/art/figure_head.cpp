/*
 * Paints the head, neck and arms of a pitcher into the cell that a Painter holds. The two entry
 * points, draw_head and draw_arms, turn pose joints into pixels with p.f.at, then they and their
 * helpers build masks from discs, capsules and polygons and colour them. Nothing is sorted by
 * depth: what is painted later covers what is already there, so the order of calls puts the ears
 * behind the face and a brim in front of the hair. Head shapes are placed relative to h and r, the
 * centre and radius of the head in pixels; y grows downward, so negative offsets lie higher.
 */
#include <cmath>

#include "art/figure_parts.h"

namespace {

constexpr double kHeadRadius = 5.8;
constexpr double kPi = 3.14159265358979;
constexpr Colour kLens = rgb(214, 236, 252);

// Whole pixel rows between two heights, used to slice a disc into a dome, a band or a beard. The
// top is rounded up and the bottom down: 10.2 to 13.9 gives rows 11 to 13. Where no whole row
// fits, as between 10.2 and 10.8, y1 falls below y0 and the mask stays empty.
Mask rows_of(const Painter& p, double top, double bottom) {
    Mask m = p.mask();
    int y0 = static_cast<int>(std::ceil(top));
    int y1 = static_cast<int>(std::floor(bottom));
    if (y1 >= y0) {
        mask_rect(m, 0, y0, p.cell.w, y1 - y0 + 1);
    }
    return m;
}

Mask disc(const Painter& p, Point c, double r) {
    Mask m = p.mask();
    mask_circle(m, c, r);
    return m;
}

// Has to run before the head disc is painted, which then hides the inner part of these locks.
// Styles with nothing behind the head return without painting.
void draw_hair_behind(const Painter& p, Point h, double r) {
    double s = p.f.s;
    Mask hair = p.mask();
    switch (p.look.hair_style) {
        case Hair::long_hair:
            mask_capsule(hair, h + Point{-0.8 * r, -0.2 * r}, h + Point{-1.0 * r, 1.9 * r}, 2.2 * s,
                         1.8 * s);
            mask_capsule(hair, h + Point{0.8 * r, -0.2 * r}, h + Point{1.0 * r, 1.9 * r}, 2.2 * s,
                         1.8 * s);
            break;
        case Hair::braid:
            mask_capsule(hair, h + Point{0.6 * r, 0.3 * r}, h + Point{1.2 * r, 2.5 * r}, 1.7 * s,
                         1.2 * s);
            break;
        case Hair::pigtails:
            mask_circle(hair, h + Point{-1.2 * r, 0.3 * r}, 2.1 * s);
            mask_circle(hair, h + Point{1.2 * r, 0.3 * r}, 2.1 * s);
            break;
        default:
            return;
    }
    p.part(hair, p.look.hair);
}

void draw_hair_top(const Painter& p, Point h, double r) {
    double s = p.f.s;
    // The common cap of hair is a disc slightly larger than the head and raised, cut off 0.3 r
    // above the centre to leave the face free. Spikes and curls join this same mask, so they share
    // one shading and outline with it.
    Mask hair = intersect(disc(p, h + Point{0, -0.15 * r}, 1.06 * r), rows_of(p, 0, h.y - 0.3 * r));
    switch (p.look.hair_style) {
        case Hair::bald:
            put(p.cell, static_cast<int>(h.x - 0.4 * r), static_cast<int>(h.y - 0.6 * r),
                ramp_of(p.look.skin).light);
            return;
        case Hair::spiky:
            for (int i = 0; i < 5; ++i) {
                // With y downward, angles between pi and 2 pi point up. The five spikes run from
                // 1.15 pi to 1.85 pi; the third, at 1.15 + 0.35 = 1.5 pi, stands upright.
                double a = kPi * (1.15 + 0.175 * i);
                Point base = h + Point{std::cos(a) * 0.8 * r, std::sin(a) * 0.8 * r};
                Point tip = h + Point{std::cos(a) * 1.55 * r, std::sin(a) * 1.55 * r};
                // At right angles to the spike, 1.4 units to either side, so a base is 2.8 units
                // wide whatever its direction.
                Point side{-std::sin(a) * 1.4 * s, std::cos(a) * 1.4 * s};
                mask_polygon(hair, {base + side, base - side, tip});
            }
            break;
        case Hair::curly:
            for (int i = 0; i < 7; ++i) {
                double a = kPi * (0.95 + 0.183 * i);
                mask_circle(hair, h + Point{std::cos(a) * 1.0 * r, std::sin(a) * 1.0 * r},
                            0.42 * r);
            }
            break;
        case Hair::wisps:
            // Starts again from an empty mask, because wisps replace the cap of hair instead of
            // adding to it. The extra 0.3 r moves the tips to the right, to -0.4 r, 0.3 r and 1.0
            // r.
            hair = p.mask();
            for (int i = -1; i <= 1; ++i) {
                mask_capsule(hair, h + Point{i * 0.4 * r, -0.85 * r},
                             h + Point{i * 0.7 * r + 0.3 * r, -1.45 * r}, 0.7 * s, 0.4 * s);
            }
            break;
        default:
            break;
    }
    p.part(hair, p.look.hair);
}

void draw_headwear(const Painter& p, Point h, double r) {
    double s = p.f.s;
    const Look& look = p.look;
    switch (look.headwear) {
        case Headwear::cap:
        case Headwear::crown: {
            // Cap and crown share the dome, the brim and the pixel on the front. The crown's three
            // points join the mask before it is painted, so no outline separates them from the
            // dome.
            Mask crown =
                intersect(disc(p, h + Point{0, -0.25 * r}, 1.05 * r), rows_of(p, 0, h.y - 0.4 * r));
            if (look.headwear == Headwear::crown) {
                for (int i = -1; i <= 1; ++i) {
                    Point base = h + Point{i * 0.6 * r, -0.9 * r};
                    mask_polygon(crown, {base + Point{-1.3 * s, 0}, base + Point{1.3 * s, 0},
                                         base + Point{0, -0.75 * r}});
                }
            }
            p.split_part(crown, look.cap, look.trim);
            Mask brim = p.mask();
            // Reaches from 0.68 r to 0.16 r above the centre and so covers the dome's straight
            // lower edge at 0.4 r.
            mask_ellipse(brim, h + Point{0, -0.42 * r}, 1.22 * r, 0.26 * r);
            paint_part(p.cell, brim, ramp_of(scaled(look.cap, 0.78)), palette::kInk);
            put(p.cell, static_cast<int>(h.x), static_cast<int>(h.y - 0.7 * r),
                look.headwear == Headwear::crown ? rgb(220, 40, 60) : look.trim);
            return;
        }
        case Headwear::hood: {
            Mask rim = disc(p, h + Point{0, -0.15 * r}, 1.38 * r);
            // The hole sits lower than the outer disc, which makes the rim thick above and thin
            // below: 1.53 r - 0.72 r = 0.81 r at the top, 1.23 r - 1.08 r = 0.15 r at the chin.
            // The outer disc has to match the one in draw_head, or the two edges would part.
            mask_cut(rim, disc(p, h + Point{0, 0.18 * r}, 0.9 * r));
            p.part(rim, look.cap);
            return;
        }
        case Headwear::headband: {
            Mask band =
                intersect(disc(p, h, r + 0.6 * s), rows_of(p, h.y - 0.6 * r, h.y - 0.28 * r));
            mask_capsule(band, h + Point{r, -0.45 * r}, h + Point{r + 3.0 * s, 0.25 * r}, 0.8 * s,
                         0.6 * s);
            p.part(band, look.cap);
            return;
        }
        case Headwear::top_hat: {
            Mask hat = p.mask();
            mask_polygon(hat, {h + Point{-0.72 * r, -0.5 * r}, h + Point{0.72 * r, -0.5 * r},
                               h + Point{0.66 * r, -2.1 * r}, h + Point{-0.66 * r, -2.1 * r}});
            mask_ellipse(hat, h + Point{0, -0.5 * r}, 1.3 * r, 0.3 * r);
            p.part(hat, look.cap);
            draw_line(p.cell, h + Point{-0.68 * r, -0.85 * r}, h + Point{0.68 * r, -0.85 * r},
                      look.trim);
            return;
        }
        case Headwear::bare:
            return;
    }
}

void draw_face(const Painter& p, Point h, double r) {
    double s = p.f.s;
    const Look& look = p.look;
    // Moves eyes and mouth toward positive x, the glove side, as the pitcher turns. At turn 1
    // nothing moves; at turn 0.6 with r = 5.8 the shift is 0.4 * 0.35 * 5.8, about 0.8 pixel.
    double shift = (1.0 - p.pose.turn) * 0.35 * r;
    int ey = static_cast<int>(std::floor(h.y + 0.05 * r));
    int left = static_cast<int>(std::floor(h.x - 0.36 * r + shift));
    int right = static_cast<int>(std::floor(h.x + 0.36 * r + shift));
    // Two rows of eye need a head radius of 5 pixels, a scale of about 0.86 pixels per unit.
    int eye_h = r >= 5.0 ? 2 : 1;
    if (p.has(kGlasses)) {
        for (int ex : {left, right}) {
            frame_rect(p.cell, ex - 1, ey - 1, 3, eye_h + 2, palette::kInk);
            fill_rect(p.cell, ex, ey, 1, eye_h, kLens);
        }
        put(p.cell, (left + right) / 2, ey - 1, palette::kInk);
    }
    Colour eye = palette::kInk;
    if (p.has(kGhost)) {
        fill_rect(p.cell, left, ey - 1, 2, eye_h + 1, eye);
        fill_rect(p.cell, right, ey - 1, 2, eye_h + 1, eye);
    } else {
        fill_rect(p.cell, left, ey, 1, eye_h, eye);
        fill_rect(p.cell, right, ey, 1, eye_h, eye);
    }
    if (p.has(kShades)) {
        fill_rect(p.cell, left - 1, ey - 1, right - left + 3, 2, palette::kInk);
        put(p.cell, left, ey - 1, rgb(150, 170, 200));
    }
    if (p.has(kGoggles)) {
        // The strap crosses the whole face and is painted first, so that the lenses lie on top of
        // it.
        Mask strap = intersect(disc(p, h, r + 0.5 * s), rows_of(p, ey - 1.0, ey + 0.6));
        paint_flat(p.cell, strap, scaled(look.cap, 0.6));
        for (int ex : {left, right}) {
            fill_circle(p.cell, ex + 0.5, ey + 0.5, 1.9 * s, palette::kInk);
            fill_circle(p.cell, ex + 0.5, ey + 0.5, 1.2 * s, look.trim);
        }
    }
    Colour lip = scaled(look.skin, 0.72);
    int my = static_cast<int>(std::floor(h.y + 0.58 * r));
    int mx = static_cast<int>(std::floor(h.x + shift));
    // The first trait that applies decides the mouth: a beard wins over a mask, and a mask over
    // the ghost's single dark pixel. The lip is put after the beard because the hair is painted
    // over that area.
    if (p.has(kBeard)) {
        Mask beard = intersect(disc(p, h, r), rows_of(p, h.y + 0.3 * r, h.y + 2 * r));
        mask_capsule(beard, h + Point{0, 0.8 * r}, h + Point{0, 1.25 * r}, 1.6 * s, 1.0 * s);
        p.part(beard, look.hair);
        put(p.cell, mx, my, lip);
    } else if (p.has(kMask)) {
        Mask cloth = intersect(disc(p, h, r + 0.4 * s), rows_of(p, h.y + 0.32 * r, h.y + 2 * r));
        p.part(cloth, look.cap);
    } else if (p.has(kGhost)) {
        put(p.cell, mx, my, palette::kInk);
    } else {
        fill_rect(p.cell, mx - 1, my, 2, 1, lip);
    }
    if (p.has(kMoustache)) {
        int y = my - 1;
        // Does not depend on the branch above, so it can also lie over a mask. Its ends drop to
        // the mouth row at mx - 2 and mx + 1, leaving the plain mouth visible at mx - 1 and mx.
        fill_rect(p.cell, mx - 2, y, 4, 1, look.hair);
        put(p.cell, mx - 2, y + 1, look.hair);
        put(p.cell, mx + 1, y + 1, look.hair);
    }
}

void draw_arm(const Painter& p, int side) {
    Point shoulder = p.shoulder(side);
    Point elbow = p.f.at(p.pose.elbow[side]);
    Point hand = p.f.at(p.pose.hand[side]);
    Colour sleeve = p.has(kSplit) && side == 1 ? p.look.trim : p.look.shirt;
    Colour forearm = p.has(kBareArms) ? p.look.skin : p.look.trim;
    // A split uniform overrides bare arms: the forearm takes whichever of shirt and trim the
    // sleeve did not.
    if (p.has(kSplit)) {
        forearm = side == 1 ? p.look.shirt : p.look.trim;
    }
    // The sleeve is painted over the forearm's end at the elbow, and the fist over the wrist.
    // Joints are placed by the pose scale but thickness comes from w, so thicker limbs do not
    // become longer.
    Mask lower = p.mask();
    mask_capsule(lower, elbow, hand, 1.9 * p.w, 1.7 * p.w);
    p.part(lower, forearm);
    Mask upper = p.mask();
    mask_capsule(upper, shoulder, elbow, 2.4 * p.w, 2.1 * p.w);
    p.part(upper, sleeve);
    Mask fist = disc(p, hand, 1.9 * p.w);
    p.part(fist, p.look.skin);
}

}  // namespace

void draw_head(const Painter& p) {
    Point h = p.f.at(p.pose.head);
    Point neck = p.f.at(p.pose.neck);
    double r = kHeadRadius * p.f.s;
    draw_hair_behind(p, h, r);
    // A hood is painted in two steps: the disc and its drape here, behind neck and face, and the
    // rim in draw_headwear, in front of them.
    if (p.look.headwear == Headwear::hood) {
        Mask hood = disc(p, h + Point{0, -0.15 * r}, 1.38 * r);
        mask_polygon(hood, {h + Point{-1.2 * r, 0.2 * r}, h + Point{1.2 * r, 0.2 * r},
                            neck + Point{1.6 * r, 0.5 * r}, neck + Point{-1.6 * r, 0.5 * r}});
        p.part(hood, p.look.cap);
    }
    Mask neck_mask = p.mask();
    // Runs up to the centre of the head, not its edge, so no gap can open at the chin once the
    // head disc covers the upper end.
    mask_capsule(neck_mask, neck + Point{0, 1.0}, h, 2.2 * p.w, 2.2 * p.w);
    p.part(neck_mask, p.look.skin);
    if (p.has(kScarf)) {
        Mask scarf = p.mask();
        mask_capsule(scarf, neck + Point{-2.5 * p.w, -0.5}, neck + Point{2.5 * p.w, -0.5},
                     1.6 * p.f.s, 1.6 * p.f.s);
        mask_capsule(scarf, neck + Point{2.0 * p.w, 0}, neck + Point{6.0 * p.f.s, 5.0 * p.f.s},
                     1.4 * p.f.s, 1.0 * p.f.s);
        p.part(scarf, p.look.trim);
    }
    double ear = p.has(kBigEars) ? 0.45 : 0.26;
    // Centred close to the head's edge, so the head disc painted next hides about half of each
    // ear.
    Mask ears = disc(p, h + Point{-r, 0.15 * r}, ear * r);
    mask_circle(ears, h + Point{r, 0.15 * r}, ear * r);
    p.part(ears, p.look.skin);
    p.part(disc(p, h, r), p.look.skin);
    if (p.look.headwear == Headwear::hood) {
        Mask shade = intersect(disc(p, h, r - 0.5), rows_of(p, 0, h.y - 0.15 * r));
        paint_flat(p.cell, shade, scaled(p.look.skin, 0.62));
    }
    // Under a hood, hair on top would paint over the shade just laid on the forehead.
    if (p.look.headwear != Headwear::hood) {
        draw_hair_top(p, h, r);
    }
    draw_face(p, h, r);
    draw_headwear(p, h, r);
}

// The glove arm and mitt come first, so the throwing arm passes in front where the hands meet. The
// ball comes last and lies over the fist.
void draw_arms(const Painter& p) {
    draw_arm(p, 1);
    Point glove = p.f.at(p.pose.hand[1]);
    Mask mitt = p.mask();
    mask_ellipse(mitt, glove, 3.3 * p.f.s, 3.7 * p.f.s);
    p.part(mitt, palette::kLeather);
    draw_line(p.cell, glove + Point{-1.2 * p.f.s, 0.6 * p.f.s},
              glove + Point{1.2 * p.f.s, 0.6 * p.f.s}, scaled(palette::kLeather, 0.6));
    draw_arm(p, 0);
    if (p.pose.ball_in_hand) {
        Point hand = p.f.at(p.pose.hand[0]);
        p.part(disc(p, hand + Point{0, -0.8 * p.f.s}, 1.5 * p.f.s), palette::kBall);
    }
}
