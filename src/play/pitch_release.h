#pragma once

#include "game.h"

// Throws the ball on the release frame of the pitch under way.
void release(Game& g);
