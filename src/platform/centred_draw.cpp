/*
 * Places a stretched, turned picture around its centre point and tells whether a plain stretch is
 * enough to draw it.
 */
#include "platform/centred_draw.h"

#include <cmath>

std::optional<CentredDraw> place_centred(float x, float y, int w, int h, double scale, double angle,
                                         double half_turn, bool mirror) {
    if (scale == 0 || !std::isfinite(scale) || !std::isfinite(angle)) {
        return std::nullopt;
    }
    CentredDraw draw;
    draw.angle = angle;
    // A negative scale turns the picture through its centre: the same as half a turn more.
    if (scale < 0) {
        scale = -scale;
        draw.angle += half_turn;
    }
    draw.w = static_cast<float>(w * scale);
    draw.h = static_cast<float>(h * scale);
    draw.x = x - draw.w / 2;
    draw.y = y - draw.h / 2;
    double turns = draw.angle / (2 * half_turn);
    // With a half turn of 180, an angle of 360 makes 1 turn and passes; 90 makes 0.25, which
    // truncates to 0 and fails.
    draw.plain_stretch = static_cast<int>(turns) == turns && !mirror;
    draw.whole = ScreenRect{static_cast<int>(draw.x), static_cast<int>(draw.y),
                            static_cast<int>(draw.w), static_cast<int>(draw.h)};
    return draw;
}
