#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "board/board_start.h"
#include "format_text.h"
#include "game.h"
#include "platform/game_folders.h"
#include "platform/game_log.h"
#include "platform/language_choice.h"
#include "platform/platform_texts.h"
#include "platform/sdl/sdl_main_entry.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/startup_marks.h"
#include "replay/replay_file.h"
#include "shell/command_line.h"
#include "shell/frame_log.h"
#include "shell/main_loop.h"
#include "shell/replay_watch.h"
#include "texts.h"
#ifdef _WIN32
#include "platform/windows/parent_console.h"
#endif

namespace {

// Names a file to log every frame's timing in, for the benchmarks; unset in play.
constexpr const char* kFrameLogVariable = "BANGAROTTA_FRAME_LOG";

// --lang first; without it, the system's language for the player.
Language language_from(const CommandLine& line) {
    return line.language.value_or(choose_language(gather_language_clues()));
}

SdlSettings settings_from(const CommandLine& line) {
    SdlSettings settings;
    settings.folders = choose_game_folders(gather_folder_clues(line.data_dir, line.save_dir));
    settings.window.full_screen = line.full_screen.value_or(false);
    settings.window.scale = line.scale.value_or(0);
    settings.language = language_from(line);
    // The volume is the player's wherever the game runs, a replay watched included.
    settings.settings_folder = settings.folders.save;
    settings.volume_percent = line.volume;
    return settings;
}

// A kept derby played again in the window, on the replay's own progress: the player's files are
// neither read nor written.
int watch(const CommandLine& line, SdlSettings settings) {
    // In UTF-8 on every system: Windows keeps paths in wide characters.
    std::u8string utf8_name = line.replay_file->u8string();
    const char* name = reinterpret_cast<const char*>(utf8_name.c_str());
    std::string error;
    std::optional<ReplayFile> replay =
        load_replay_file(*line.replay_file, error, settings.language);
    if (!replay) {
        say_in_game_log("%s: %s", name, error.c_str());
        return 1;
    }
    settings.folders.save.clear();
    std::unique_ptr<Platform> platform = open_sdl_platform(error, settings);
    if (!platform) {
        say_in_game_log("%s", error.c_str());
        return 1;
    }
    if (std::optional<std::string> refusal = watch_replay(*platform, *replay)) {
        say_in_game_log("%s: %s", name, refusal->c_str());
        return 1;
    }
    return 0;
}

// A board derby is played on the board's own progress, in memory: the player's progress, best
// scores and key file are neither read nor written. Its replays are kept as every derby's.
// False when the boards' table is broken, which the console has said and the terminal echoed.
bool open_asked_board(Game& game, const BoardAsked& asked, Language language) {
    std::optional<BoardLevelTable> levels = read_board_levels(game);
    if (!levels) {
        return false;
    }
    BoardChoice choice{asked.kind, asked.opponent,
                       asked.date.value_or(utc_date(std::time(nullptr)))};
    BoardTerms board = board_terms(*levels, choice);
    std::string terms =
        format_text(text_in(language, Text::board_playing), board.opponent + 1,
                    board.levels[kPower], board.levels[kContact], board.levels[kSpeed]);
    say_in_game_log("%s: %s", board_name(board).c_str(), terms.c_str());
    open_board(game, board);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    mark_startup_phase("main");
#ifdef _WIN32
    attach_parent_console();
#endif
    CommandLine line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    Language language = language_from(line);
    switch (line.action) {
        case CommandAction::help:
            std::fputs(usage_text(language).c_str(), stdout);
            return 0;
        case CommandAction::version:
            std::printf("bangarotta %s", GAME_VERSION);
            return 0;
        case CommandAction::refuse:
            say_in_game_log("%s", refusal_text(line, language).c_str());
            std::fputs(usage_text(language).c_str(), stderr);
            return kUsageExitStatus;
        case CommandAction::play:
            break;
    }

    SdlSettings settings = settings_from(line);
    if (line.replay_file) {
        return watch(line, settings);
    }
    // A board derby keeps no progress: it has no save folder, only the replays beside it.
    std::optional<std::string> save_problem;
    if (line.board) {
        settings.folders.save.clear();
    } else {
        save_problem = make_save_folder(settings.folders, settings.language);
    }
    std::string error;
    std::unique_ptr<Platform> platform = open_sdl_platform(error, settings);
    if (!platform) {
        say_in_game_log("%s", error.c_str());
        return 1;
    }
    auto game = std::make_unique<Game>();
    game->platform = platform.get();
    if (line.board && !open_asked_board(*game, *line.board, settings.language)) {
        return 1;
    }
    // Said once, here, with the folder's name; the save that fails later says nothing more.
    if (save_problem) {
        platform->print_console(
            "bangarotta: " +
            platform_text(settings.language, PlatformText::not_saving, {*save_problem}) + "");
        game->save_failure_said = true;
    }
    const char* log_path = std::getenv(kFrameLogVariable);
    std::unique_ptr<FrameLog> log;
    if (log_path != nullptr && *log_path != '\0') {
        log = open_frame_log(log_path, error);
        if (!log) {
            say_in_game_log("%s", error.c_str());
        }
    }
    if (log) {
        run_logged_game(*game, *log);
    } else {
        run_game(*game);
    }
    return 0;
}
