#pragma once

#include <cstdint>

#include "data/asset_set.h"
#include "data/tables.h"
#include "game_random.h"
#include "platform/frame_pacer.h"
#include "platform/platform.h"
#include "play/derby_recording.h"
#include "play/derby_start.h"

// Game-flow states.
enum FuncState : std::int32_t {
    kStateBoot = 0,
    kStateTitle = 1,
    kStateSelectRelease = 2,
    kStateSelect = 3,
    kStateLevelUp = 4,
    kStateBallInPlay = 90,
    kStateBetweenBalls = 91,
    kStateHomeRunShow = 92,
    kStateResultField = 95,
    kStateResultPitch = 96,
    kStateDerbyReset = 98,
    kStateFirstPitch = 99,
    kStatePitching = 100,
};

// Every record of the running game: the ones a derby starts from (the progress, the keys, the
// derby, the pitch, the ball, the swing, the batted ball, the field's camera, the input), held
// once as its base, and the rest beside them. It starts zeroed and is a plain value: a test makes
// a fresh one, and a look-ahead copies it and points the copy at a scratch platform.
struct Game : DerbyStart {
    Platform* platform = nullptr;
    std::int32_t func_state = kStateBoot;
    FramePacer pacer;
    GameRandom random;
    GameTables tables;
    AssetSet assets;
    std::int32_t title_pitcher = 0;
    std::int32_t level_up_choice = 0;
    // The progress file could not be written and the player has been told so.
    bool save_failure_said = false;
    // The progress file is there but could not be read: it is left as it is, unsaved over.
    bool save_file_kept = false;
    DerbyRecording recording;
};

// A derby's start is the game's own records, copied out whole.
inline DerbyStart take_derby_start(const Game& g) {
    return g;
}

// Puts a start's records back and the game on the opponent screen, where the derby's first frame
// goes on.
inline void put_derby_start(Game& g, const DerbyStart& start) {
    static_cast<DerbyStart&>(g) = start;
    g.func_state = kStateSelect;
}
