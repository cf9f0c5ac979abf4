/*
 * Opens the SDL platform, builds the game on it and runs the loop until it ends, logging the
 * frames when the environment variable names a file.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "game.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/frame_log.h"
#include "shell/main_loop.h"

namespace {

// Names a file to log every frame's timing in, for the benchmarks; unset in play.
constexpr const char* kFrameLogVariable = "BANGAROTTA_FRAME_LOG";

}  // namespace

int main() {
    std::string error;
    std::unique_ptr<Platform> platform = open_sdl_platform(error);
    if (!platform) {
        std::fprintf(stderr, "bangarotta: %s\n", error.c_str());
        return 1;
    }
    auto game = std::make_unique<Game>();
    game->platform = platform.get();
    const char* log_path = std::getenv(kFrameLogVariable);
    std::unique_ptr<FrameLog> log;
    if (log_path != nullptr && *log_path != '\0') {
        log = open_frame_log(log_path, error);
        // A log that cannot be opened is reported and the game runs without it, while a missing
        // platform ends the program with 1.
        if (!log) {
            std::fprintf(stderr, "bangarotta: %s\n", error.c_str());
        }
    }
    if (log) {
        run_logged_game(*game, *log);
    } else {
        run_game(*game);
    }
    return 0;
}
