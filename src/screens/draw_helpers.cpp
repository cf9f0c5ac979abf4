/*
 * Draws through the game's platform: a count of points that ends on a fixed units column in either
 * layout, and images placed by their centre.
 */
#include "screens/draw_helpers.h"

#include "format_text.h"
#include "texts.h"

void draw_points(const Game& g, int value, int x, int y, int font, int pitch, int digit_width) {
    int white = g.assets.colour[kWhite];
    int units_x = x + 6 * pitch;
    if (g.platform->language() == Language::english) {
        std::string number = grouped_number(value);
        int width = static_cast<int>(number.size()) * digit_width;
        g.platform->draw_text(units_x + digit_width - width, y, white, font, number);
    } else {
        int digits = 0;
        // Counts the digits above the units: 250 passes 10 and 100, so `digits` is 2 and the loop
        // below draws three, from the units leftwards. `p` is a long long so that it can step past
        // the largest int without overflowing.
        for (long long p = 10; value >= p; p *= 10) {
            ++digits;
        }
        for (int k = 0; k <= digits; ++k) {
            g.platform->draw_text(units_x - k * pitch, y, white, font,
                                  format_text("%d", value % 10));
            value /= 10;
        }
    }
    g.platform->draw_text(x + 7 * pitch, y, white, font, text(*g.platform, Text::points_unit));
}

void draw_centred(const Game& g, double x, double y, double scale, double angle, int image, int key,
                  int mirror) {
    g.platform->draw_image_centred(static_cast<float>(x), static_cast<float>(y), scale, angle,
                                   image, key != 0, mirror != 0);
}
