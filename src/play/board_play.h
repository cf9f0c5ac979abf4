#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "play/derby_start.h"

// A board derby being played: every derby chosen on the opponent screen starts from the board's
// records, not from what was played before, so that its replay is the board's start on every
// machine and after any earlier play. board/board_start.h makes it; off in ordinary play.
struct BoardPlay {
    bool on = false;
    // The board's name, carried by each replay ("daily/2027-01-03", "opponent/8").
    std::string name;
    // The board's records, the player's own part to be filled in at the click.
    DerbyStart start;
    // The daily derby's one seed; any seed on an opponent's board.
    std::optional<std::uint32_t> seed;
};
