#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scoring.h"

// The game's own board rules: its terms, its daily derby and its scoring by replay, on the
// tables of each game folder given (read once, then shared by every scoring thread). Nothing,
// with `error` saying why in one line, when a folder's tables cannot be read.
std::optional<BoardRules> game_board_rules(const std::vector<std::filesystem::path>& game_dirs,
                                           std::string& error);
