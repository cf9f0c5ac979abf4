#pragma once

#include <string>
#include <string_view>

#include "platform/platform_texts.h"

// The game's fonts as every platform makes them. The default font, used by the default-font
// text and the message console, is the game's Japanese face at this size.
inline constexpr int kDefaultFontSize = 16;
// Thickness runs 0 to 9 with 6 as normal; the game's 8 is meant to look heavy.
inline constexpr int kBoldThickness = 7;

inline bool is_bold(int thickness) {
    return thickness >= kBoldThickness;
}

// A size no font can be made at, said for the player; empty for a size that can.
inline std::string font_size_problem(std::string_view face, int size, Language language) {
    return size > 0
               ? std::string()
               : platform_text(language, PlatformText::bad_font_size, {std::to_string(size), face});
}

// The width of a text when there is no font to measure with: half the default size a character.
inline int rough_text_width(std::string_view text) {
    constexpr int kRoughCharWidth = kDefaultFontSize / 2;
    int characters = 0;
    for (char c : text) {
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return characters * kRoughCharWidth;
}
