#pragma once

#include "game.h"

// A number of points with "pt" after it. The Japanese sets each digit in a slot `pitch` wide,
// the units digit at x + 6 pitch and "pt" at x + 7 pitch. In English a number is read as one
// word: it is drawn whole, its thousands grouped, in the font's own digits (`digit_width` wide)
// and ending where the units digit ends, so that "pt" stands where it stands in Japanese.
void draw_points(const Game& g, int value, int x, int y, int font, int pitch, int digit_width);
// IPAGothic draws digits and Latin letters half as wide as the font's size.
constexpr int half_width(int font_size) {
    return font_size / 2;
}
void draw_centred(const Game& g, double x, double y, double scale, double angle, int image, int key,
                  int mirror);
