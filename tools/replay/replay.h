#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game.h"
#include "platform/test/test_platform.h"
#include "replay/replay_file.h"

// Player input that holds from `frame` on, until a later row replaces it.
struct InputRow {
    int frame = 0;
    FrameInput input;
};

struct ReplayOptions {
    std::string game_dir = "build/game";
    int frames = 0;
    std::vector<InputRow> input;
    std::optional<std::vector<int>> random_values;
    std::uint32_t seed = 1;
};

// Parses `frame,mouse_x,mouse_y,buttons[,key:CODE...]` lines; '#' starts a comment line.
bool parse_input_script(const std::string& text, std::vector<InputRow>& rows, std::string& error);
bool parse_random_values(const std::string& text, std::vector<int>& values, std::string& error);

// The input that holds on `frame`.
const FrameInput* input_for_frame(const std::vector<InputRow>& rows, int frame);

void write_trace_header(std::ostream& out);
void write_trace_row(std::ostream& out, int frame, const Game& g);

// Runs the game from boot on a test platform for options.frames frames, or until the loop ends;
// answers the number of frames run. With `trace`, writes one row per frame.
int run_replay(const ReplayOptions& options, TestPlatform& platform, Game& g, std::ostream* trace);

// How a played replay ended, in one line: its frames, the opponent, home runs, score, points and
// that opponent's best score. A replay whose opponent was never chosen played no derby, and says
// so in place of the opponent's figures.
std::string replay_summary(int frames, const Game& g);

// Plays a player's replay file from its derby's start on a test platform over the game in
// `platform`'s folder; answers the frames played, or nothing with `error` set when the replay
// cannot be played there. With `trace`, writes one row per frame, counted from the derby's first.
std::optional<int> run_replay_file(const ReplayFile& replay, TestPlatform& platform, Game& g,
                                   std::ostream* trace, std::string& error);
