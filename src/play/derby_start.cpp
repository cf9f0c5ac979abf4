/*
 * Copies the records of a derby out of Game and back, so a record added to DerbyStart needs a line
 * in both functions. Putting a start back also sets func_state to kStateSelect, which the copy
 * does not hold.
 */
#include "play/derby_start.h"

#include "game.h"

DerbyStart take_derby_start(const Game& g) {
    DerbyStart s;
    s.progress = g.progress;
    s.keys = g.keys;
    s.derby = g.derby;
    s.pitch = g.pitch;
    s.ball = g.ball;
    s.swing = g.swing;
    s.batted = g.batted;
    s.field = g.field;
    s.input = g.input;
    s.first_locked_opponent = g.first_locked_opponent;
    return s;
}

void put_derby_start(Game& g, const DerbyStart& s) {
    g.progress = s.progress;
    g.keys = s.keys;
    g.derby = s.derby;
    g.pitch = s.pitch;
    g.ball = s.ball;
    g.swing = s.swing;
    g.batted = s.batted;
    g.field = s.field;
    g.input = s.input;
    g.first_locked_opponent = s.first_locked_opponent;
    g.func_state = kStateSelect;
}
