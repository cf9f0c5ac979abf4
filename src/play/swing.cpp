#include "play/swing.h"

// Placeholder bodies, replaced as this part of the game is built.
void update_aim(Game&) {}
void step_swing(Game&) {}
void reset_swing(Game&) {}
