#pragma once

#include "game.h"

void update_aim(Game& g);
void step_swing(Game& g);
void reset_swing(Game& g);
