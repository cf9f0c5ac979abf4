#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "game.h"
#include "platform/web/web_platform.h"
#include "progress/save_files.h"
#include "shell/main_loop.h"

namespace {

// Never less: a callback cannot come sooner than the display's fastest refresh.
constexpr double kShortestCallbackMs = 1;
// A page called this seldom runs this many frames a call, and shows the last, as the desktop
// runs late frames without sleeping.
constexpr int kMostFramesPerCall = 4;
// A longer gap between calls is a pause (a page the browser stopped calling, a long stall), not
// a slow display: the game goes on from where it stood, in a fresh cycle, without a burst.
constexpr double kPauseMs = kMostFramesPerCall * kFramePeriodMs;

// The game in the page. The browser calls for a picture at the display's rate (30, 60, 144 Hz
// or whatever it is); each call runs the game frames whose deadlines have come, a frame running
// on the call nearest its deadline, so the game keeps its 60 frames a second on any display.
struct WebRun {
    std::uint32_t seed = 0;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Game> game;
    double last_call_ms = 0;
    double call_interval_ms = kFramePeriodMs;
    bool stood_still = false;
};

bool page_hidden() {
    EmscriptenVisibilityChangeEvent visibility{};
    return emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
           visibility.hidden != 0;
}

// A frame is due on the call nearest its deadline: at most half a call early. Earlier calls
// leave it; a later one would be further from the deadline than this one is.
bool frame_due(const WebRun& run) {
    const Game& g = *run.game;
    std::optional<int> deadline = frame_deadline_ms(g.pacer);
    return !deadline || *deadline - g.platform->tick_ms() <= run.call_interval_ms / 2;
}

// While the page is hidden, or the next frame's pictures are still being decoded, the game
// stands still, whatever state it is in.
bool may_run(WebRun& run) {
    if (page_hidden() || !web_pictures_ready()) {
        run.stood_still = true;
        return false;
    }
    if (run.stood_still) {
        run.stood_still = false;
        restart_pacer(run.game->pacer, run.platform->tick_ms());
    }
    return true;
}

EM_BOOL on_animation_frame(double now_ms, void* data) {
    WebRun& run = *static_cast<WebRun*>(data);
    double gap = now_ms - run.last_call_ms;
    if (run.last_call_ms != 0 && gap > kPauseMs) {
        run.stood_still = true;
    } else if (run.last_call_ms != 0) {
        run.call_interval_ms = std::clamp(gap, kShortestCallbackMs, kFramePeriodMs);
    }
    run.last_call_ms = now_ms;
    for (int frames = 0; frames < kMostFramesPerCall && may_run(run) && frame_due(run); ++frames) {
        if (!run_frame(*run.game)) {
            say_web_game_ended();
            return EM_FALSE;
        }
        count_web_frame(run.game->func_state, run.game->ball.outcome);
    }
    return EM_TRUE;
}

// The browser calls a hidden page for no frames at all, or for a few: either way its return
// is a pause.
EM_BOOL on_visibility_change(int, const EmscriptenVisibilityChangeEvent*, void* data) {
    static_cast<WebRun*>(data)->stood_still = true;
    return EM_FALSE;
}

void start(void* data) {
    WebRun& run = *static_cast<WebRun*>(data);
    run.platform = open_web_platform(run.seed);
    run.game = std::make_unique<Game>();
    run.game->platform = run.platform.get();
    name_web_progress_file(kSavePath);
    emscripten_set_visibilitychange_callback(&run, EM_FALSE, on_visibility_change);
    emscripten_request_animation_frame_loop(on_animation_frame, &run);
}

// The page passes --seed N when its address asks for a repeatable game; else the game is random.
std::uint32_t seed_from(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0) {
            return static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        }
    }
    return std::random_device{}();
}

}  // namespace

int main(int argc, char** argv) {
    // Lives as long as the page: the browser runs the frames after main has returned.
    auto* run = new WebRun;
    run->seed = seed_from(argc, argv);
    prepare_web_platform(start, run);
    return 0;
}
