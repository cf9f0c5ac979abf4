#pragma once

#include "game.h"

void pitch_step(Game& g);
void advance_pitched_ball(Game& g);
void wobble_ball(Game& g);
double aim_angle(const Game& g, double from_x);

// How the pitched ball moved on a frame, for the pitch view to draw it: whether it had been
// struck, or was in flight, as the frame began (a ball is drawn on the frame it leaves the
// picture), and where it stood across the plate before its wobble moved it, which is where its
// shadow is drawn.
struct PitchedBallMove {
    bool struck = false;
    bool flying = false;
    double shadow_x = 0;
};

// The pitched ball's frame in the pitch view: advance_pitched_ball, then the wobble of a ball
// that was in flight.
PitchedBallMove move_pitched_ball(Game& g);
