/*
 * Declares the per-frame steps of a pitched ball and its aiming angle.
 */
#pragma once

#include "game.h"

void pitch_step(Game& g);
void advance_pitched_ball(Game& g);
void wobble_ball(Game& g);
double aim_angle(const Game& g, double from_x);
