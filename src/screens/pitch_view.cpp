#include "screens/screens.h"

// Placeholder bodies, replaced as this part of the game is built.
void draw_pitch_view(Game&) {}
void draw_pitched_ball(Game&) {}
void draw_pitcher(Game&) {}
void draw_batter(Game&) {}
void draw_aim_and_zone(Game&) {}
void draw_hud(Game&) {}
