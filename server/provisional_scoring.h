#pragma once

#include <filesystem>

#include "scoring.h"

// The board rules until the game's board terms come in: any derby's replay, played headless by
// the replay runner, counts on the board of its opponent.
BoardRules provisional_board_rules(const std::filesystem::path& game_dir);
