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

// Where tile i stands: its corner from the opponent table, held within reach.
struct TileCorner {
    int x;
    int y;
};

TileCorner tile_corner(const Game& g, int i) {
    const NormaRecord& row = g.tables.norma[static_cast<std::size_t>(i)];
    return {std::clamp(row.select_x, -kTileCoordLimit, kTileCoordLimit),
            std::clamp(row.select_y, -kTileCoordLimit, kTileCoordLimit)};
}

bool opponent_open(const Game& g, int i) {
    return g.progress.unlocked[static_cast<std::size_t>(i)] == 1;
}

// An open tile under the pointer lights; overlapping tiles may light together.
bool tile_lit(const Game& g, int i) {
    TileCorner c = tile_corner(g, i);
    return pointer_in(g, c.x, c.x + kTileSize, c.y, c.y + kTileSize) && opponent_open(g, i);
}

}  // namespace

int opponent_under_pointer(const Game& g) {
    int opponent = -1;
    for (int i = 0; i < kOpponents; ++i) {
        if (tile_lit(g, i)) {
            opponent = i;
        }
    }
    return opponent;
}

void draw_select_screen(const Game& g) {
    Platform& p = *g.platform;
    const AssetSet& a = g.assets;
    p.draw_image(0, 0, a.bg_mono_image(), false);

    for (int i = 0; i < kOpponents; ++i) {
        TileCorner c = tile_corner(g, i);
        int frame = tile_lit(g, i) ? a.waku3_image() : a.waku2_image();
        draw_centred(g, c.x + kFrameDx, c.y + kFrameDy, kFrameScale, 0, frame, 1, 0);
        if (opponent_open(g, i)) {
            int pitcher = g.tables.norma[static_cast<std::size_t>(i)].pitcher;
            draw_centred(g, c.x + kFaceDx, c.y + kFaceDy, kFaceScale, 0,
                         pitcher_portrait(g, pitcher), 1, 0);
        } else {
            draw_centred(g, c.x + kFrameDx, c.y + kFrameDy, kLockedScale, 0, a.hatena_image(), 1,
                         0);
        }
    }

    int white = a.colour[kWhite];
    p.draw_text(kPromptX, kPromptY, white, a.font_32, text(*g.platform, Text::select_prompt));
    p.draw_text(kBackHintX, kBackHintY, white, a.font_32, text(*g.platform, Text::back_to_title));
}
