#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "play/progress_data.h"

// The terms a board's derbies are all played on, so that their scores compare: one opponent,
// the batter's levels, and either any seed (that opponent's board) or one seed (the daily
// derby). The game, the board server and its clients build the same terms from the same few
// numbers; nothing here reads a file or a clock.
//
// Opponents are numbered here as the game's tables index them, 0 to 11. A board's name, the
// command line and the board's API count them from 1, as the replays' names do (vs01 is the
// first): the board "opponent/1" is opponent 0.

// A day of the calendar, as the daily derby is drawn for it: years 2000 to 9999.
struct CivilDate {
    std::int32_t year = 2000;
    std::int32_t month = 1;
    std::int32_t day = 1;
    bool operator==(const CivilDate&) const = default;
};

inline constexpr std::int32_t kFirstBoardYear = 2000;
inline constexpr std::int32_t kLastBoardYear = 9999;

// "2027-01-03" and nothing else: four, two and two digits, a day that exists.
std::optional<CivilDate> parse_date(std::string_view text);
std::string date_text(const CivilDate& date);
// The day it is in UTC at `now` (seconds since 1970), on every machine alike.
CivilDate utc_date(std::time_t now);

enum class BoardKind { opponent, daily };

// The batter's levels on each opponent's board, indexed by opponent (dat/csv/boards.csv).
using BoardLevelTable = std::array<AbilityLevels, kOpponents>;

struct BoardTerms {
    BoardKind kind = BoardKind::opponent;
    std::int32_t opponent = 0;  // 0 to 11
    AbilityLevels levels;
    // The daily derby only: its day, and the seed every derby of that day is played from.
    CivilDate date;
    std::uint32_t seed = 0;
    bool operator==(const BoardTerms& other) const {
        return kind == other.kind && opponent == other.opponent &&
               levels.slots == other.levels.slots && date == other.date && seed == other.seed;
    }
};

// The board's name in replays and in the board's API: "opponent/8", "daily/2027-01-03".
std::string board_name(const BoardTerms& board);

// The board of one opponent (0 to 11): any seed, that opponent's levels.
BoardTerms opponent_board(const BoardLevelTable& levels, std::int32_t opponent);

// The daily derby of `date`: its opponent and seed are drawn from the date alone with the
// game's own generator, so every client, online or not, draws the same; its levels are its
// opponent's board's.
BoardTerms daily_board(const BoardLevelTable& levels, const CivilDate& date);

// A board as a player asks for it, before the levels are read: an opponent's or a day's.
struct BoardChoice {
    BoardKind kind = BoardKind::opponent;
    std::int32_t opponent = 0;  // 0 to 11: an opponent's board
    CivilDate date;             // the daily derby
};
BoardTerms board_terms(const BoardLevelTable& levels, const BoardChoice& choice);

// The board a board's name stands for ("opponent/8", "daily/2027-01-03"); nothing for a name no
// board has.
std::optional<BoardChoice> board_choice_named(std::string_view name);
// The terms a board's name stands for; nothing for a name no board has.
std::optional<BoardTerms> board_named(const BoardLevelTable& levels, std::string_view name);
