#pragma once

#include <cstdint>

#include "game.h"

void update_keys(Game& g);
void update_pad1(Game& g);
void update_pad2(Game& g);
std::int32_t key_count(const Game& g, std::uint8_t code);
// The pad's count for a button bit, or -1 with a console message for a bit of 16 or more.
std::int32_t CheckStatePad(Game& g, int pad, std::uint32_t bit);
void snapshot_controls(Game& g);
