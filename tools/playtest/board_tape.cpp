/*
 * Has the automatic batter play a board's derbies to the last ball in a scratch folder and returns
 * the replays the game kept.
 */
#include "playtest/board_tape.h"

#include "playtest/batter.h"
#include "playtest/scratch_folder.h"

std::vector<TestPlatform::KeptReplay> record_board_derbies(const std::filesystem::path& game_dir,
                                                           const BoardChoice& choice,
                                                           const Skill& skill, std::uint32_t seed,
                                                           int derbies) {
    // The player's own levels in the scratch folder are never read: the board's are played.
    ScratchFolder folder(game_dir, {0, 0, 0});
    Batter batter(folder.path(), skill, seed);
    // The levels are read and the board opened before start, since open_board accepts only the
    // boot state.
    BoardTerms board = board_terms(batter.board_levels(), choice);
    batter.open_board(board);
    batter.start();
    for (int i = 0; i < derbies; ++i) {
        batter.play_derby(board.opponent, DerbyAim::play_out);
    }
    return batter.platform().kept_replays;
}
