#pragma once

#include <optional>

#include "platform/screen_fit.h"

// A picture drawn centred on a point, stretched and turned, as both platforms place it. The
// angle is in whatever unit the platform's renderer turns by, given with the unit's half turn,
// so that no conversion changes an angle the renderer treats as a whole turn.
struct CentredDraw {
    // The stretched picture's box, centred on the point, before turning.
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    // The turn, a negative scale's half turn added.
    double angle = 0;
    // Turned by whole turns and not mirrored, the picture is a plain stretch: drawn at the box's
    // truncated corner and size, which `whole` holds.
    bool plain_stretch = false;
    ScreenRect whole;
};

// Nothing to draw for a zero or non-finite scale or a non-finite angle.
std::optional<CentredDraw> place_centred(float x, float y, int w, int h, double scale, double angle,
                                         double half_turn, bool mirror);
