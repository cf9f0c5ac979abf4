#pragma once

#include <cstdint>

#include "input/input_state.h"
#include "play/at_bat.h"
#include "play/batted_ball.h"
#include "play/derby_run.h"
#include "play/field_camera.h"
#include "play/progress_data.h"

// Every record a derby reads from before its start. `Game` holds them once, as its base, so the
// game's code reads them as g.derby, g.pitch, g.ball; a derby's start is a copy of them taken on
// the frame the opponent is chosen, after that frame's input was read: with the seed and the
// frames' input it gives the derby again, whatever was played before it. The replay file holds
// their numbers in the order replay/replay_file_fields.h walks them.
struct DerbyStart {
    ProgressData progress;
    KeyConfig keys;
    DerbyRun derby;
    PitchState pitch;
    Ball ball;
    SwingState swing;
    BattedBall batted;
    FieldView field;
    InputState input;
    std::int32_t first_locked_opponent = 0;
};
