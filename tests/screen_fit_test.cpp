/*
 * Checks both directions between a window and the 640 x 480 picture shown in it. fit_screen gives
 * the largest centred 4:3 rectangle for an output size, and window_to_screen turns a pointer
 * position in the window into a pixel of the picture, held to its edges when it falls outside.
 */
#include "platform/screen_fit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int out_w;
    int out_h;
    ScreenRect expected;
};

TEST(ScreenFit, KeepsFourByThreeCentred) {
    // For 1920 x 1080 the height decides: 1080 x 4 / 3 = 1440 wide, and half of the 480 left over
    // puts x at 240. An odd spare pixel, as at 641, rounds down to no offset. A zero width gives
    // an empty rectangle at the origin.
    const FitCase cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {240, 0, 1440, 1080}},
        {1280, 1024, {0, 32, 1280, 960}},
        {800, 480, {80, 0, 640, 480}},
        {641, 480, {0, 0, 640, 480}},
        {0, 480, {0, 0, 0, 0}},
    };
    for (const FitCase& c : cases) {
        ScreenRect rect = fit_screen(c.out_w, c.out_h);
        EXPECT_EQ(rect.x, c.expected.x) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(rect.y, c.expected.y) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(rect.w, c.expected.w) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(rect.h, c.expected.h) << c.out_w << "x" << c.out_h;
    }
}

struct PointCase {
    int window_x;
    int window_y;
    int window_w;
    int window_h;
    int x;
    int y;
};

TEST(ScreenFit, PointerComesBackInScreenPixels) {
    const PointCase cases[] = {
        {0, 0, 640, 480, 0, 0},
        {639, 479, 640, 480, 639, 479},
        {641, 481, 1280, 960, 320, 240},  // doubled window: two pixels per screen pixel
        {1279, 959, 1280, 960, 639, 479},
        {240, 0, 1920, 1080, 0, 0},  // wide window: the picture starts after the bar
        {240 + 1439, 1079, 1920, 1080, 639, 479},
        {960, 540, 1920, 1080, 320, 240},
        {10, 500, 1920, 1080, 0, 222},      // in the left bar: held to the picture's edge
        {1900, 500, 1920, 1080, 639, 222},  // in the right bar
        {700, 2000, 1280, 960, 350, 479},   // below the window
        {-5, -5, 640, 480, 0, 0},
    };
    for (const PointCase& c : cases) {
        // No case expects -1, so an output left unset fails.
        int x = -1;
        int y = -1;
        window_to_screen(c.window_x, c.window_y, c.window_w, c.window_h, x, y);
        EXPECT_EQ(x, c.x) << c.window_x << "," << c.window_y << " in " << c.window_w;
        EXPECT_EQ(y, c.y) << c.window_x << "," << c.window_y << " in " << c.window_w;
    }
}

}  // namespace
