#include "play/pitch_flight.h"

// Placeholder bodies, replaced as this part of the game is built.
void pitch_step(Game&) {}
void advance_pitched_ball(Game&) {}
void wobble_ball(Game&) {}
double aim_angle(const Game&, double) { return 0; }
