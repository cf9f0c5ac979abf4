/*
 * Judges a replay in a chain of checks ordered from cheap to costly: read the bytes, find the
 * tables, find the board, compare the start and the seed, and only then play the derby headless.
 * The first check that fails ends the chain with a refusal, and a verdict that holds none is an
 * acceptance. load_scoring_tables comes first, since it makes the booted game that each scoring
 * copies and leaves unchanged. A refusal's value is also its index into the table of codes and
 * texts, so the two orders are tied together at compile time.
 */
#include "scoring/board_scoring.h"

#include <array>

#include "board/board_start.h"
#include "game.h"
#include "platform/test/test_platform.h"
#include "replay/replay_file.h"
#include "shell/replay_platform.h"
#include "texts.h"

namespace {

// The reason is kept as a text id rather than a string, so that one row serves every language
// refusal_reason is asked for.
struct RefusalRow {
    ScoringRefusal refusal;
    std::string_view code;
    Text reason;
};

// The rows stand in the order of ScoringRefusal, because refusal_code and refusal_reason index by
// its value without searching. A new refusal needs its row at the same position as its enumerator.
constexpr std::array kRefusals = {
    RefusalRow{ScoringRefusal::unreadable, "unreadable", Text::refused_unreadable},
    RefusalRow{ScoringRefusal::not_a_board_derby, "not_a_board_derby",
               Text::refused_not_a_board_derby},
    RefusalRow{ScoringRefusal::unknown_board, "unknown_board", Text::refused_unknown_board},
    RefusalRow{ScoringRefusal::other_version, "other_version", Text::refused_other_version},
    RefusalRow{ScoringRefusal::other_tables, "other_tables", Text::refused_other_tables},
    RefusalRow{ScoringRefusal::other_opponent, "other_opponent", Text::refused_other_opponent},
    RefusalRow{ScoringRefusal::other_seed, "other_seed", Text::refused_other_seed},
    RefusalRow{ScoringRefusal::start_levels, "start_levels", Text::refused_start_levels},
    RefusalRow{ScoringRefusal::start_progress, "start_progress", Text::refused_start_progress},
    RefusalRow{ScoringRefusal::start_counts, "start_counts", Text::refused_start_counts},
    RefusalRow{ScoringRefusal::start_records, "start_records", Text::refused_start_records},
    RefusalRow{ScoringRefusal::no_derby_start, "no_derby_start", Text::refused_no_derby_start},
    RefusalRow{ScoringRefusal::no_result, "no_result", Text::refused_no_result},
    RefusalRow{ScoringRefusal::past_result, "past_result", Text::refused_past_result},
    RefusalRow{ScoringRefusal::claim_differs, "claim_differs", Text::refused_claim_differs},
};

// The loop catches a row out of place, and the size test catches rows missing from the end, which
// the loop alone would pass. The size is measured from claim_differs (14, so 15 rows): an
// enumerator added after it must replace it here.
constexpr bool refusals_in_order() {
    for (std::size_t i = 0; i < kRefusals.size(); ++i) {
        if (static_cast<std::size_t>(kRefusals[i].refusal) != i) {
            return false;
        }
    }
    return kRefusals.size() == static_cast<std::size_t>(ScoringRefusal::claim_differs) + 1;
}
static_assert(refusals_in_order(), "each refusal's row is its id");

// Indexed by StartPart, the part in which two starts first differ. The enumerators are not
// contiguous in ScoringRefusal (other_seed lies between the first two), so a plain offset would
// not do. The assertion below checks only the size; the order has to be kept in step with
// StartPart by hand.
constexpr std::array kStartRefusals = {
    ScoringRefusal::other_opponent, ScoringRefusal::start_levels,  ScoringRefusal::start_progress,
    ScoringRefusal::start_counts,   ScoringRefusal::start_records,
};
static_assert(kStartRefusals.size() == static_cast<std::size_t>(StartPart::records) + 1);

// The verdict comes in by value and goes out again, so a board or run already filled in survives
// the refusal.
ScoringVerdict refuse(ScoringVerdict verdict, ScoringRefusal refusal, std::string detail) {
    verdict.refusal = refusal;
    verdict.detail = std::move(detail);
    return verdict;
}

// The result panel has two states, one per view. Both count as the result, so a move from one to
// the other is not taken for closing it.
bool in_result(std::int32_t state) {
    return state == kStateResultField || state == kStateResultPitch;
}

// The tables the replay was recorded with, if they are held: first the version, then the digest.
std::optional<ScoringRefusal> find_tables(const ReplayFile& replay,
                                          std::span<const ScoringTables> tables,
                                          const ScoringTables*& found) {
    // Tells the two refusals apart: with no set of the replay's version the answer is
    // other_version; with one whose digest differs it is other_tables.
    bool version_held = false;
    for (const ScoringTables& set : tables) {
        if (set.game_version != replay.game_version) {
            continue;
        }
        version_held = true;
        // A set without a booted game is passed over, so `found` points at one that
        // play_board_derby can copy.
        if (set.tables_digest == replay.tables_digest && set.booted) {
            found = &set;
            return std::nullopt;
        }
    }
    return version_held ? ScoringRefusal::other_tables : ScoringRefusal::other_version;
}

// How the derby went when the run was stopped, and where it stopped.
struct Run {
    bool chose_opponent = false;
    // Stays true once set, so that leaving the panel can be told from not having reached it yet.
    bool reached_result = false;
    bool closed_result = false;
    int frames = 0;
    ScoredDerby figures;
};

// Plays on a copy of the booted game, which leaves the shared one untouched for other threads. The
// booted game was stored with a null platform, so the copy must be given its own before the start
// is put in and the frames run. `tables.booted` must not be null.
Run play_board_derby(const ScoringTables& tables, const ReplayFile& replay,
                     const BoardTerms& board) {
    TestPlatform quiet(".");
    quiet.set_recording(false);
    ReplayPlatform replaying(quiet, replay);
    auto game = std::make_unique<Game>(*tables.booted);
    Game& g = *game;
    g.platform = &replaying;
    put_derby_start(g, replay.start);
    Run run;
    run.frames = play_replay(g, replaying, [&](int frame) {
        // The returned value says whether to go on. Frame 0 has to choose the board's opponent;
        // otherwise the run ends there, and no further frames are spent on it.
        if (frame == 0) {
            run.chose_opponent =
                g.func_state == kStateDerbyReset && g.derby.opponent == board.opponent;
            return run.chose_opponent;
        }
        // This must be updated before closed_result, which reads it. Frames outside, inside and
        // again outside the result give closed_result false, false, true, and the last one stops
        // the run.
        run.reached_result = run.reached_result || in_result(g.func_state);
        // The panel closed: the derby is over, and whatever follows is another.
        run.closed_result = run.reached_result && !in_result(g.func_state);
        return !run.closed_result;
    });
    const NormaRecord& row = g.tables.norma[static_cast<std::size_t>(board.opponent)];
    run.figures.score = g.derby.score;
    run.figures.home_runs = g.derby.home_runs;
    // Balls used, not balls left: a row of 10 balls with 3 left gives 7.
    run.figures.balls = row.balls - g.derby.balls_left;
    // Meeting the norma exactly is enough.
    run.figures.cleared = g.derby.home_runs >= g.derby.norma;
    run.figures.frames = static_cast<std::uint32_t>(run.frames);
    return run;
}

}  // namespace

std::optional<ScoringTables> load_scoring_tables(const std::filesystem::path& game_dir,
                                                 std::string& error) {
    TestPlatform folder(game_dir);
    folder.set_recording(false);
    // What is wrong is said to the server's operator, in English.
    folder.set_language(Language::english);
    // No replay: nothing but the boot is played, on the folder's tables.
    const ReplayFile nothing;
    ReplayPlatform replaying(folder, nothing);
    auto game = std::make_shared<Game>();
    game->platform = &replaying;
    boot_for_replay(*game);
    std::optional<BoardLevelTable> levels = read_board_levels(*game);
    // The platform objects are locals of this function and the game outlives them, so the pointer
    // is cleared before it can dangle. This comes after read_board_levels, which is given the game
    // while its platform is still set.
    game->platform = nullptr;
    // The game speaks at boot only when a table or a picture is wrong.
    if (!folder.console.empty() || !levels) {
        // A line from the console is preferred, as it names the fault; the general sentence serves
        // when only the boards' table failed. Only the first console line is reported.
        error = game_dir.string() + ": " +
                (folder.console.empty() ? std::string("the boards' table cannot be read")
                                        : folder.console.front());
        if (!error.empty() && error.back() == '\n') {
            error.pop_back();
        }
        return std::nullopt;
    }
    ScoringTables tables;
    tables.game_version = GAME_VERSION;
    tables.tables_digest = game->recording.tables_digest;
    tables.board_levels = *levels;
    // Moved last: `game` is null after this, and the digest above is read through it.
    tables.booted = std::move(game);
    return tables;
}

// The verdict fills up as the checks pass: `board` is set once the board is known and `run` once
// the derby has been played, so a later refusal still carries them.
ScoringVerdict score_board_derby(std::string_view replay_bytes,
                                 std::span<const ScoringTables> tables) {
    ScoringVerdict verdict;
    std::string error;
    std::optional<ReplayFile> replay = read_replay_file(replay_bytes, error);
    if (!replay) {
        return refuse(verdict, ScoringRefusal::unreadable, error);
    }
    if (replay->board.empty()) {
        return refuse(verdict, ScoringRefusal::not_a_board_derby, "no board named");
    }
    const ScoringTables* held = nullptr;
    // `held` is set exactly when no refusal comes back, so it can be dereferenced from here on.
    if (std::optional<ScoringRefusal> refusal = find_tables(*replay, tables, held)) {
        return refuse(verdict, *refusal,
                      "game " + replay->game_version + ", tables digest " +
                          std::to_string(replay->tables_digest));
    }
    std::optional<BoardTerms> board = board_named(held->board_levels, replay->board);
    if (!board) {
        return refuse(verdict, ScoringRefusal::unknown_board, "board " + replay->board);
    }
    verdict.board = board;
    // The player's own records are copied from the replay into the expected start, so they compare
    // equal and only the records the board decides can differ.
    DerbyStart expected = with_players_own(board_derby_start(*board), replay->start);
    if (std::optional<StartPart> part = start_difference(expected, replay->start)) {
        return refuse(verdict, kStartRefusals[static_cast<std::size_t>(*part)],
                      "the start differs from " + replay->board + "'s");
    }
    // Only a daily board fixes the seed; for the other kinds the replay's seed is taken as it is.
    if (board->kind == BoardKind::daily && replay->seed != board->seed) {
        return refuse(verdict, ScoringRefusal::other_seed,
                      "seed " + std::to_string(replay->seed) + ", the day's is " +
                          std::to_string(board->seed));
    }
    Run run = play_board_derby(*held, *replay, *board);
    // Tested before the figures are stored, so a run that never opened the derby leaves
    // `verdict.run` empty.
    if (!run.chose_opponent) {
        return refuse(verdict, ScoringRefusal::no_derby_start, "no derby chosen on frame 0");
    }
    verdict.run = run.figures;
    if (!run.reached_result) {
        return refuse(verdict, ScoringRefusal::no_result,
                      std::to_string(run.frames) + " frames, no result");
    }
    // The panel may close on the file's last frame. A run stopped at 850 frames of a file of 900
    // is refused, since the 50 left over would play on after the derby.
    if (run.closed_result && static_cast<std::uint32_t>(run.frames) != replay->frames) {
        return refuse(verdict, ScoringRefusal::past_result,
                      "result closed on frame " + std::to_string(run.frames) + " of " +
                          std::to_string(replay->frames));
    }
    // The claim is compared only after the run, and the verdict keeps the run's figures either
    // way. A file with best_score set is refused here even if both numbers agree.
    if (replay->home_runs != run.figures.home_runs || replay->score != run.figures.score ||
        replay->best_score) {
        return refuse(verdict, ScoringRefusal::claim_differs,
                      "claims " + std::to_string(replay->home_runs) + " home runs and score " +
                          std::to_string(replay->score));
    }
    return verdict;
}

// Neither this nor refusal_reason checks the index: the argument must be one of the enumerators.
std::string_view refusal_code(ScoringRefusal refusal) {
    return kRefusals[static_cast<std::size_t>(refusal)].code;
}

const char* refusal_reason(ScoringRefusal refusal, Language language) {
    return text_in(language, kRefusals[static_cast<std::size_t>(refusal)].reason);
}
