/*
 * Fills the game's tables from their CSV files, or clears three.
 */
#pragma once

#include <string_view>

#include "game.h"

void clear_tables(Game& g);
void read_breaking_balls(Game& g);
void read_pitchers(Game& g);
void read_batters(Game& g);
void read_norma(Game& g);
