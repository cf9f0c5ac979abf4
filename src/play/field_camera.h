#pragma once

#include <cstdint>

#include "play/at_bat.h"

// The field view's camera: the scroll position of the field picture, decided in the frame's
// step and read by the field's drawing (screens/field_view.cpp).
struct FieldView {
    std::int32_t camera_x = 0;
    std::int32_t camera_y = 0;
};

// The camera follows the ball while it is over the field picture, and stays where it was once
// the ball is beyond it. Every frame that shows the field places its camera so before drawing.
void follow_ball(FieldView& field, const Ball& ball);
