/*
 * Computes the rectangle the picture fills in a window, and maps window points back through that
 * same rectangle. Nothing is stored: each pointer conversion fits the window anew, so it follows
 * the size it is given.
 */
#include "platform/screen_fit.h"

#include <algorithm>

#include "platform/platform.h"

ScreenRect fit_screen(int out_w, int out_h) {
    ScreenRect rect;
    if (out_w <= 0 || out_h <= 0) {
        return rect;
    }
    // Compare w/h with 4/3 in integers so exact 4:3 sizes fill the window to the pixel.
    if (static_cast<long long>(out_w) * kScreenHeight >=
        static_cast<long long>(out_h) * kScreenWidth) {
        // A window wider than 4:3 is limited by its height: 1920 x 1080 gives a picture 1440 wide,
        // with x at 240.
        rect.h = out_h;
        rect.w = static_cast<int>(static_cast<long long>(out_h) * kScreenWidth / kScreenHeight);
    } else {
        rect.w = out_w;
        rect.h = static_cast<int>(static_cast<long long>(out_w) * kScreenHeight / kScreenWidth);
    }
    rect.x = (out_w - rect.w) / 2;
    rect.y = (out_h - rect.h) / 2;
    return rect;
}

namespace {

int to_screen(int along, int origin, int extent, int screen_extent) {
    // A window without area has an empty rectangle; its points become 0 instead of dividing by
    // zero.
    if (extent <= 0) {
        return 0;
    }
    // Multiplying before dividing keeps the precision: in that window, 960 becomes 720 * 640 /
    // 1440 = 320, while 100 lies in the left bar and is clamped to 0.
    long long value = static_cast<long long>(along - origin) * screen_extent / extent;
    return static_cast<int>(std::clamp<long long>(value, 0, screen_extent - 1));
}

}  // namespace

void window_to_screen(int window_x, int window_y, int window_w, int window_h, int& x, int& y) {
    ScreenRect rect = fit_screen(window_w, window_h);
    x = to_screen(window_x, rect.x, rect.w, kScreenWidth);
    y = to_screen(window_y, rect.y, rect.h, kScreenHeight);
}
