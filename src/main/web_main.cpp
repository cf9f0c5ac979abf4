#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "board/board_start.h"
#include "game.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"
#include "progress/save_files.h"
#include "replay/derby_recorder.h"
#include "replay/replay_file.h"
#include "shell/main_loop.h"
#include "shell/replay_watch.h"
#include "texts.h"

namespace {

// Never less: a callback cannot come sooner than the display's fastest refresh.
constexpr double kShortestCallbackMs = 1;
// A page called this seldom runs this many frames a call, and shows the last, as the desktop
// runs late frames without sleeping.
constexpr int kMostFramesPerCall = 4;
// A longer gap between calls is a pause (a page the browser stopped calling, a long stall), not
// a slow display: the game goes on from where it stood, in a fresh cycle, without a burst.
constexpr double kPauseMs = kMostFramesPerCall * kFramePeriodMs;
// The picture files whose headers one task reads ahead of the first frame: about 15 ms of a
// phone's processor, so that no task holds the page's thread for long, in few enough tasks that
// the browser's least wait between them (4 ms after the fifth) hardly shows.
constexpr int kPicturesReadAheadATask = 24;

// The game in the page. The browser calls for a picture at the display's rate (30, 60, 144 Hz
// or whatever it is); each call runs the game frames whose deadlines have come, a frame running
// on the call nearest its deadline, so the game keeps its 60 frames a second on any display.
// The page may hand over a replay to watch in place of the game, or a board whose derby to play
// on the board's own progress, and ask for the game back once it is over: the game played is
// then a new one, which reads the player's progress afresh.
struct WebRun {
    std::uint32_t seed = 0;
    std::unique_ptr<Platform> platform;
    // While a replay is watched: the replay, and the platform that plays it over the page's.
    std::unique_ptr<ReplayFile> replay;
    std::unique_ptr<WatchPlatform> watching;
    // Whether the page was last told that the replay is paused.
    bool paused_said = false;
    // The game played or watched; none once it has ended, until the page asks for another.
    std::unique_ptr<Game> game;
    // The boards' levels, read once as the page starts; none when the table is broken.
    std::optional<BoardLevelTable> board_levels;
    double last_call_ms = 0;
    double call_interval_ms = kFramePeriodMs;
    bool stood_still = false;
};

// Game milliseconds to one of the page's: a replay watched faster or slower runs its frames on a
// clock of its own.
double game_ms_per_page_ms(const WebRun& run) {
    return run.watching ? run.watching->speed() : 1;
}

bool page_hidden() {
    EmscriptenVisibilityChangeEvent visibility{};
    return emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
           visibility.hidden != 0;
}

// A frame is due on the call nearest its deadline: at most half a call early. Earlier calls
// leave it; a later one would be further from the deadline than this one is.
double due_early_ms(const WebRun& run) {
    return run.call_interval_ms * game_ms_per_page_ms(run) / 2;
}

bool frame_due(const WebRun& run) {
    const Game& g = *run.game;
    std::optional<int> deadline = frame_deadline_ms(g.pacer);
    return !deadline || *deadline - g.platform->tick_ms() <= due_early_ms(run);
}

// Whether the frame after the next one is sure to be due in this call too, however long the next
// one takes: the clock only goes forward, and within a cycle a frame's end moves neither the
// cycle's start nor its grid of deadlines, so the pacer's next deadline is known now. A cycle's
// first frame sets the cycle's start when it ends, so what follows it is never sure.
bool frame_after_next_due(const WebRun& run) {
    const Game& g = *run.game;
    if (g.pacer.frame_index == 0) {
        return false;
    }
    FramePacer after_next = g.pacer;
    after_next.frame_index = (after_next.frame_index + 1) % kCycleFrames;
    std::optional<int> deadline = frame_deadline_ms(after_next);
    return deadline && *deadline - g.platform->tick_ms() <= due_early_ms(run);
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
        restart_pacer(run.game->pacer, run.game->platform->tick_ms());
    }
    return true;
}

// The game or the replay is over: the one after it is the page's to ask for.
void drop_game(WebRun& run) {
    run.game.reset();
    run.watching.reset();
    run.replay.reset();
}

// The player's own game is playing: neither a replay nor a board derby.
bool players_game(const WebRun& run) {
    return run.game && !run.watching && !run.game->board.on;
}

// What ran gives way to what the page asked for; a derby being played stops as a closed window
// stops it (what was played is kept).
void give_way(WebRun& run) {
    if (run.game && !run.watching) {
        end_recording(*run.game);
    }
    drop_game(run);
}

void play(WebRun& run) {
    if (players_game(run)) {
        return;
    }
    give_way(run);
    run.game = std::make_unique<Game>();
    run.game->platform = run.platform.get();
}

// Watches the replay the page handed over in place of whatever ran; a derby being played stops
// as a closed window stops it (what was played is kept). A replay the game refuses is said, and
// what ran goes on.
void watch(WebRun& run, std::string_view bytes) {
    std::string error;
    std::optional<ReplayFile> file = read_replay_file(bytes, error, run.platform->language());
    if (!file) {
        say_web_watch_refused(error);
        return;
    }
    auto replay = std::make_unique<ReplayFile>(std::move(*file));
    auto watching = std::make_unique<WatchPlatform>(*run.platform, *replay);
    auto game = std::make_unique<Game>();
    game->platform = watching.get();
    if (std::optional<std::string> refusal = begin_replay(*game, *replay)) {
        say_web_watch_refused(*refusal);
        return;
    }
    give_way(run);
    run.paused_said = false;
    run.replay = std::move(replay);
    run.watching = std::move(watching);
    run.game = std::move(game);
    say_web_watch_started();
}

WebBoardTerms web_terms(const BoardTerms& board) {
    return {board.opponent, {board.levels[kPower], board.levels[kContact], board.levels[kSpeed]}};
}

// The terms of the board the page names, for its board panel when the board cannot be reached.
std::optional<WebBoardTerms> board_terms_named(void* data, std::string_view name) {
    const WebRun& run = *static_cast<WebRun*>(data);
    std::optional<BoardTerms> board =
        run.board_levels ? board_named(*run.board_levels, name) : std::nullopt;
    return board ? std::optional(web_terms(*board)) : std::nullopt;
}

// Plays the derby of the board the page names, in memory on the board's own progress, in place
// of whatever ran, as the desktop's --daily and --board-derby do: the player's progress, best
// scores and key file are neither read nor written. A board the game cannot play is said, and
// what ran goes on.
void play_board(WebRun& run, std::string_view name) {
    std::optional<BoardTerms> board =
        run.board_levels ? board_named(*run.board_levels, name) : std::nullopt;
    if (!board) {
        say_web_board_refused(text(*run.platform, Text::refused_unknown_board));
        return;
    }
    give_way(run);
    run.game = std::make_unique<Game>();
    run.game->platform = run.platform.get();
    open_board(*run.game, *board);
    say_web_board_opened(board_name(*board), web_terms(*board));
}

// What the page asked for since the last call: a replay to watch, a board's derby, the game back.
void follow_page(WebRun& run) {
    if (std::optional<std::string> bytes = take_web_watch_request()) {
        watch(run, *bytes);
    }
    if (std::optional<std::string> board = take_web_board_request()) {
        play_board(run, *board);
    }
    if (take_web_play_request()) {
        play(run);
    }
}

// One step of the game or of the replay; false when it is over, said to the page.
bool step(WebRun& run) {
    Game& g = *run.game;
    bool going_on = run.watching ? watch_step(g, *run.watching) : run_frame(g);
    if (going_on) {
        // A paused replay's step runs no frame of the game.
        if (!run.watching || !run.watching->paused()) {
            count_web_frame(g.func_state, g.ball.outcome);
        }
        // The page's pause button says Pause or Resume, whichever key paused it.
        if (run.watching && run.watching->paused() != run.paused_said) {
            run.paused_said = run.watching->paused();
            say_web_watch_paused(run.paused_said);
        }
        return true;
    }
    if (run.watching) {
        // The last picture is shown once more, and the page lets go of the keys that stopped the
        // replay: the game played next must not read an Escape that was the viewer's.
        run.watching->present();
        say_web_watch_ended(run.watching->stopped(), g.derby.home_runs, g.derby.score);
    } else {
        say_web_game_ended();
    }
    drop_game(run);
    return false;
}

// Frames a call may run: a replay watched faster runs as many more.
int most_frames_per_call(const WebRun& run) {
    return static_cast<int>(
        std::ceil(kMostFramesPerCall * std::max(1.0, game_ms_per_page_ms(run))));
}

EM_BOOL on_animation_frame(double now_ms, void* data) {
    WebRun& run = *static_cast<WebRun*>(data);
    follow_page(run);
    double gap = now_ms - run.last_call_ms;
    if (run.last_call_ms != 0 && gap > kPauseMs) {
        run.stood_still = true;
    } else if (run.last_call_ms != 0) {
        run.call_interval_ms = std::clamp(gap, kShortestCallbackMs, kFramePeriodMs);
    }
    run.last_call_ms = now_ms;
    if (!run.game) {
        return EM_TRUE;
    }
    // Paused, the replay's clock stands and no frame comes due: each call only follows the
    // viewer's keys.
    if (run.watching && run.watching->paused()) {
        if (may_run(run)) {
            show_web_frame(true);
            step(run);
        }
        return EM_TRUE;
    }
    int most = most_frames_per_call(run);
    for (int frames = 0; frames < most && may_run(run) && frame_due(run); ++frames) {
        // Only the last frame of a call reaches the screen, so the ones before it draw nothing:
        // a call that catches up costs little more than one that does not.
        show_web_frame(!(frames + 1 < most && frame_after_next_due(run)));
        if (!step(run) || (run.watching && run.watching->paused())) {
            break;
        }
    }
    return EM_TRUE;
}

// The browser calls a hidden page for no frames at all, or for a few: either way its return
// is a pause.
EM_BOOL on_visibility_change(int, const EmscriptenVisibilityChangeEvent*, void* data) {
    static_cast<WebRun*>(data)->stood_still = true;
    return EM_FALSE;
}

// The first frame's picture files, read ahead in tasks of their own, then the frames.
void read_ahead(void* data) {
    WebRun& run = *static_cast<WebRun*>(data);
    if (read_web_pictures_ahead(*run.platform, kPicturesReadAheadATask)) {
        emscripten_set_timeout(read_ahead, 0, data);
        return;
    }
    emscripten_request_animation_frame_loop(on_animation_frame, &run);
}

// A page opened on a replay's link watches it without starting the game at all, so that nothing
// of the player's is read or written; the game starts when the page asks for it, or at once
// when the replay is refused.
void start(void* data) {
    WebRun& run = *static_cast<WebRun*>(data);
    run.platform = open_web_platform(run.seed);
    name_web_progress_file(kSavePath);
    // Read through a game of its own: the table reader says a broken row on the console.
    {
        auto reader = std::make_unique<Game>();
        reader->platform = run.platform.get();
        run.board_levels = read_board_levels(*reader);
    }
    offer_web_board_terms(board_terms_named, &run);
    if (std::optional<std::string> bytes = take_web_watch_request()) {
        watch(run, *bytes);
    }
    if (!run.game) {
        play(run);
    }
    emscripten_set_visibilitychange_callback(&run, EM_FALSE, on_visibility_change);
    read_ahead(&run);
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
