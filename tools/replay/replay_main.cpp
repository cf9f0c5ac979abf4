/*
 * Runs the game on a test platform from the command line and reports how the run ended. main
 * gathers option and value pairs into a ReplayOptions, then takes one of two paths: a replay file
 * goes to play_replay_file, which checks the derby's result against the recorded one, and
 * otherwise run_replay plays a set number of frames. Both paths take the trace as a pointer that
 * is null when none was asked for. Results go to stdout, console lines and errors to stderr. Exit
 * status 2 means the run could not be set up or played, 1 that it ran but failed its check.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "replay/replay.h"

namespace {

constexpr const char* kUsage =
    "usage: replay [--game DIR] --frames N [--input FILE] [--random FILE | --seed S] "
    "[--trace FILE]\n"
    "       replay [--game DIR] --replay FILE [--trace FILE]\n";

bool read_text(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    text.clear();
    char buffer[1 << 14];
    // The last read comes up short and fails the stream, so the loop tests the byte count instead:
    // 20000 bytes arrive as 16384, then 3616, then 0.
    while (file.read(buffer, sizeof buffer).gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
    }
    // End of file sets the fail bit too, so only the bad bit tells a real read error.
    return !file.bad();
}

int fail(const std::string& message) {
    std::fprintf(stderr, "replay: %s\n", message.c_str());
    return 2;
}

}  // namespace

// Plays a player's replay and says how its derby ended; a replay that ends otherwise than it
// says it did fails.
int play_replay_file(const ReplayOptions& options, const std::string& path, std::ostream* trace) {
    std::string error;
    std::optional<ReplayFile> replay = load_replay_file(path, error);
    if (!replay) {
        return fail(path + ": " + error);
    }
    TestPlatform platform(options.game_dir);
    auto game = std::make_unique<Game>();
    // The game holds a plain pointer; the platform is declared first and so outlives it.
    game->platform = &platform;
    std::optional<int> frames = run_replay_file(*replay, platform, *game, trace, error);
    if (!frames) {
        return fail(path + ": " + error);
    }
    for (const std::string& line : platform.console) {
        std::fprintf(stderr, "console: %s", line.c_str());
    }
    const Game& g = *game;
    std::printf("%s\n", replay_summary(*frames, g).c_str());
    if (!replay->board.empty()) {
        std::printf("board %s\n", replay->board.c_str());
    }
    // One differing figure is enough to fail, after the summary is already printed.
    if (g.derby.home_runs != replay->home_runs || g.derby.score != replay->score) {
        std::fprintf(stderr,
                     "replay: %s: the derby ended with %d home runs and score %d, but was "
                     "recorded with %d and %d\n",
                     path.c_str(), g.derby.home_runs, g.derby.score, replay->home_runs,
                     replay->score);
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    ReplayOptions options;
    std::string trace_path;
    std::string replay_path;
    std::string error;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Every option takes a value, so a lone last argument is refused before its name is looked
        // at.
        if (i + 1 >= argc) {
            return fail("missing value for " + arg + "\n" + kUsage);
        }
        std::string value = argv[++i];
        std::string text;
        if (arg == "--game") {
            options.game_dir = value;
        } else if (arg == "--frames") {
            options.frames = std::atoi(value.c_str());
        } else if (arg == "--seed") {
            options.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (arg == "--trace") {
            trace_path = value;
        } else if (arg == "--replay") {
            replay_path = value;
        } else if (arg == "--input" || arg == "--random") {
            if (!read_text(value, text)) {
                return fail("cannot read " + value);
            }
            if (arg == "--input" && !parse_input_script(text, options.input, error)) {
                return fail(value + ": " + error);
            }
            if (arg == "--random") {
                // Engaged before parsing, so a given file counts as given even if it yields no
                // values.
                options.random_values.emplace();
                if (!parse_random_values(text, *options.random_values, error)) {
                    return fail(value + ": " + error);
                }
            }
        } else {
            return fail("unknown option " + arg + "\n" + kUsage);
        }
    }
    // Catches a missing count (the default is 0) and text that atoi reads as 0; a replay file
    // needs no count.
    if (options.frames <= 0 && replay_path.empty()) {
        return fail(std::string("--frames must be a positive number\n") + kUsage);
    }
    std::ofstream trace_file;
    if (!trace_path.empty()) {
        trace_file.open(trace_path);
        if (!trace_file) {
            return fail("cannot write " + trace_path);
        }
    }
    // Of the options, this path uses only the game folder and the trace.
    if (!replay_path.empty()) {
        return play_replay_file(options, replay_path, trace_path.empty() ? nullptr : &trace_file);
    }
    TestPlatform platform(options.game_dir);
    auto game = std::make_unique<Game>();
    int frames = run_replay(options, platform, *game, trace_path.empty() ? nullptr : &trace_file);
    for (const std::string& line : platform.console) {
        std::fprintf(stderr, "console: %s", line.c_str());
    }
    for (const std::string& line : platform.random_errors) {
        std::fprintf(stderr, "replay: %s\n", line.c_str());
    }
    std::printf("%d frames, func_state %d\n", frames, game->func_state);
    // A random error fails the run even when its frames were all played.
    return platform.random_errors.empty() ? 0 : 1;
}
