#pragma once

#include <cstdint>

#include "data/asset_set.h"
#include "data/tables.h"
#include "game_random.h"
#include "input/input_state.h"
#include "platform/frame_pacer.h"
#include "platform/platform.h"
#include "play/at_bat.h"
#include "play/batted_ball.h"
#include "play/board_play.h"
#include "play/derby_recording.h"
#include "play/derby_run.h"
#include "play/field_camera.h"
#include "play/progress_data.h"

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

// Every record of the running game. It starts zeroed and is a plain value: a test makes a
// fresh one, and a look-ahead copies it and points the copy at a scratch platform.
struct Game {
    Platform* platform = nullptr;
    std::int32_t func_state = kStateBoot;
    FramePacer pacer;
    GameRandom random;
    InputState input;
    KeyConfig keys;
    ProgressData progress;
    GameTables tables;
    AssetSet assets;
    DerbyRun derby;
    PitchState pitch;
    Ball ball;
    SwingState swing;
    BattedBall batted;
    FieldView field;
    std::int32_t first_locked_opponent = 0;
    std::int32_t title_pitcher = 0;
    std::int32_t level_up_choice = 0;
    // The progress file could not be written and the player has been told so.
    bool save_failure_said = false;
    // The progress file is there but could not be read: it is left as it is, unsaved over.
    bool save_file_kept = false;
    DerbyRecording recording;
    BoardPlay board;
};
