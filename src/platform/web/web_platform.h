#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"

// The game in a browser page: the page's canvas, its Web Audio, its input and its storage for
// the save files.

// Takes the page's canvas and input, decodes every sound and the pictures `first` lists (see
// web_prepare), then calls ready(run); the platform opens only after that. The other pictures
// are decoded while the game runs, those `next` lists first; one drawn before it is decoded
// draws nothing and is decoded next.
void prepare_web_platform(void (*ready)(void*), void* run, const char* first, const char* next);
// The seed gives the game's random values; the same seed, the same game.
std::unique_ptr<Platform> open_web_platform(std::uint32_t seed);

// Tells the page that the game has ended.
void say_web_game_ended();
// Counts a game frame run and keeps the state it ended in and the last batted ball's verdict,
// for the page's tests: the frame rate, and where a derby played by a test's fingers has got to.
void count_web_frame(int state, int ball_outcome);
