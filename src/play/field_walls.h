#pragma once

#include "game.h"

// The field's walls, as the batted ball meets them, in field units.
inline constexpr double kFenceHeight = 321;
inline constexpr double kFoulPole = 773;

void fence_depth_at(Game& g, double x, int index);
void check_fence(Game& g);
void check_side_walls(Game& g);
void check_backstop(Game& g);
void check_stands(Game& g);
