#pragma once

#include "game.h"

void test_contact(Game& g);
bool hit_circle(Game& g, double dx, double dy, double r);
void launch_ball(Game& g);

// The quality of a hit whose ball lies dx to the left of the aim point (negative: to its
// right), with the abilities and the trick-pitch spoil applied.
double hit_quality(const Game& g, double dx);
