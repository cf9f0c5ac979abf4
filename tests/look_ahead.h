#pragma once

#include <cstdint>
#include <optional>

#include "game.h"
#include "platform/test/test_platform.h"

// A swing to try on the pitch under way: the pointer held at (mouse_x, mouse_y) from the next
// frame on, and the left button down on frame `press_frame` alone (frames counted from 0).
struct SwingPlan {
    int mouse_x = 0;
    int mouse_y = 0;
    int press_frame = 0;
};

// The input a plan gives on a frame.
FrameInput plan_input(const SwingPlan& plan, int frame);

// What a plan did on a copy of the game.
struct LookAheadResult {
    bool contact = false;
    bool home_run = false;
    // Frames run until the home-run display began, the pitch ended or the ball came to rest.
    int frames = 0;
    std::int32_t distance_x100 = 0;
    // The copy asked for random values, which a copy cannot share with the game: the outcome
    // then tells nothing about what the game itself will do.
    bool drew_random = false;
};

// Plays a plan on a copy of `g` pointed at a scratch test platform, so the game itself draws no
// random value, plays no sound, writes no file and reads no input. Looks at most `max_frames`
// frames ahead.
LookAheadResult look_ahead(const Game& g, const SwingPlan& plan, int max_frames);

// Searches for a plan that hits the pitch under way for a home run: first follows the pitch
// without a swing to see where it crosses the plate, then tries up to `tries` aim points and
// swing timings around that crossing, drawn from a generator seeded with `seed`. Answers the
// first plan that scores, if any; the same game and seed always give the same answer.
std::optional<SwingPlan> find_home_run(const Game& g, std::uint32_t seed, int tries);
