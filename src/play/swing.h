#pragma once

#include "game.h"

// The controls as a player learns them: the aim point is the cursor's offset from this screen
// point, it moves a few pixels a frame toward the cursor, and it stops at these limits.
inline constexpr int kAimOriginX = 315;
inline constexpr int kAimOriginY = 330;
inline constexpr double kAimLimitX = 75;
inline constexpr double kAimLimitY = 40;
inline constexpr double kAimBaseStep = 2;
inline constexpr double kAimStepPerSpeedLevel = 0.05;

void update_aim(Game& g);
void step_swing(Game& g);
void reset_swing(Game& g);
