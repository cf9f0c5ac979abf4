#pragma once

#include <cstdint>

// The field view's camera: the scroll position of the field picture, decided in the frame's
// step and read by the field's drawing (screens/field_view.cpp).
struct FieldView {
    std::int32_t camera_x = 0;
    std::int32_t camera_y = 0;
};
