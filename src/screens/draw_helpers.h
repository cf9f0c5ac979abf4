#pragma once

#include "game.h"

void draw_points(const Game& g, int value, int x, int y, int font, int pitch);
void draw_centred(const Game& g, double x, double y, double scale, double angle, int image, int key,
                  int mirror);
