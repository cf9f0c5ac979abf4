#pragma once

#include <array>
#include <string_view>

#include "game.h"

void clear_tables(Game& g);
void read_breaking_balls(Game& g);
void read_pitchers(Game& g);
void read_batters(Game& g);
void read_norma(Game& g);

// dat/csv/boards.csv, one row per opponent in order: false, with a line on the console naming
// the first broken row, when a row does not name its opponent or holds a level outside 0..20,
// or the table has not one row for each opponent.
bool read_boards(Game& g, std::array<BoardRecord, kNormaRows>& rows);
