#include "platform/sdl/memory_draws.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kAlpha = 0xFF000000;
constexpr int kFixedShift = 16;

// The source row or column SDL's nearest stretch takes for each of `out` steps over `in`: the
// step is in/out in 16.16 fixed point, and the first sample sits half a step in.
std::vector<int> nearest_samples(int in, int out) {
    std::vector<int> samples(static_cast<std::size_t>(out));
    std::uint32_t step =
        (static_cast<std::uint32_t>(in) << kFixedShift) / static_cast<std::uint32_t>(out);
    std::uint32_t at = step / 2;
    for (int& sample : samples) {
        sample = static_cast<int>(at >> kFixedShift);
        at += step;
    }
    return samples;
}

// The picture's row as wide as the screen's clipped span: each pixel as the factors its screen
// pixel is multiplied by. Clear pixels of a keyed draw become white, and every alpha byte 255,
// so that multiplying leaves those as they are.
void stretch_row(const std::uint32_t* from, const std::vector<int>& columns, int first, int count,
                 bool clear_is_white, std::uint32_t* row) {
    for (int i = 0; i < count; ++i) {
        std::uint32_t colour = from[columns[static_cast<std::size_t>(first + i)]];
        row[i] = clear_is_white && (colour & kAlpha) == 0 ? kAlpha | kWhite : colour | kAlpha;
    }
}

// Byte by byte, screen x factor / 255 rounded down; (t + 1 + (t >> 8)) >> 8 equals t / 255 for
// every product of two bytes, and lets the compiler multiply many bytes at once.
void multiply_bytes(std::uint8_t* __restrict screen, const std::uint8_t* __restrict factors,
                    int count) {
    for (int i = 0; i < count; ++i) {
        unsigned product = unsigned{screen[i]} * unsigned{factors[i]};
        screen[i] = static_cast<std::uint8_t>((product + 1 + (product >> 8)) >> 8);
    }
}

}  // namespace

void multiply_stretched(const PixelRows& picture, bool clear_is_white, const ScreenRect& where,
                        const PixelRows& screen) {
    if (where.w <= 0 || where.h <= 0 || picture.w <= 0 || picture.h <= 0) {
        return;
    }
    int left = std::max(where.x, 0);
    int top = std::max(where.y, 0);
    int right = std::min(where.x + where.w, screen.w);
    int bottom = std::min(where.y + where.h, screen.h);
    if (left >= right || top >= bottom) {
        return;
    }
    std::vector<int> columns = nearest_samples(picture.w, where.w);
    std::vector<int> rows = nearest_samples(picture.h, where.h);
    int span = right - left;
    std::vector<std::uint32_t> factors(static_cast<std::size_t>(span));
    int stretched_row = -1;
    for (int y = top; y < bottom; ++y) {
        // A stretched picture repeats each of its rows: the factors are made once per row.
        int source_row = rows[static_cast<std::size_t>(y - where.y)];
        if (source_row != stretched_row) {
            stretch_row(picture.pixels + static_cast<std::ptrdiff_t>(source_row) * picture.pitch,
                        columns, left - where.x, span, clear_is_white, factors.data());
            stretched_row = source_row;
        }
        std::uint32_t* to = screen.pixels + static_cast<std::ptrdiff_t>(y) * screen.pitch + left;
        multiply_bytes(reinterpret_cast<std::uint8_t*>(to),
                       reinterpret_cast<const std::uint8_t*>(factors.data()),
                       span * static_cast<int>(sizeof(std::uint32_t)));
    }
}

void copy_pixels(const PixelRows& picture, int x, int y, const PixelRows& screen) {
    int left = std::max(x, 0);
    int top = std::max(y, 0);
    int right = std::min(x + picture.w, screen.w);
    int bottom = std::min(y + picture.h, screen.h);
    if (left >= right || top >= bottom) {
        return;
    }
    auto row_bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
    for (int row = top; row < bottom; ++row) {
        const std::uint32_t* from =
            picture.pixels + static_cast<std::ptrdiff_t>(row - y) * picture.pitch + (left - x);
        std::memcpy(screen.pixels + static_cast<std::ptrdiff_t>(row) * screen.pitch + left, from,
                    row_bytes);
    }
}
