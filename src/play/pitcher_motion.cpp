#include "play/pitcher_motion.h"

// Placeholder bodies, replaced as this part of the game is built.
void run_motion(Game&) {}
