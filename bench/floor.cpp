// The floor under every benchmark figure: the game's window, cleared and presented at the
// game's pace by the game's own pacer, and nothing drawn. Whatever the game costs beyond this
// is the game's own.
//
// Usage: floor [--frames N] [--unpaced]
//   --frames N   ends after N frames (else it runs until the window is closed or SIGTERM)
//   --unpaced    runs the frames back to back, to measure what one costs
// BANGAROTTA_FRAME_LOG=FILE logs every frame as the game does.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "game.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_window.h"
#include "platform/startup_marks.h"
#include "platform/test/test_platform.h"
#include "shell/frame_log.h"
#include "shell/main_loop.h"

namespace {

constexpr const char* kUsage = "usage: floor [--frames N] [--unpaced]\n";

// The window and the clock of the game; everything else of the platform stays unused.
class FloorPlatform : public TestPlatform {
  public:
    explicit FloorPlatform(SdlWindow& window) : window_(window) {}

    bool pump_messages() override {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
                closing_ = true;
            }
        }
        return closing_;
    }
    bool clear_screen() override { return window_.clear(); }
    void present() override { window_.present(); }
    int tick_ms() override { return clock_.tick_ms(); }
    void sleep_ms(int ms) override { clock_.sleep_ms(ms); }

  private:
    SdlWindow& window_;
    TickClock clock_;
    bool closing_ = false;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "floor: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    mark_startup_phase("main");
    long frames = 0;
    bool paced = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--unpaced") {
            paced = false;
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::atol(argv[++i]);
        } else {
            return fail("unknown option " + arg + "\n" + kUsage);
        }
    }
    tighten_timer_slack();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("cannot open a window: ") + SDL_GetError());
    }
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(error);
    if (!window) {
        return fail(error);
    }
    mark_startup_phase("sdl");
    FloorPlatform platform(*window);
    auto game = std::make_unique<Game>();
    game->platform = &platform;
    std::unique_ptr<FrameLog> log;
    if (const char* path = std::getenv("BANGAROTTA_FRAME_LOG")) {
        log = open_frame_log(path, error);
        if (!log) {
            return fail(error);
        }
    }
    for (long frame = 0; frames == 0 || frame < frames; ++frame) {
        FrameMark mark = mark_frame(*game);
        if (platform.pump_messages() || !platform.clear_screen()) {
            break;
        }
        if (paced) {
            wait_frame(*game);
        }
        platform.present();
        if (log) {
            log_frame(*log, mark, *game);
        }
    }
    window.reset();
    SDL_Quit();
    return 0;
}
