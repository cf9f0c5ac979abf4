/*
 * Button tests ask the platform on each call, while the pointer is kept in g.input, where
 * pointer_in tests it without asking again.
 */
#include "input/mouse.h"

bool left_down(Game& g) {
    return (g.platform->mouse_buttons() & kMouseLeft) != 0;
}

bool right_down(Game& g) {
    return (g.platform->mouse_buttons() & kMouseRight) != 0;
}

void read_pointer(Game& g) {
    g.platform->mouse_position(g.input.mouse_x, g.input.mouse_y);
}

bool pointer_in(const Game& g, int x1, int x2, int y1, int y2) {
    return x1 < g.input.mouse_x && g.input.mouse_x < x2 && y1 < g.input.mouse_y &&
           g.input.mouse_y < y2;
}

bool cursor_in(Game& g, int x1, int x2, int y1, int y2) {
    read_pointer(g);
    return pointer_in(g, x1, x2, y1, y2);
}

bool click_in(Game& g, int x1, int x2, int y1, int y2) {
    // With the pointer outside, the buttons are not asked at all.
    return cursor_in(g, x1, x2, y1, y2) && left_down(g);
}
