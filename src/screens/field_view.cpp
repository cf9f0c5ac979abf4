#include "screens/screens.h"

// Placeholder bodies, replaced as this part of the game is built.
void draw_field_view(Game&) {}
void draw_home_run_view(Game&) {}
void draw_field_background(Game&) {}
void draw_field_ball(Game&) {}
void draw_field_icons(Game&) {}
