/*
 * Declares the drawing functions of the screens, which all take the whole game state. Some draw a
 * complete view and others a layer, such as the pitcher or the result panel, that a view stacks in
 * its own order.
 */
#pragma once

#include "game.h"

void draw_title_screen(Game& g);
void draw_select_screen(Game& g);
void draw_level_up_screen(Game& g);

void draw_pitch_view(Game& g);
void draw_pitched_ball(Game& g);
void draw_pitcher(Game& g);
void draw_batter(Game& g);
void draw_aim_and_zone(Game& g);
void draw_hud(Game& g);

void draw_result_box(Game& g);
void draw_result_over_field(Game& g);
void draw_result_over_pitch(Game& g);

void draw_field_view(Game& g);
void draw_home_run_view(Game& g);
void draw_field_background(Game& g);
void draw_field_ball(Game& g);
void draw_field_icons(Game& g);
