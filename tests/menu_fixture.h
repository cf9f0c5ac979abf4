#pragma once

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "data/assets.h"
#include "input/mouse.h"
#include "progress/save_files.h"
#include "test_support.h"

// A game with its pictures, colours and fonts made, prices filled and the start-up opponents
// open: enough for every menu screen, without the tables.
inline void prepare_menus(Game& g) {
    load_assets(g);
    load_saved_state(g);
}

// One draw call as a line of text, so a screen's whole frame compares in one assertion and a
// mismatch reads as the element that differs.
inline std::string describe(const DrawCall& c) {
    std::ostringstream out;
    out << std::setprecision(17);
    switch (c.kind) {
        case DrawKind::image:
            out << "image " << c.handle << " at " << c.x << "," << c.y << " key " << c.use_key;
            break;
        case DrawKind::image_centred:
            out << "centred " << c.handle << " at " << c.x << "," << c.y << " scale " << c.scale
                << " angle " << c.angle << " key " << c.use_key << " mirror " << c.mirror;
            break;
        case DrawKind::box:
            out << "box " << c.x << "," << c.y << " " << c.x2 << "," << c.y2 << " colour "
                << c.colour;
            break;
        case DrawKind::text:
            out << "text '" << c.text << "' at " << c.x << "," << c.y << " colour " << c.colour
                << " font " << c.font;
            break;
        default:
            out << "other draw";
            break;
    }
    return out.str();
}

inline std::vector<std::string> describe_all(const std::vector<DrawCall>& draws) {
    std::vector<std::string> lines;
    for (const DrawCall& c : draws) {
        lines.push_back(describe(c));
    }
    return lines;
}

inline std::string image_at(int handle, int x, int y) {
    DrawCall c;
    c.kind = DrawKind::image;
    c.handle = handle;
    c.x = x;
    c.y = y;
    return describe(c);
}

inline std::string centred_at(int handle, double x, double y, double scale) {
    DrawCall c;
    c.kind = DrawKind::image_centred;
    c.handle = handle;
    c.x = static_cast<float>(x);
    c.y = static_cast<float>(y);
    c.scale = scale;
    c.use_key = true;
    return describe(c);
}

inline std::string box_at(int x1, int y1, int x2, int y2, int colour) {
    DrawCall c;
    c.kind = DrawKind::box;
    c.x = x1;
    c.y = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.colour = colour;
    return describe(c);
}

inline std::string text_at(const std::string& text, int x, int y, int colour, int font) {
    DrawCall c;
    c.kind = DrawKind::text;
    c.text = text;
    c.x = x;
    c.y = y;
    c.colour = colour;
    c.font = font;
    return describe(c);
}

// The draws of a number line as the points helper lays it out: digits right-aligned at a fixed
// pitch of 24, as every screen uses, with the units at x + 144, then "pt".
inline std::vector<std::string> points_at(int value, int x, int y, int colour, int font) {
    std::string digits = std::to_string(value);
    std::vector<std::string> lines;
    int units_x = x + 6 * 24;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        std::string digit(1, digits[digits.size() - 1 - k]);
        lines.push_back(text_at(digit, units_x - static_cast<int>(k) * 24, y, colour, font));
    }
    lines.push_back(text_at("pt", x + 7 * 24, y, colour, font));
    return lines;
}

inline void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// What a menu screen decides by the pointer before it is drawn; the title decides nothing.
inline void decide_nothing(Game&) {}

// A menu screen's frame alone: the pointer where a test puts it, read as the frame's step reads
// it, what the screen decides by it, and the draws of that one frame recorded.
template <void (*Draw)(const Game&), void (*Decide)(Game&) = decide_nothing>
struct MenuScreenFixture : ::testing::Test {
    TestGame t;
    Game& g = t.g();
    int white = 0;
    int grey = 0;

    void SetUp() override {
        prepare_menus(g);
        white = g.assets.colour[kWhite];
        grey = g.assets.colour[kGrey];
    }

    void draw_with_pointer(int x, int y) {
        t.platform.set_mouse(x, y, 0);
        t.platform.draws.clear();
        read_pointer(g);
        Decide(g);
        Draw(g);
    }
};
