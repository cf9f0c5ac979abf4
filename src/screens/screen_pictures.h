#pragma once

#include "game.h"

// Tells the platform which pictures the screens draw, in the order a player meets them: the
// title's first frame (drawn next), the opponent screen, then the pitch view and the field,
// which the first pitch can send the ball to. Called once the title's pitcher is chosen.
void name_screen_pictures(Game& g);
