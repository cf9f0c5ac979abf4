#pragma once

#include <cstdint>

#include "input/replay_input.h"
#include "play/derby_start.h"

// The derby being recorded, kept in memory and written once when it ends: its frames cost an
// encoded change each, and no file is touched while they run. replay/derby_recorder.h fills it and
// writes it out.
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
