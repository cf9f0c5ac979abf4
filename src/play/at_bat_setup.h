#pragma once

#include "game.h"

void set_up_pitcher(Game& g, int pitcher);
void set_up_batter(Game& g);
void reset_pitch(Game& g);
// The pitcher picks at random where across the plate this pitch is aimed, from the usual height.
void pick_pitch_aim(Game& g);
void choose_pitch(Game& g);
