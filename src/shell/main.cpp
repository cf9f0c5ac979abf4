#include <cstdio>
#include <memory>

#include "game.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/main_loop.h"

int main() {
    std::string error;
    std::unique_ptr<Platform> platform = open_sdl_platform(error);
    if (!platform) {
        std::fprintf(stderr, "bangarotta: %s\n", error.c_str());
        return 1;
    }
    auto game = std::make_unique<Game>();
    game->platform = platform.get();
    run_game(*game);
    return 0;
}
