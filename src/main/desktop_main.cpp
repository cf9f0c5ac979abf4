#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>

#include "board/board_start.h"
#include "format_text.h"
#include "game.h"
#include "platform/board/board_client.h"
#include "platform/board/board_keys.h"
#include "platform/board/board_platform.h"
#include "platform/board/board_table.h"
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

// The board named by --board, as this run's player asks it: the keys in the save folder, the
// name given, and the replays' folder where a derby it cannot take stays.
BoardLink board_link(const CommandLine& line, const GameFolders& folders, Language language) {
    BoardLink link;
    link.address = *line.board_address;
    link.key_folder = folders.save;
    link.name = line.player_name;
    link.kept_replay = path_text(folders.replays);
    link.language = language;
    return link;
}

void say_sent(const SentDerby& sent) {
    say_in_game_log("%s", sent.line.c_str());
    for (const std::string& note : sent.notes) {
        say_in_game_log("%s", note.c_str());
    }
}

// --submit FILE: a kept board derby sent, its rank said. Checked here first, so that a file that
// is no board derby is said so without asking the board.
int submit_kept(const CommandLine& line, const SdlSettings& settings) {
    std::u8string utf8_name = line.submit_file->u8string();
    std::string name(utf8_name.begin(), utf8_name.end());
    std::optional<std::string> bytes = read_replay_bytes(*line.submit_file);
    std::string error = text_in(settings.language, Text::replay_unreadable);
    std::optional<ReplayFile> replay =
        bytes ? read_replay_file(*bytes, error, settings.language) : std::nullopt;
    if (!replay) {
        say_in_game_log("%s: %s", name.c_str(), error.c_str());
        return 1;
    }
    if (replay->board.empty()) {
        say_in_game_log("%s: %s", name.c_str(),
                        text_in(settings.language, Text::refused_not_a_board_derby));
        return 1;
    }
    BoardLink link = board_link(line, settings.folders, settings.language);
    link.kept_replay = name;
    SentDerby sent = send_derby(link, *bytes);
    say_sent(sent);
    return sent.derby ? 0 : 1;
}

// --top BOARD: the board's top and the player's place, as a table on stdout.
int print_top(const CommandLine& line, const SdlSettings& settings) {
    BoardTerms terms;
    terms.kind = line.top->kind;
    terms.opponent = line.top->opponent;
    terms.date = line.top->date.value_or(utc_date(std::time(nullptr)));
    BoardLink link = board_link(line, settings.folders, settings.language);
    link.kept_replay.clear();
    BoardListing listing = read_board_listing(link, board_name(terms), kTopRows);
    if (!listing.top) {
        say_in_game_log("%s", listing.problem->c_str());
        return 1;
    }
    std::fputs(board_table(listing, settings.language).c_str(), stdout);
    return 0;
}

// --show-key: the one place the key is printed, because the player asked to see it.
int show_key(const CommandLine& line, const SdlSettings& settings) {
    std::optional<std::string> key = kept_board_key(settings.folders.save, *line.board_address);
    if (!key) {
        say_in_game_log("%s", platform_text(settings.language, PlatformText::board_no_key,
                                            {*line.board_address})
                                  .c_str());
        return 1;
    }
    std::fputs(
        platform_text(settings.language, PlatformText::board_key_shown, {*line.board_address, *key})
            .c_str(),
        stdout);
    return 0;
}

// --enter-key: a key of the player's from another machine or the page, read from a line of
// stdin rather than the command line, which other users' process lists and the shell's history
// would show. Checked with the board before it replaces the one kept.
int enter_key(const CommandLine& line, const SdlSettings& settings) {
    std::fputs(
        platform_text(settings.language, PlatformText::board_key_asked, {*line.board_address})
            .c_str(),
        stderr);
    std::string key;
    std::getline(std::cin, key);
    while (!key.empty() && (key.back() == '\r' || key.back() == ' ')) {
        key.pop_back();
    }
    BoardLink link = board_link(line, settings.folders, settings.language);
    link.kept_replay.clear();
    std::string said;
    bool taken = take_board_key(link, key, said);
    say_in_game_log("%s", said.c_str());
    return taken ? 0 : 1;
}

std::optional<int> run_board_command(const CommandLine& line, const SdlSettings& settings) {
    if (line.submit_file) {
        return submit_kept(line, settings);
    }
    if (line.top) {
        return print_top(line, settings);
    }
    if (line.show_key) {
        return show_key(line, settings);
    }
    if (line.enter_key) {
        return enter_key(line, settings);
    }
    return std::nullopt;
}

// What came of the derbies still on their way when the game ended, in the terminal once the
// window has closed: each waits no longer than its requests' limits.
void finish_sending(BoardSender& sender, Language language) {
    if (sender.busy()) {
        say_in_game_log("%s", platform_text(language, PlatformText::board_waiting).c_str());
    }
    for (const BoardSender::Outcome& outcome : sender.finish()) {
        say_sent(outcome.sent);
    }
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
    if (std::optional<int> status = run_board_command(line, settings)) {
        return *status;
    }
    // Sent from a thread of its own, the board's keys beside the progress the derbies leave alone.
    std::unique_ptr<BoardSender> sender;
    if (line.board_address) {
        sender =
            std::make_unique<BoardSender>(board_link(line, settings.folders, settings.language));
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
    std::unique_ptr<BoardPlatform> board_platform;
    if (sender) {
        board_platform = std::make_unique<BoardPlatform>(*platform, *sender);
    }
    auto game = std::make_unique<Game>();
    game->platform = board_platform ? board_platform.get() : platform.get();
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
    if (sender) {
        game.reset();
        board_platform.reset();
        platform.reset();
        finish_sending(*sender, settings.language);
    }
    return 0;
}
