/*
 * Draws the screen where points buy ability levels, and tells which raise the pointer is on. Three
 * rows of one layout, kRowStep apart, each show an ability's name, price, level, pips and button.
 * Drawing and choosing share one test for a lit button, so the button shown as lit is the one
 * raise_under_pointer returns. Nothing here spends points or changes a level.
 */
#include <array>

#include "format_text.h"
#include "input/mouse.h"
#include "screens/draw_helpers.h"
#include "screens/screens.h"
#include "texts.h"

namespace {

constexpr int kRowStep = 100;
constexpr int kPips = 20;
constexpr int kPointsPitch = 24;
constexpr int kDigitWidth = half_width(32);

constexpr int kPanelLeft = 20;
constexpr int kPanelTop = 20;
constexpr int kPanelRight = 620;
constexpr int kPanelBottom = 460;

// Per row, shifted down by kRowStep for each ability.
constexpr int kTextY = 80;
constexpr int kNameX = 20;
constexpr int kPriceX = 140;
constexpr int kLonePtX = 310;
// Where the lone "pt" ends; what stands in its place in English ends there too.
constexpr int kLonePtEnd = kLonePtX + 2 * kDigitWidth;
constexpr int kLevelX = 360;
constexpr int kPipX = 100;
constexpr int kPipStep = 20;
constexpr int kPipY = 130;
constexpr int kButtonLeft = 500;
constexpr int kButtonRight = 600;
constexpr int kButtonTop = 100;
constexpr int kButtonBottom = 150;
constexpr int kButtonTextY = 110;

constexpr int kPointsLabelX = 20;
constexpr int kPointsY = 360;
constexpr int kPointsX = 200;
constexpr int kPromptX = 20;
constexpr int kPromptY = 420;
constexpr int kBackHintX = 20;
constexpr int kBackHintY = 30;

// Row j shows ability j + 1: power, contact, speed.
constexpr std::array kAbilityNames = {Text::ability_power, Text::ability_contact,
                                      Text::ability_speed};
constexpr int kAbilityCount = static_cast<int>(kAbilityNames.size());

// The pips of row j are the icon pair 2j + 2 (earned) and 2j + 3 (still open).
int pip_cell(const Game& g, int row, int level, int pip) {
    // A pip is earned when its index is below the level: in row 1 at level 5, pips 0 to 4 use cell
    // 4 and the rest cell 5.
    int cell = 2 * row + (level > pip ? 2 : 3);
    return g.assets.icon_cells[static_cast<std::size_t>(cell)];
}

// The price of the step up from the present level. The drawing code asks for it at the top level
// too, through raise_affordable, so level_cost needs an entry for kMaxLevel as well.
int raise_price(const Game& g, int row) {
    int level = g.progress.level[row + 1];
    return g.tables.level_cost[static_cast<std::size_t>(level)];
}

// Exactly the price is not enough: a raise is offered only when the points exceed it.
bool raise_affordable(const Game& g, int row) {
    return g.progress.points > raise_price(g, row);
}

// The pointer must be on this row's button and the points must exceed the price; a button that
// cannot be paid for does not light up.
bool raise_lit(const Game& g, int row) {
    int y0 = kRowStep * row;
    return pointer_in(g, kButtonLeft, kButtonRight, kButtonTop + y0, kButtonBottom + y0) &&
           raise_affordable(g, row);
}

}  // namespace

// Returns the ability's index in progress.level, 1 to 3, or -1 for none. The buttons are 50 high
// and 100 apart, so they do not overlap and at most one row can match.
int raise_under_pointer(const Game& g) {
    int choice = -1;
    for (int j = 0; j < kAbilityCount; ++j) {
        if (raise_lit(g, j)) {
            choice = j + 1;
        }
    }
    return choice;
}

void draw_level_up_screen(const Game& g) {
    Platform& p = *g.platform;
    const AssetSet& a = g.assets;
    int white = a.colour[kWhite];
    int grey = a.colour[kGrey];

    p.draw_image(0, 0, a.bg_mono_image(), false);
    p.fill_box(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, p.make_colour(128, 128, 255));

    int button = p.make_colour(128, 128, 0);
    // The plain buttons go down first; a lit one is painted over later, in the row loop.
    for (int j = 0; j < kAbilityCount; ++j) {
        int y0 = kRowStep * j;
        p.fill_box(kButtonLeft, kButtonTop + y0, kButtonRight, kButtonBottom + y0, button);
    }
    for (int j = 0; j < kAbilityCount; ++j) {
        p.draw_text(kNameX, kTextY + kRowStep * j, white, a.font_32,
                    text(*g.platform, kAbilityNames[static_cast<std::size_t>(j)]));
    }

    for (int j = 0; j < kAbilityCount; ++j) {
        int y0 = kRowStep * j;
        int level = g.progress.level[j + 1];
        // At the top level there is no further step to price, so a fixed text takes the place of
        // the number.
        if (level < kMaxLevel) {
            draw_points(g, raise_price(g, j), kPriceX, kTextY + y0, a.font_32, kPointsPitch,
                        kDigitWidth);
        } else {
            std::string_view top = text(*g.platform, Text::price_at_top_level);
            // Sets the text flush right at kLonePtEnd, 342: two characters of 16 start at 310,
            // which is kLonePtX. The length is counted in bytes, so the sum holds for text of
            // one-byte, half-width characters.
            p.draw_text(kLonePtEnd - static_cast<int>(top.size()) * kDigitWidth, kTextY + y0, white,
                        a.font_32, top);
        }
        p.draw_text(kLevelX, kTextY + y0, white, a.font_32,
                    format_text(text(*g.platform, Text::ability_level), level));
        // The centres run from 100 to 480 in steps of 20, which ends the row short of the button
        // at 500.
        for (int i = 0; i < kPips; ++i) {
            draw_centred(g, kPipX + kPipStep * i, kPipY + y0, 1, 0, pip_cell(g, j, level, i), 1, 0);
        }
        // This has to come after the plain button, which it covers, and before the label, which it
        // would otherwise hide.
        if (raise_lit(g, j)) {
            p.fill_box(kButtonLeft, kButtonTop + y0, kButtonRight, kButtonBottom + y0,
                       p.make_colour(255, 64, 64));
        }
        // The label's colour depends on the points alone, so it shows whether a raise can be paid
        // for even when the pointer is elsewhere.
        p.draw_text(kButtonLeft, kButtonTextY + y0, raise_affordable(g, j) ? white : grey,
                    a.font_32, text(*g.platform, Text::raise));
    }

    p.draw_text(kPointsLabelX, kPointsY, white, a.font_32, text(*g.platform, Text::points_left));
    draw_points(g, g.progress.points, kPointsX, kPointsY, a.font_32, kPointsPitch, kDigitWidth);
    p.draw_text(kPromptX, kPromptY, white, a.font_32, text(*g.platform, Text::level_up_prompt));
    p.draw_text(kBackHintX, kBackHintY, white, a.font_32, text(*g.platform, Text::back_to_title));
}
