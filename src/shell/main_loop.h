#pragma once

#include <optional>

#include "game.h"

// 0 to go on, -1 to leave the loop.
int begin_frame(Game& g);
// The tick at which the pacer means the current frame to end; nothing for the first frame of
// the run, which does not wait.
std::optional<int> frame_deadline_ms(const FramePacer& p);
void wait_frame(Game& g);
void draw_frame_rate(const Game& g, int x, int y);
// One iteration of the loop; false when the loop ends (window closed or Escape went down).
bool run_frame(Game& g);
// The rest of a frame once its input is read: the handler, the wait, and Escape. A replay's
// first frame goes on from here, its input having been read when it was recorded.
bool finish_frame(Game& g);
// Runs frames until the loop ends.
void run_game(Game& g);
// After the game stood still (a hidden page), the next frame runs at once and opens a new
// cycle, as if the frame before had just ended; the rate shown stays until that cycle ends.
void restart_pacer(FramePacer& p, int now_ms);
