#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"

// The game in a browser page: the page's canvas, its Web Audio, its input and its storage for
// the save files. What the game and the page say to each other is in web_page.h.

// Takes the page's canvas and input, decodes every sound and waits for the page's font, then
// calls ready(run); the platform opens only after that. Pictures are decoded while the game
// runs, in the order the game names them (Platform::need_pictures).
void prepare_web_platform(void (*ready)(void*), void* run);
// The seed gives the game's random values; the same seed, the same game.
std::unique_ptr<Platform> open_web_platform(std::uint32_t seed);
// Reads the headers of up to `count` more of the game's picture files ahead of the frame that
// loads them (the first); false once all are read. The files read and what is said of them are
// the same either way: only when the reading happens changes.
bool read_web_pictures_ahead(Platform& platform, int count);

// False while a picture the game needs for its next frame is still being decoded: that frame
// waits, as the game stands still while the page is hidden.
bool web_pictures_ready();

// Whether what the next frame draws reaches the screen: a call that runs several frames shows
// only the last.
void show_web_frame(bool shown);
