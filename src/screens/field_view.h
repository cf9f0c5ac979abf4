#pragma once

#include <cstdint>

// Scroll position of the field view.
struct FieldView {
    std::int32_t camera_x = 0;
    std::int32_t camera_y = 0;
};
