/*
 * Scores a replay by playing it through a fresh Game and reading the derby's final state. The
 * score callback refuses a replay that cannot be read or played, giving the reason in Japanese and
 * English. No daily derby is offered, and the level lookup only tells which board names exist.
 */
#include "provisional_scoring.h"

#include <memory>

#include "player_tokens.h"
#include "replay/replay.h"

BoardRules provisional_board_rules(const std::filesystem::path& game_dir) {
    BoardRules rules;
    // The folder is captured by copy, since the callback outlives this function's argument.
    rules.score = [game_dir](std::string_view bytes) {
        ScoringAnswer answer;
        std::string error;
        std::optional<ReplayFile> replay = read_replay_file(bytes, error);
        if (!replay) {
            answer.refusal = {"unreadable", "リプレイを読めません: " + error,
                              "The replay cannot be read: " + error};
            return answer;
        }
        // Declared before the game, which keeps a pointer to it, so the platform is destroyed
        // after the game.
        TestPlatform platform(game_dir);
        auto game = std::make_unique<Game>();
        game->platform = &platform;
        std::optional<int> frames = run_replay_file(*replay, platform, *game, nullptr, error);
        if (!frames) {
            answer.refusal = {"unplayable", "リプレイを再生できません: " + error,
                              "The replay cannot be played: " + error};
            return answer;
        }
        std::string board = "opponent/" + std::to_string(game->derby.opponent);
        answer.derby =
            ScoredDerby{board,
                        game->derby.score,
                        game->derby.home_runs,
                        0,
                        game->derby.home_runs >= game->derby.norma,
                        static_cast<std::uint32_t>(*frames),
                        sha256(board + std::to_string(replay->seed) + replay->input_bytes)};
        return answer;
    };
    rules.daily = [](const std::string&) { return std::optional<DailyDerby>(); };
    rules.levels = [](const std::string& board) {
        // Accepts "opponent/0" to "opponent/11" and answers three zeros for each; any other name,
        // such as "opponent/12", gives nothing.
        for (int opponent = 0; opponent < 12; ++opponent) {
            if (board == "opponent/" + std::to_string(opponent)) {
                return std::optional<std::array<std::int32_t, 3>>(std::array<std::int32_t, 3>{});
            }
        }
        return std::optional<std::array<std::int32_t, 3>>();
    };
    return rules;
}
