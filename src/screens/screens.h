#pragma once

#include "game.h"
#include "play/pitch_flight.h"

// Every screen is drawn from the game as its frame's step left it, and changes nothing: what
// the pointer is over and where the field's camera stands are decided in the step, before the
// draw.

void draw_title_screen(const Game& g);
// The opponent whose open tile is under the pointer, the highest when tiles overlap; -1 for none.
int opponent_under_pointer(const Game& g);
void draw_select_screen(const Game& g);
// The ability whose raise is under the pointer and within the points; -1 for none.
int raise_under_pointer(const Game& g);
void draw_level_up_screen(const Game& g);

void draw_pitch_view(const Game& g, const PitchedBallMove& ball);
void draw_pitched_ball(const Game& g, const PitchedBallMove& ball);
void draw_pitcher(const Game& g);
void draw_batter(const Game& g);
void draw_aim_and_zone(const Game& g);
void draw_hud(const Game& g);

void draw_result_box(const Game& g);
void draw_result_over_field(const Game& g);
void draw_result_over_pitch(const Game& g, const PitchedBallMove& ball);

void draw_field_view(const Game& g);
void draw_home_run_view(const Game& g);
void draw_field_background(const Game& g);
void draw_field_ball(const Game& g);
void draw_field_icons(const Game& g);
