/*
 * Builds the three callbacks of a BoardRules from scoring tables loaded once. Scoring runs over
 * the tables of every folder, while the daily derby and the level lookup use a copy of the first
 * folder's board levels. The callbacks own or share what they capture, so they stay usable after
 * game_board_rules() returns.
 */
#include "game_board_rules.h"

#include <memory>

#include "board/board_terms.h"
#include "player_tokens.h"
#include "replay/replay_file.h"
#include "scoring/board_scoring.h"

namespace {

// Must be called only when verdict.refusal is set, as it is dereferenced unchecked; the score
// callback tests it first.
Refusal refusal_of(const ScoringVerdict& verdict) {
    ScoringRefusal refusal = *verdict.refusal;
    return Refusal{std::string(refusal_code(refusal)), refusal_reason(refusal, Language::japanese),
                   refusal_reason(refusal, Language::english), verdict.detail};
}

// The derby itself, whatever wraps it: its board, its seed and every frame's input. The same
// derby sent again with another key assignment is still one entry.
std::string derby_key(std::string_view bytes, const std::string& board) {
    std::string error;
    std::optional<ReplayFile> replay = read_replay_file(bytes, error);
    // Bytes that do not parse as a replay are keyed with seed 0 and their whole content instead of
    // the input alone. The newlines keep board and seed apart from each other and from what
    // follows.
    std::string identity = board + '\n' + std::to_string(replay ? replay->seed : 0) + '\n';
    return sha256(identity + (replay ? replay->input_bytes : std::string(bytes)));
}

}  // namespace

std::optional<BoardRules> game_board_rules(const std::vector<std::filesystem::path>& game_dirs,
                                           std::string& error) {
    // Held by shared_ptr so that copies of the score callback share one set of tables instead of
    // duplicating it.
    auto held = std::make_shared<std::vector<ScoringTables>>();
    for (const std::filesystem::path& dir : game_dirs) {
        std::optional<ScoringTables> tables = load_scoring_tables(dir, error);
        if (!tables) {
            return std::nullopt;
        }
        held->push_back(std::move(*tables));
    }
    // Reached with an empty list only when game_dirs is empty, since a folder that fails to load
    // has already returned its own error.
    if (held->empty()) {
        error = "no game folder to read the tables from";
        return std::nullopt;
    }
    // The boards' levels are this build's, from the first folder: every board is played on them.
    BoardLevelTable levels = held->front().board_levels;
    BoardRules rules;
    rules.score = [held](std::string_view bytes) {
        ScoringAnswer answer;
        ScoringVerdict verdict = score_board_derby(bytes, *held);
        if (verdict.refusal) {
            answer.refusal = refusal_of(verdict);
            return answer;
        }
        // Without a refusal, the verdict is taken to carry both a run and a board.
        const ScoredDerby& run = *verdict.run;
        std::string board = board_name(*verdict.board);
        answer.derby = ScoredEntry{board,       run.score,  run.home_runs,          run.balls,
                                   run.cleared, run.frames, derby_key(bytes, board)};
        return answer;
    };
    rules.daily = [levels](const std::string& date) -> std::optional<DailyDerby> {
        std::optional<CivilDate> day = parse_date(date);
        if (!day) {
            return std::nullopt;
        }
        BoardTerms terms = daily_board(levels, *day);
        // The opponent is handed out counting from one: 0 in the terms becomes 1 here.
        return DailyDerby{date_text(terms.date), terms.opponent + 1, terms.seed,
                          terms.levels.slots};
    };
    rules.levels =
        [levels](const std::string& board) -> std::optional<std::array<std::int32_t, 3>> {
        std::optional<BoardTerms> terms = board_named(levels, board);
        if (!terms) {
            return std::nullopt;
        }
        return terms->levels.slots;
    };
    return rules;
}
