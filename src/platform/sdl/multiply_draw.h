#pragma once

#include "platform/sdl/pixel_scale.h"
#include "platform/sdl/screen_fit.h"

// The multiply draw of a picture into the screen picture in memory, as SDL's software renderer
// draws it, pixel for pixel, at a fraction of the cost: SDL stretches the picture into a fresh
// surface and multiplies through its general blitter, which for the darkening overlay that
// grows over the whole pitch view costs several milliseconds a frame.
//
// Each colour channel of the screen becomes screen x picture / 255, rounded down. The picture
// is 32-bit ARGB; with `clear_is_white` its clear pixels count as white and leave the screen as
// it is (the keyed draw), else every pixel multiplies by its colour. The picture is stretched
// to `where` taking the nearest pixels as SDL does, and clipped to the screen, whose pixels hold
// red, green and blue in bits 16, 8 and 0.
void multiply_stretched(const PixelRows& picture, bool clear_is_white, const ScreenRect& where,
                        const PixelRows& screen);
