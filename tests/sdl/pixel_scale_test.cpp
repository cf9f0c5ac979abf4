/*
 * Checks the sharp enlargement of the picture by whole factors. whole_scale turns a fitted
 * rectangle into its factor, or 0 when it is not a whole multiple of the picture, and
 * scale_pixels_whole writes the enlarged pixels into a larger target at a given offset.
 */
#include "platform/sdl/pixel_scale.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

namespace {

TEST(PixelScale, OnlyWholeMultiplesOfThePictureCount) {
    EXPECT_EQ(whole_scale(fit_screen(640, 480)), 1);
    EXPECT_EQ(whole_scale(fit_screen(1280, 960)), 2);
    EXPECT_EQ(whole_scale(fit_screen(1280, 1024)), 2);
    EXPECT_EQ(whole_scale(fit_screen(1920, 1440)), 3);
    // This fits as 1440 x 1080, which is 2.25 times the picture, and 800 x 600 is 1.25 times.
    // Neither is rounded down to a whole factor; both give 0, as an empty output does.
    EXPECT_EQ(whole_scale(fit_screen(1920, 1080)), 0);
    EXPECT_EQ(whole_scale(fit_screen(800, 600)), 0);
    EXPECT_EQ(whole_scale(fit_screen(0, 0)), 0);
}

// Every pixel becomes a factor x factor block at the offset, and nothing outside is touched.
TEST(PixelScale, EachPixelBecomesASquareBlock) {
    constexpr std::uint32_t kUntouched = 0xDEADBEEF;
    for (int factor : {1, 2, 3}) {
        const int w = 3;
        const int h = 2;
        // Rows are one pixel longer than the picture, so code that stepped by width would read the
        // second row from the wrong place.
        const int from_pitch = 4;
        std::vector<std::uint32_t> source(static_cast<std::size_t>(from_pitch * h), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                source[static_cast<std::size_t>(y * from_pitch + x)] =
                    static_cast<std::uint32_t>(y * 10 + x + 1);
            }
        }
        const int ox = 2;
        const int oy = 1;
        // Two spare columns and rows at the far sides show any write past the last block.
        const int to_w = ox + w * factor + 2;
        const int to_h = oy + h * factor + 2;
        std::vector<std::uint32_t> target(static_cast<std::size_t>(to_w * to_h), kUntouched);
        scale_pixels_whole({source.data(), w, h, from_pitch}, {target.data(), to_w, to_h, to_w}, ox,
                           oy, factor);
        for (int y = 0; y < to_h; ++y) {
            for (int x = 0; x < to_w; ++x) {
                int sx = (x - ox) / factor;
                int sy = (y - oy) / factor;
                // The x >= ox and y >= oy tests are needed because division rounds towards zero:
                // with factor 2, x = 1 gives (1 - 2) / 2 = 0, which looks like the first column.
                bool inside = x >= ox && y >= oy && sx < w && sy < h;
                std::uint32_t expected =
                    inside ? static_cast<std::uint32_t>(sy * 10 + sx + 1) : kUntouched;
                EXPECT_EQ(target[static_cast<std::size_t>(y * to_w + x)], expected)
                    << "factor " << factor << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
