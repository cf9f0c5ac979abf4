#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/board_terms.h"
#include "platform/language.h"
#include "platform/sound_volume.h"

// What the player asked for on the command line. Nothing given leaves each choice as the game
// makes it without options.
enum class CommandAction { play, help, version, refuse };

// Why a command line was refused; said in the player's language once that is known.
enum class Refusal {
    unknown_option,
    unexpected_argument,
    needs_value,
    takes_no_value,
    bad_scale,
    bad_language,
    bad_volume,
    bad_board_opponent,
    bad_date,
    cannot_combine,
    bad_board_address,
    bad_top,
    needs_board,
    board_needs_what,
};

// A board derby asked for: an opponent's board, or the daily derby of a day.
struct BoardAsked {
    BoardKind kind = BoardKind::opponent;
    std::int32_t opponent = 0;  // 0 to 11
    // The daily derby's day; unset, today's in UTC.
    std::optional<CivilDate> date;
};

struct CommandLine {
    CommandAction action = CommandAction::play;
    std::optional<bool> full_screen;
    std::optional<int> scale;  // the window's starting size, in multiples of 640 x 480
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::filesystem::path> save_dir;
    std::optional<Language> language;                  // unset: the system's language decides
    std::optional<int> volume;                         // 0..100; unset: the volume kept
    std::optional<std::filesystem::path> replay_file;  // watched instead of played
    std::optional<BoardAsked> board;                   // played instead of the player's derbies
    // --board: the board's address (board_address's form), which board derbies are sent to and
    // the board's commands ask.
    std::optional<std::string> board_address;
    std::optional<std::string> player_name;            // --name: the player's name on the board
    std::optional<std::filesystem::path> submit_file;  // --submit: a kept derby sent
    std::optional<BoardAsked> top;                     // --top: a board printed
    bool show_key = false;                             // --show-key
    bool enter_key = false;                            // --enter-key: a key read from stdin
    Refusal refusal = Refusal::unknown_option;         // when refused
    std::vector<std::string> refused_words;            // the words the refusal names
};

inline constexpr int kLargestStartScale = 8;
// The rows of a board --top prints.
inline constexpr int kTopRows = 20;
// The status of a command line the game refuses, as other command-line programs give it.
inline constexpr int kUsageExitStatus = 2;

// `args` are the words after the program's name.
CommandLine parse_command_line(const std::vector<std::string>& args);
std::string usage_text(Language language);
// Why the line was refused, in one line.
std::string refusal_text(const CommandLine& line, Language language);
