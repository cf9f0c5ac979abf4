#pragma once

#include "game.h"

void step_ball_in_play(Game& g);
Ball physics_step(Game& g, Ball ball);
void fence_depth_at(Game& g, double x, int index);
void check_fence(Game& g);
void check_side_walls(Game& g);
void check_backstop(Game& g);
void check_stands(Game& g);
