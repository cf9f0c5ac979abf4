#pragma once

#include <cstdint>

#include "play/derby_start.h"

struct Game;

// Records the derby being played into Game's DerbyRecording (play/derby_recording.h) and writes
// it as a replay file once it ends.

// Reads this frame's input on the opponent screen and during a derby; a recorded frame keeps it.
void read_frame_input(Game& g);
// The opponent was chosen this frame: `before` holds the records as the frame's handler found
// them, `seed` the derby's seed.
void start_recording(Game& g, const DerbyStart& before, std::uint32_t seed);
// After a frame's handler: a derby over, its panel closed, is written; a board derby is written
// and sent to the board as its result shows.
void note_frame_end(Game& g);
// Escape or a closed window ends the game during a derby: what was played is written.
void end_recording(Game& g);
