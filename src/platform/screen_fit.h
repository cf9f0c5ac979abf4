#pragma once

// Where the 640 x 480 picture sits in a window of any size: as large as fits with its 4:3
// shape kept, centred, with bars on the sides (or above and below) filling the rest.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

ScreenRect fit_screen(int out_w, int out_h);

// A point of a window of window_w x window_h back in 640 x 480 screen pixels, held to the
// screen's edges, so the game sees a pointer in the bars as on the picture's border.
void window_to_screen(int window_x, int window_y, int window_w, int window_h, int& x, int& y);
