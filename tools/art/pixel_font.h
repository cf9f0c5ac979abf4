#pragma once

#include <string_view>

#include "art/raster.h"

// Two tiny bitmap fonts: 5 x 7 capitals and digits for banners and signs, 3 x 5 digits for
// numbers painted small. Shared with the gallery, which numbers its cells with them.

inline constexpr int kBigGlyphW = 5;
inline constexpr int kBigGlyphH = 7;
inline constexpr int kSmallGlyphW = 3;
inline constexpr int kSmallGlyphH = 5;

// Rows of the glyph, '#' for ink; nullptr for a character the font lacks.
const char* const* big_glyph(char ch);
const char* const* small_glyph(char ch);

// Width in pixels of text at a whole-number scale, with one pixel (times scale) between glyphs.
int big_text_width(std::string_view text, int scale);
int small_text_width(std::string_view text, int scale);

void draw_big_text(Canvas& c, int x, int y, std::string_view text, int scale, Colour ink);
void draw_small_text(Canvas& c, int x, int y, std::string_view text, int scale, Colour ink);
