/*
 * Advances a batted ball by one frame, including walls and scoring.
 */
#pragma once

#include "game.h"
#include "play/field_walls.h"

void step_ball_in_play(Game& g);
Ball physics_step(Game& g, Ball ball);
