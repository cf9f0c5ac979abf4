#include "play/contact.h"

// Placeholder bodies, replaced as this part of the game is built.
void test_contact(Game&) {}
bool hit_circle(Game&, double, double, double) { return false; }
void launch_ball(Game&) {}
