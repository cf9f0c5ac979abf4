// Puts the real game on one screen in its real window and holds it there, to measure what a
// frame of that screen costs; and writes the scripted play the other benchmarks replay.
//
//   screen_cost prepare GAME_DIR
//       gives the game folder a seasoned player's save (every opponent, every ability at top)
//   screen_cost route --game DIR --screen NAME [--seed S] --out FILE
//       finds input that takes the game from boot to the screen (title, select, level_up, pitch,
//       field, home_run, result) and writes it in the replay runner's input format
//   screen_cost hold --game DIR --screen NAME [--seed S] --input FILE --frames N [--paced]
//                    [--shot FILE]
//       plays the route headless, then runs the held frame N times in the real window, each time
//       from the same game state; BANGAROTTA_FRAME_LOG=FILE logs the held frames, --shot keeps
//       the last one as a PNG picture
//   screen_cost marathon --game DIR [--seed S] --frames N --out FILE
//       writes input for N frames of derbies played back to back, for the replay runner
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "autopilot.h"
#include "bench_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/test/test_platform.h"
#include "shell/frame_log.h"
#include "shell/main_loop.h"

namespace {

constexpr const char* kUsage =
    "usage: screen_cost prepare GAME_DIR\n"
    "       screen_cost route --game DIR --screen NAME [--seed S] --out FILE\n"
    "       screen_cost hold --game DIR --screen NAME [--seed S] --input FILE --frames N "
    "[--paced] [--shot FILE]\n"
    "       screen_cost marathon --game DIR [--seed S] --frames N --out FILE\n";
constexpr int kRouteFrameLimit = 100000;

struct Options {
    std::string game_dir = "build/game";
    std::optional<BenchScreen> screen;
    std::uint32_t seed = 1;
    std::string input_path;
    std::string out_path;
    std::string shot_path;
    int frames = 0;
    bool paced = false;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "screen_cost: %s\n", message.c_str());
    return 2;
}

bool parse_options(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--paced") {
            options.paced = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value for " + arg;
            return false;
        }
        std::string value = argv[++i];
        if (arg == "--game") {
            options.game_dir = value;
        } else if (arg == "--screen") {
            options.screen = screen_from_name(value);
            if (!options.screen) {
                error = "no screen called " + value;
                return false;
            }
        } else if (arg == "--seed") {
            options.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (arg == "--input") {
            options.input_path = value;
        } else if (arg == "--out") {
            options.out_path = value;
        } else if (arg == "--shot") {
            options.shot_path = value;
        } else if (arg == "--frames") {
            options.frames = std::atoi(value.c_str());
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

bool write_input(const std::string& path, const std::vector<InputRow>& rows) {
    std::ofstream out(path);
    out << "# frame,mouse_x,mouse_y,buttons\n";
    for (const InputRow& row : rows) {
        out << row.frame << ',' << row.input.mouse_x << ',' << row.input.mouse_y << ','
            << row.input.buttons << '\n';
    }
    return static_cast<bool>(out);
}

int route(const Options& options) {
    if (!options.screen || options.out_path.empty()) {
        return fail(std::string("route needs --screen and --out\n") + kUsage);
    }
    TestPlatform platform(options.game_dir);
    platform.seed(options.seed);
    std::optional<Route> found = find_route(*options.screen, platform);
    if (!found) {
        return fail(std::string("no way found to the ") + screen_name(*options.screen) + " screen");
    }
    if (!write_input(options.out_path, found->input)) {
        return fail("cannot write " + options.out_path);
    }
    std::printf("%s reached after %d frames\n", screen_name(*options.screen), found->frames);
    return 0;
}

int marathon(const Options& options) {
    if (options.frames <= 0 || options.out_path.empty()) {
        return fail(std::string("marathon needs --frames and --out\n") + kUsage);
    }
    TestPlatform platform(options.game_dir);
    platform.seed(options.seed);
    platform.set_recording(false);
    if (!write_input(options.out_path, marathon_input(platform, options.frames))) {
        return fail("cannot write " + options.out_path);
    }
    return 0;
}

int hold(const Options& options) {
    if (!options.screen || options.input_path.empty() || options.frames <= 0) {
        return fail(std::string("hold needs --screen, --input and --frames\n") + kUsage);
    }
    std::ifstream file(options.input_path);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<InputRow> input;
    std::string error;
    if (!file || !parse_input_script(text.str(), input, error)) {
        return fail("cannot read the route " + options.input_path + " " + error);
    }
    std::unique_ptr<FrameLog> log;
    if (const char* path = std::getenv("BANGAROTTA_FRAME_LOG")) {
        log = open_frame_log(path, error);
        if (!log) {
            return fail(error);
        }
    }
    std::string shot_path =
        options.shot_path.empty() ? "" : std::filesystem::absolute(options.shot_path).string();
    // The SDL platform finds the game's pictures, sounds and files from the working folder,
    // as the game does.
    std::error_code moved;
    std::filesystem::current_path(options.game_dir, moved);
    if (moved) {
        return fail("cannot work in " + options.game_dir + ": " + moved.message());
    }
    std::unique_ptr<Platform> screen = open_sdl_platform(error);
    if (!screen) {
        return fail(error);
    }
    TestPlatform script(".");
    script.seed(options.seed);
    script.set_recording(false);
    BenchPlatform platform(script, *screen);
    auto g = std::make_unique<Game>();
    g->platform = &platform;
    int frame = 0;
    for (; !on_held_frame(*options.screen, *g); ++frame) {
        if (frame >= kRouteFrameLimit) {
            return fail("the route does not reach the screen");
        }
        if (const FrameInput* row = input_for_frame(input, frame)) {
            script.set_input(*row);
        }
        if (!run_frame(*g)) {
            return fail("the game ended on the way to the screen");
        }
    }

    platform.put_on_screen();
    if (options.paced) {
        platform.use_real_clock();
        // The pacer starts afresh on the real clock, as at the start of a run.
        g->pacer = FramePacer{};
    }
    auto held = std::make_unique<Game>(*g);
    long renders_before = sdl_text_renders(*screen);
    long renders_first = 0;
    int ran = 0;
    for (; ran < options.frames; ++ran) {
        FramePacer pacer = g->pacer;
        *g = *held;
        g->pacer = pacer;
        FrameMark mark = mark_frame(*g);
        if (!run_frame(*g)) {
            break;
        }
        if (log) {
            log_frame(*log, mark, *g);
        }
        if (ran == 0) {
            renders_first = sdl_text_renders(*screen) - renders_before;
        }
    }
    long renders_rest = sdl_text_renders(*screen) - renders_before - renders_first;
    std::string shot_error;
    if (!shot_path.empty() && !save_sdl_screen(*screen, shot_path, shot_error)) {
        return fail("cannot write the picture " + shot_path + ": " + shot_error);
    }
    std::printf("screen=%s held_after=%d frames=%d text_renders_first=%ld text_renders_rest=%ld\n",
                screen_name(*options.screen), frame, ran, renders_first, renders_rest);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return fail(std::string("no command\n") + kUsage);
    }
    std::string command = argv[1];
    if (command == "prepare") {
        if (argc != 3) {
            return fail(std::string("prepare needs the game folder\n") + kUsage);
        }
        return write_seasoned_save(argv[2])
                   ? 0
                   : fail(std::string("cannot write a save in ") + argv[2]);
    }
    Options options;
    std::string error;
    if (!parse_options(argc, argv, options, error)) {
        return fail(error + "\n" + kUsage);
    }
    if (command == "route") {
        return route(options);
    }
    if (command == "hold") {
        return hold(options);
    }
    if (command == "marathon") {
        return marathon(options);
    }
    return fail("unknown command " + command + "\n" + kUsage);
}
