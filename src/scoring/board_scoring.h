#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board/board_terms.h"
#include "platform/language.h"

struct Game;

// Scores a derby sent to a board by playing it again. The replay file is read by the game's own
// reader; its start is compared, record by record, with the start built here from the board's
// terms; then the derby is played headless to its end with the game's own logic, and its
// score, home runs, balls and result are that run's. What the file claims is never taken.
//
// What it guarantees:
// - Only a derby that really scores its figures is accepted: the start is the board's in every
//   record but the player's own (the key assignment and the frame's input: board/board_start.h
//   says which and why), the daily derby's seed is its day's, the first frame chooses the
//   board's opponent, the derby reaches its result panel and nothing is played after the panel
//   is closed, and the file's claimed home runs and score are the run's.
// - Anything may be sent: hostile bytes are refused with a code and a reason, never crash and
//   never index past a table (the reader bounds every length and every number of the start).
// - Thread-safe: score_board_derby shares nothing but the ScoringTables it reads, which no call
//   changes; any number of threads may score at once on the same tables.
// - Nothing touches a disk per derby: the tables are read once, by load_scoring_tables, into a
//   booted game that each derby copies.
// - The same bytes and tables give the same verdict on every machine and build of this version.

// One game folder's tables as a booted game holds them, with the boards' levels: made once,
// then only read, by any number of threads.
struct ScoringTables {
    // The version of the game logic that scores (this build's): a replay of another version is
    // refused, as its logic may differ.
    std::string game_version;
    // The digest a replay of these tables carries (replay/tables_digest.h).
    std::uint64_t tables_digest = 0;
    BoardLevelTable board_levels{};
    std::shared_ptr<const Game> booted;
};

// Reads the tables under `game_dir` (its dat/csv/, as the game's runtime folder holds them,
// boards.csv included) with the game's own reader and boots a game on them. Nothing, with
// `error` set to the reader's line in English, when a table is missing, cut or broken.
std::optional<ScoringTables> load_scoring_tables(const std::filesystem::path& game_dir,
                                                 std::string& error);

// Why a derby was refused. Each has a code (refusal_code) and a one-line reason in both
// languages (refusal_reason, rows of the game's texts table).
enum class ScoringRefusal {
    unreadable,         // not a replay the reader takes: damaged, cut, too large, a byte changed
    not_a_board_derby,  // an ordinary derby, played on the player's own progress
    unknown_board,      // names no board there is
    other_version,      // recorded by a version of the game whose tables are not held
    other_tables,       // recorded with tables that are not held
    other_opponent,     // its start opens another opponent than the board's
    other_seed,         // a daily derby played from another seed than its day's
    start_levels,       // its start's levels are not the board's
    start_progress,     // its start holds points, best scores or opened opponents of its own
    start_counts,       // its start holds balls, home runs, a score or a streak already counted
    start_records,      // another record of its start is not the board's
    no_derby_start,     // its first frame does not choose the board's opponent
    no_result,          // its frames end before the derby's result
    past_result,        // it plays on after the derby's result panel is closed
    claim_differs,      // it claims home runs or a score its derby does not give
};

// The derby as the run played it.
struct ScoredDerby {
    std::int32_t score = 0;
    std::int32_t home_runs = 0;
    // Balls pitched: fewer than the opponent's when the player skipped or gave up.
    std::int32_t balls = 0;
    // The norma was met.
    bool cleared = false;
    // Frames played, from the choosing frame to the last.
    std::uint32_t frames = 0;
};

struct ScoringVerdict {
    // Nothing: accepted.
    std::optional<ScoringRefusal> refusal;
    // What exactly was wrong, in English, for the server's log; never in place of the reason.
    std::string detail;
    // The board the file names, once that much is read and known.
    std::optional<BoardTerms> board;
    // The run's figures, once it was played: also when its claim was then refused.
    std::optional<ScoredDerby> run;
};

// `tables`: every set of tables the server holds, any order.
ScoringVerdict score_board_derby(std::string_view replay_bytes,
                                 std::span<const ScoringTables> tables);

// "other_tables": lower case, for a client to match.
std::string_view refusal_code(ScoringRefusal refusal);
// One line, without its newline, in the language asked for.
const char* refusal_reason(ScoringRefusal refusal, Language language);
