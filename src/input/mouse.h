#pragma once

#include "game.h"

// Each test asks the platform again: two tests in one handler may see different states.
bool left_down(Game& g);
bool right_down(Game& g);
// Asks the platform where the pointer is, into InputState: a frame's step reads it before it
// decides anything by it, and the frame's draw reads it from there.
void read_pointer(Game& g);
// The pointer as the frame last read it: x1 < x < x2 and y1 < y < y2, all strict.
bool pointer_in(const Game& g, int x1, int x2, int y1, int y2);
// Reads the pointer, then as pointer_in.
bool cursor_in(Game& g, int x1, int x2, int y1, int y2);
bool click_in(Game& g, int x1, int x2, int y1, int y2);
