#pragma once

#include "platform/screen_fit.h"
#include "platform/sdl/pixel_scale.h"

// Draws of a picture straight into the screen picture in memory, pixel for pixel as SDL's
// software renderer draws them, at a fraction of the cost. Pictures are 32-bit ARGB; the screen
// holds red, green and blue in bits 16, 8 and 0 as they do.

// The multiply draw. SDL stretches the picture into a fresh surface and multiplies through its
// general blitter, which for the darkening overlay that grows over the whole pitch view costs
// several milliseconds a frame. Each colour channel of the screen becomes screen x picture /
// 255, rounded down. With `clear_is_white` the picture's clear pixels count as white and leave
// the screen as it is (the keyed draw), else every pixel multiplies by its colour. The picture
// is stretched to `where` taking the nearest pixels as SDL does, and clipped to the screen.
void multiply_stretched(const PixelRows& picture, bool clear_is_white, const ScreenRect& where,
                        const PixelRows& screen);

// The plain draw, the picture's pixels copied as they are (alpha too) with its top left corner
// at (x, y), clipped to the screen. SDL copies with stores that bypass the cache, so every
// draw over a background copied that way reads it back from memory.
void copy_pixels(const PixelRows& picture, int x, int y, const PixelRows& screen);
