#include "play/at_bat_setup.h"

// Placeholder bodies, replaced as this part of the game is built.
void set_up_pitcher(Game&, int) {}
void set_up_batter(Game&) {}
void reset_pitch(Game&) {}
void draw_aim(Game&) {}
void choose_pitch(Game&) {}
