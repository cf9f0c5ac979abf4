/*
 * Draws the title screen: background, the chosen pitcher's portrait, the title lines and the two
 * menu entries. The pointer is tested against the bounds in title_menu.h, and an entry is white
 * while the pointer is on it and grey otherwise.
 */
#include "input/mouse.h"
#include "screens/draw_helpers.h"
#include "screens/pitcher_portrait.h"
#include "screens/screens.h"
#include "screens/title_menu.h"
#include "texts.h"

namespace {

constexpr int kEntryTextX = 270;

constexpr double kPortraitX = 500;
constexpr double kPortraitY = 230;
constexpr double kPortraitScale = 4;

constexpr int kByLineX = 20;
constexpr int kByLineY = 20;
constexpr int kFirstLineX = 80;
constexpr int kFirstLineY = 70;
constexpr int kSecondLineX = 280;
constexpr int kSecondLineY = 140;

}  // namespace

void draw_title_screen(const Game& g) {
    Platform& p = *g.platform;
    const AssetSet& a = g.assets;
    p.draw_image(0, 0, a.title_image(), false);

    int white = a.colour[kWhite];
    int grey = a.colour[kGrey];
    // The bounds are exclusive and the two entries meet at row 300, so a pointer exactly on that
    // row lights neither, and never both.
    int start = pointer_in(g, kEntryLeft, kEntryRight, kStartTop, kStartBottom) ? white : grey;
    int level_up =
        pointer_in(g, kEntryLeft, kEntryRight, kLevelUpTop, kLevelUpBottom) ? white : grey;

    draw_centred(g, kPortraitX, kPortraitY, kPortraitScale, 0, pitcher_portrait(g, g.title_pitcher),
                 1, 0);
    p.draw_text(kByLineX, kByLineY, white, a.font_40, text(*g.platform, Text::title_by_line));
    p.draw_text(kFirstLineX, kFirstLineY, white, a.font_64,
                text(*g.platform, Text::title_first_line));
    p.draw_text(kSecondLineX, kSecondLineY, white, a.font_64,
                text(*g.platform, Text::title_second_line));
    // Each entry's text starts at the top of its hover box, so moving the box moves the text with
    // it.
    p.draw_text(kEntryTextX, kStartTop, start, a.font_32, text(*g.platform, Text::title_start));
    p.draw_text(kEntryTextX, kLevelUpTop, level_up, a.font_32,
                text(*g.platform, Text::title_level_up));
}
