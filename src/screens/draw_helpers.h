#pragma once

#include <string>

#include "game.h"

// printf-style text, formatted into a string of at most 1023 characters.
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

void draw_points(Game& g, int value, int x, int y, int font, int pitch);
void draw_centred(Game& g, double x, double y, double scale, double angle, int image, int key,
                  int mirror);
