#include "screens/screens.h"

// Placeholder bodies, replaced as this part of the game is built.
void draw_select_screen(Game&) {}
