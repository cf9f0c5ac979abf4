#pragma once

#include "art/figure.h"
#include "art/palette.h"

// The drawing context shared by the body and the head of a pitcher figure.

// Maps pose units into the cell.
struct PoseFrame {
    double x;
    double y;
    double s;
    Point at(Point p) const { return {x + p.x * s, y + p.y * s}; }
};

struct Painter {
    Canvas& cell;
    const Look& look;
    const Pose& pose;
    PoseFrame f;
    double w;  // limb thickness in pixels per unit

    Mask mask() const { return make_mask(cell.w, cell.h); }
    void part(const Mask& m, Colour c) const { paint_part(cell, m, ramp_of(c), palette::kInk); }
    // A split uniform: the throwing half in one colour, the glove half in the other.
    void split_part(const Mask& m, Colour throwing_half, Colour glove_half) const;
    Point shoulder(int side) const;
    Point hip(int side) const;
    bool has(unsigned trait) const { return (look.traits & trait) != 0; }
};

Mask intersect(const Mask& a, const Mask& b);

void draw_head(const Painter& p);
void draw_arms(const Painter& p);
