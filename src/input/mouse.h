#pragma once

#include "game.h"

// Each test asks the platform again: two tests in one handler may see different states.
bool left_down(Game& g);
bool right_down(Game& g);
// Reads the cursor into InputState, then x1 < x < x2 and y1 < y < y2, all strict.
bool cursor_in(Game& g, int x1, int x2, int y1, int y2);
bool click_in(Game& g, int x1, int x2, int y1, int y2);
