#include "play/ball_in_play.h"

// Placeholder bodies, replaced as this part of the game is built.
void step_ball_in_play(Game&) {}
Ball physics_step(Game&, Ball ball) { return ball; }
void fence_depth_at(Game&, double, int) {}
void check_fence(Game&) {}
void check_side_walls(Game&) {}
void check_backstop(Game&) {}
void check_stands(Game&) {}
