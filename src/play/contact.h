#pragma once

#include "game.h"

void test_contact(Game& g);
bool hit_circle(Game& g, double dx, double dy, double r);
void launch_ball(Game& g);
