#pragma once

#include <cstdint>

#include "platform/screen_fit.h"

// The 640 x 480 picture shown at a whole multiple of its size: each pixel becomes a square
// block. This is the common case (the window opens at twice the picture's size) and, done by
// hand, costs a fraction of a general stretch.

// The whole multiple the fitted picture is shown at; 0 when its size is no whole multiple.
int whole_scale(const ScreenRect& fit);

// 32-bit pixels of one picture, rows `pitch` pixels apart.
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    int w = 0;
    int h = 0;
    int pitch = 0;
};

// Copies `from` into `to` at (x, y), `factor` times as large. The caller makes sure it fits.
void scale_pixels_whole(const PixelRows& from, const PixelRows& to, int x, int y, int factor);
