/*
 * Declares the per-frame choice of the pitcher's cell, which also ends the pitch.
 */
#pragma once

#include "game.h"

void run_motion(Game& g);
