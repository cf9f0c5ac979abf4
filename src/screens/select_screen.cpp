#include <algorithm>

#include "input/mouse.h"
#include "screens/draw_helpers.h"
#include "screens/pitcher_portrait.h"
#include "screens/screens.h"
#include "texts.h"

namespace {

// A tile is a 90 x 90 hover square whose top-left corner the opponent table gives.
constexpr int kTileSize = 90;
constexpr double kFrameDx = 45;
constexpr double kFrameDy = 42;
constexpr float kFrameScale = 0.6f;
constexpr double kFaceDx = 42;
constexpr double kFaceDy = 40;
constexpr double kFaceScale = 2;
constexpr double kLockedScale = 3;

// Tile corners come straight from a hand-edited table. Far beyond this a tile is off the screen
// all the same, and the hover square's far edge can no longer overflow.
constexpr int kTileCoordLimit = 1000000;

constexpr int kPromptX = 20;
constexpr int kPromptY = 420;
constexpr int kBackHintX = 20;
constexpr int kBackHintY = 0;

}  // namespace

void draw_select_screen(Game& g) {
    Platform& p = *g.platform;
    const AssetSet& a = g.assets;
    p.draw_image(0, 0, a.bg_mono_image(), false);

    g.derby.opponent = -1;
    for (int i = 0; i < kOpponents; ++i) {
        const NormaRecord& row = g.tables.norma[static_cast<std::size_t>(i)];
        int sx = std::clamp(row.select_x, -kTileCoordLimit, kTileCoordLimit);
        int sy = std::clamp(row.select_y, -kTileCoordLimit, kTileCoordLimit);
        bool open = g.progress.unlocked[static_cast<std::size_t>(i)] == 1;

        int frame = a.waku2_image();
        if (cursor_in(g, sx, sx + kTileSize, sy, sy + kTileSize) && open) {
            frame = a.waku3_image();
            g.derby.opponent = i;
        }
        draw_centred(g, sx + kFrameDx, sy + kFrameDy, kFrameScale, 0, frame, 1, 0);
        if (open) {
            draw_centred(g, sx + kFaceDx, sy + kFaceDy, kFaceScale, 0,
                         pitcher_portrait(g, row.pitcher), 1, 0);
        } else {
            draw_centred(g, sx + kFrameDx, sy + kFrameDy, kLockedScale, 0, a.hatena_image(), 1, 0);
        }
    }

    int white = a.colour[kWhite];
    p.draw_text(kPromptX, kPromptY, white, a.font_32, text(*g.platform, Text::select_prompt));
    p.draw_text(kBackHintX, kBackHintY, white, a.font_32, text(*g.platform, Text::back_to_title));
}
