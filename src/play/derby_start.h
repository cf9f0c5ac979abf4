#pragma once

#include <cstdint>

#include "input/input_state.h"
#include "play/at_bat.h"
#include "play/batted_ball.h"
#include "play/derby_run.h"
#include "play/field_camera.h"
#include "play/progress_data.h"

struct Game;

// Every record a derby reads from before its start, taken on the frame the opponent is chosen,
// after that frame's input was read: with the seed and the frames' input it gives the derby
// again, whatever was played before it.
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

DerbyStart take_derby_start(const Game& g);
// Puts the records back and the game on the opponent screen, where the derby's first frame
// goes on.
void put_derby_start(Game& g, const DerbyStart& start);
