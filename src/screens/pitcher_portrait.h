#pragma once

#include "game.h"

// The face of a pitcher row: cell 0 of its image set. The row comes from the opponent table, so a
// hand-edited row without an image set gets the failed handle, which draws nothing.
inline int pitcher_portrait(const Game& g, int row) {
    if (row < 0 || row >= kPitcherSets) {
        return kFailedHandle;
    }
    return g.assets.pitcher_cells[static_cast<std::size_t>(row)][0];
}
