#pragma once

#include "art/raster.h"

// A pitcher seen from the batter's box: one drawing routine, dressed by a look and posed by a
// frame of the wind-up. Coordinates of a pose are for a figure 52 units tall, feet at y = 0,
// the throwing side at negative x.

enum class Headwear { cap, hood, headband, top_hat, crown, bare };
enum class Hair { short_cut, long_hair, curly, spiky, bald, pigtails, braid, wisps };

enum Trait : unsigned {
    kPlain = 0,
    kMoustache = 1u << 0,
    kBeard = 1u << 1,
    kGlasses = 1u << 2,
    kShades = 1u << 3,
    kGoggles = 1u << 4,
    kMask = 1u << 5,
    kScarf = 1u << 6,
    kCape = 1u << 7,
    kFlames = 1u << 8,
    kSplit = 1u << 9,
    kGhost = 1u << 10,
    kStripes = 1u << 11,
    kBigEars = 1u << 12,
    kBareArms = 1u << 13,
};

struct Look {
    double height = 1.0;  // of the standard figure
    double width = 1.0;   // of body and limbs
    double belly = 0.0;   // 0 trim to 1 round
    Colour skin;
    Colour hair;
    Colour cap;  // also hood, headband, hat
    Colour shirt;
    Colour trim;  // piping, stripes, cape, second colour of a split uniform
    Colour pants;
    Colour socks;
    Headwear headwear = Headwear::cap;
    Hair hair_style = Hair::short_cut;
    unsigned traits = kPlain;
};

struct Pose {
    Point head;
    Point neck;
    Point pelvis;
    Point elbow[2];  // 0 throwing arm, 1 glove arm
    Point hand[2];
    Point knee[2];  // 0 pivot leg, 1 stride leg
    Point foot[2];
    double turn = 1;  // 1 square to the batter, smaller when side-on
    bool ball_in_hand = true;
};

// The wind-up as a function of the pitch frame: set, hands up, leg lift, stride, arm through
// just after frame 80, follow-through, back to a fielding stance.
Pose windup_pose(double frame);

// Draws the figure into a cell; scale maps pose units to pixels, (x, y) is where the feet
// stand.
void draw_pitcher_figure(Canvas& cell, const Look& look, const Pose& pose, double x, double y,
                         double scale);
