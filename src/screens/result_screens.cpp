#include "screens/screens.h"

// Placeholder bodies, replaced as this part of the game is built.
void draw_result_box(Game&) {}
void draw_result_over_field(Game&) {}
void draw_result_over_pitch(Game&) {}
