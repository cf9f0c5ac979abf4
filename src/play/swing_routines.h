#pragma once

#include <array>

#include "game.h"

inline constexpr int kSwingRoutineCount = 50;

// One frame of a batter's swing schedule: picks the cell, turns the bat and opens or closes the
// contact phase, and resets the swing on the first frame past its end.
using SwingRoutine = void (*)(Game& g);

// Indexed by batter row.
extern const std::array<SwingRoutine, kSwingRoutineCount> swing_routines;
