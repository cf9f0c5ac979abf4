/*
 * Enlarges a picture by widening each source row once and then copying the widened row downwards.
 * whole_scale tells whether a fitted rectangle allows this; its 0 is a refusal, not a factor to
 * pass on.
 */
#include "platform/sdl/pixel_scale.h"

#include <cstring>

#include "platform/platform.h"

namespace {

// The window's usual size. The rows never overlap; saying so lets the compiler copy several
// pixels at a time.
void double_row(const std::uint32_t* __restrict from, std::uint32_t* __restrict to, int w) {
    for (int column = 0; column < w; ++column) {
        to[2 * column] = from[column];
        to[2 * column + 1] = from[column];
    }
}

}  // namespace

int whole_scale(const ScreenRect& fit) {
    // A width of 1280 gives factor 2 if the height is 960, while 1440 leaves a remainder of 160
    // and gives 0.
    if (fit.w <= 0 || fit.w % kScreenWidth != 0) {
        return 0;
    }
    int factor = fit.w / kScreenWidth;
    return fit.h == kScreenHeight * factor ? factor : 0;
}

void scale_pixels_whole(const PixelRows& from, const PixelRows& to, int x, int y, int factor) {
    // Counts the widened picture alone, not the target's pitch, so pixels beside the picture are
    // left untouched.
    auto row_bytes =
        static_cast<std::size_t>(from.w) * static_cast<std::size_t>(factor) * sizeof(std::uint32_t);
    for (int row = 0; row < from.h; ++row) {
        const std::uint32_t* source = from.pixels + static_cast<std::ptrdiff_t>(row) * from.pitch;
        std::uint32_t* first =
            to.pixels + static_cast<std::ptrdiff_t>(y + row * factor) * to.pitch + x;
        std::uint32_t* out = first;
        if (factor == 2) {
            double_row(source, out, from.w);
        } else {
            for (int column = 0; column < from.w; ++column) {
                for (int k = 0; k < factor; ++k) {
                    *out++ = source[column];
                }
            }
        }
        // The first line of the block is already drawn, so factor - 1 copies remain, none at
        // factor 1.
        for (int k = 1; k < factor; ++k) {
            std::memcpy(first + static_cast<std::ptrdiff_t>(k) * to.pitch, first, row_bytes);
        }
    }
}
