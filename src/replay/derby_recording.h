#pragma once

#include <cstdint>

#include "replay/derby_start.h"
#include "replay/replay_input.h"

struct Game;

// The derby being recorded, kept in memory and written once when it ends: its frames cost an
// encoded change each, and no file is touched while they run.
struct DerbyRecording {
    bool on = false;
    std::uint32_t seed = 0;
    DerbyStart start;
    InputEncoder encoder;
    // What the game reads this frame, taken once its messages are in.
    ReplayInput frame_input;
    // The digest of the tables read at boot.
    std::uint64_t tables_digest = 0;
    // Replays cannot be kept here and the player has been told so.
    bool failure_said = false;
    // A replay being watched is not recorded again.
    bool off = false;
};

// Reads this frame's input on the opponent screen and during a derby; a recorded frame keeps it.
void read_frame_input(Game& g);
// The opponent was chosen this frame: `before` holds the records as the frame's handler found
// them, `seed` the derby's seed.
void start_recording(Game& g, const DerbyStart& before, std::uint32_t seed);
// After a frame's handler: a derby over, its panel closed, is written.
void note_frame_end(Game& g);
// Escape or a closed window ends the game during a derby: what was played is written.
void end_recording(Game& g);
