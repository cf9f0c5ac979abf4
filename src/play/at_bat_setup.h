/*
 * Prepares pitcher, batter and ball for a pitch and picks its type.
 */
#pragma once

#include "game.h"

void set_up_pitcher(Game& g, int pitcher);
void set_up_batter(Game& g);
void reset_pitch(Game& g);
void draw_aim(Game& g);
void choose_pitch(Game& g);
