#pragma once

#include "game.h"

// Runs the handler of the current func_state.
void run_state(Game& g);

void between_balls_reset(Game& g);
void settle_derby(Game& g);
void start_pitch(Game& g);
