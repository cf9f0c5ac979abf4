#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "board/board_terms.h"
#include "platform/test/test_platform.h"
#include "playtest/skill.h"

// Board derbies played by the automatic batter, one after another on the board's opponent
// screen, in a game of their own over a copy of `game_dir`'s tables: the replays the game kept
// of them, as a player's game keeps them. A broken boards' table or a derby the game does not
// play through throws PlaytestError.
std::vector<TestPlatform::KeptReplay> record_board_derbies(const std::filesystem::path& game_dir,
                                                           const BoardChoice& choice,
                                                           const Skill& skill, std::uint32_t seed,
                                                           int derbies);
