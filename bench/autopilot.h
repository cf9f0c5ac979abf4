#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game.h"
#include "platform/test/test_platform.h"
#include "replay/replay.h"

// The screens whose cost per frame the benchmarks measure; dark_pitch is the pitch view of the
// pitcher who darkens the field, the costliest one.
enum class BenchScreen { title, select, level_up, pitch, dark_pitch, field, home_run, result };

std::optional<BenchScreen> screen_from_name(std::string_view name);
const char* screen_name(BenchScreen screen);

// Input that takes the game from boot to a frame drawing one screen: the game runs `frames`
// frames under `input`, and the frame after them is the one a benchmark holds.
struct Route {
    std::vector<InputRow> input;
    int frames = 0;
};

// Plays from boot on `platform` (seeded, over the game's folder) until `screen` shows, looking
// ahead on copies of the game for a swing where the screen needs a hit. Nothing when the screen
// was not reached.
std::optional<Route> find_route(BenchScreen screen, TestPlatform& platform);

// Whether `g`, about to run its next frame, is on the frame a benchmark of `screen` holds.
bool on_held_frame(BenchScreen screen, const Game& g);

// Input for `frames` frames of derbies played one after another, every opponent in turn, with a
// swing at every pitch and no looking ahead: the headless game at a steady stretch.
std::vector<InputRow> marathon_input(TestPlatform& platform, int frames);

// Writes the progress of a player far into the game: every opponent open, every ability at its
// top level. Home runs come often enough that a scripted batter sees every screen.
bool write_seasoned_save(const std::string& game_dir);
