/*
 * Checks two ways of drawing straight into 32-bit pixels in memory. multiply_stretched stretches a
 * picture over a rectangle and multiplies its colours into the screen, whose alpha byte stays as
 * it was; copy_pixels puts a picture down unscaled and takes its alpha along. Canvas owns the
 * pixels of both picture and screen and lends them out through rows(), and the tests then read the
 * screen back with at().
 */
#include "platform/sdl/memory_draws.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kScreenAlpha = 0xAB000000;  // left as it is

struct Canvas {
    int w;
    int h;
    std::vector<std::uint32_t> pixels;

    Canvas(int width, int height, std::uint32_t fill)
        : w(width), h(height), pixels(static_cast<std::size_t>(width * height), fill) {}
    // The view points into this canvas's vector, so it holds only while the canvas lives and the
    // vector keeps its storage. Rows are packed, so the step from one to the next is the width.
    PixelRows rows() { return PixelRows{pixels.data(), w, h, w}; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
};

// A 2 x 1 picture: opaque grey, then a clear pixel whose colour is red.
Canvas grey_and_clear() {
    Canvas picture(2, 1, 0);
    picture.pixels = {0xFF808080, 0x00FF0000};
    return picture;
}

TEST(MultiplyDraw, KeyedClearPixelsLeaveTheScreenAndOthersMultiplyRoundingDown) {
    Canvas screen(6, 2, kScreenAlpha | 0xFFFFFF);
    Canvas picture = grey_and_clear();
    // Two picture pixels over four columns from x = 1: grey covers columns 1 and 2, the clear
    // pixel 3 and 4, while 0 and 5 lie outside the rectangle.
    multiply_stretched(picture.rows(), true, ScreenRect{1, 0, 4, 2}, screen.rows());
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(screen.at(0, y), kScreenAlpha | 0xFFFFFF);
        EXPECT_EQ(screen.at(1, y), kScreenAlpha | 0x808080);
        EXPECT_EQ(screen.at(2, y), kScreenAlpha | 0x808080);
        EXPECT_EQ(screen.at(3, y), kScreenAlpha | 0xFFFFFF) << "clear and keyed";
        EXPECT_EQ(screen.at(4, y), kScreenAlpha | 0xFFFFFF) << "clear and keyed";
        EXPECT_EQ(screen.at(5, y), kScreenAlpha | 0xFFFFFF);
    }
    // 0x64 x 0x80 / 255 = 50.19...: rounded down.
    Canvas dim(1, 1, kScreenAlpha | 0x646464);
    Canvas grey(1, 1, 0xFF808080);
    multiply_stretched(grey.rows(), true, ScreenRect{0, 0, 1, 1}, dim.rows());
    EXPECT_EQ(dim.at(0, 0), kScreenAlpha | 0x323232);
}

TEST(MultiplyDraw, UnkeyedClearPixelsMultiplyByTheirColour) {
    Canvas screen(2, 1, 0xFFFFFF);
    Canvas picture = grey_and_clear();
    // With keying off, the alpha of 0 does not count: white times the clear pixel's red gives
    // FF0000. The screen's own alpha was 0 and stays so.
    multiply_stretched(picture.rows(), false, ScreenRect{0, 0, 2, 1}, screen.rows());
    EXPECT_EQ(screen.at(0, 0), 0x808080u);
    EXPECT_EQ(screen.at(1, 0), 0xFF0000u);
}

// Stretched past every edge of the screen: only the screen changes, each pixel taking the
// picture pixel SDL's nearest stretch takes (the sample half a step in, 16.16 fixed point).
TEST(MultiplyDraw, StretchesAsSdlSamplesAndClipsToTheScreen) {
    Canvas picture(3, 2, 0);
    for (int i = 0; i < 6; ++i) {
        // Green runs from 0x10 to 0x60, a different value for each pixel, so a wrong sample shows.
        // Multiplied into white, each comes out unchanged.
        picture.pixels[static_cast<std::size_t>(i)] =
            0xFF000000 | static_cast<std::uint32_t>(0x10 * (i + 1)) << 8;
    }
    // Covers x from -2 to 6 and y from -1 to 3, which goes past all four sides of the 5 x 3
    // screen.
    const ScreenRect where{-2, -1, 9, 5};
    Canvas screen(5, 3, 0xFFFFFF);
    multiply_stretched(picture.rows(), true, where, screen.rows());
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            int dx = x - where.x;
            int dy = y - where.y;
            // The step is 196608 / 9 = 21845 and the start half of that, 10922. Column 0 has dx =
            // 2: 54612 >> 16 = 0. Column 1 has dx = 3: 76457 >> 16 = 1.
            int sx = static_cast<int>(((3u << 16) / 9 / 2 + dx * ((3u << 16) / 9)) >> 16);
            int sy = static_cast<int>(((2u << 16) / 5 / 2 + dy * ((2u << 16) / 5)) >> 16);
            EXPECT_EQ(screen.at(x, y), picture.at(sx, sy) & 0xFFFFFF) << x << "," << y;
        }
    }
}

// Copied as they are, alpha too, and clipped on every side.
TEST(CopyDraw, PixelsArriveAsTheyAreClippedToTheScreen) {
    Canvas picture(4, 3, 0);
    // Pixel i holds i in all four bytes, pixel 11 being 0x0B0B0B0B, so lost alpha shows as well as
    // a wrong position.
    for (int i = 0; i < 12; ++i) {
        picture.pixels[static_cast<std::size_t>(i)] =
            0x01000000u * static_cast<std::uint32_t>(i) + 0x10101u * static_cast<std::uint32_t>(i);
    }
    // The first position just fits against the right and bottom edges, the second is cut at the
    // left and top, the third at the right and bottom.
    for (auto [x, y] : {std::pair{1, 1}, std::pair{-2, -1}, std::pair{3, 2}}) {
        Canvas screen(5, 4, 0xDEADBEEF);
        copy_pixels(picture.rows(), x, y, screen.rows());
        for (int sy = 0; sy < 4; ++sy) {
            for (int sx = 0; sx < 5; ++sx) {
                bool inside = sx >= x && sx < x + 4 && sy >= y && sy < y + 3;
                EXPECT_EQ(screen.at(sx, sy), inside ? picture.at(sx - x, sy - y) : 0xDEADBEEF)
                    << x << "," << y << ": " << sx << "," << sy;
            }
        }
    }
}

}  // namespace
