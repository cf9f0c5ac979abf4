/*
 * Declares the boot step that fills g.assets through the game's platform.
 */
#pragma once

#include "game.h"

void load_assets(Game& g);
