/*
 * Passes messages between the game and the page through the web_* bridge calls. The say_*
 * functions push one event each, turning flags into 1 or 0 and strings into zero-ended text. The
 * take_* functions poll for a request and give nothing when none waits. Board terms run the other
 * way: the page calls back into the game through a stored lookup.
 */
#include "platform/web/web_page.h"

#include <cstdlib>

#include "platform/web/web_bridge.h"

void name_web_progress_file(const char* path) {
    web_name_progress_file(path);
}

void say_web_game_ended() {
    web_game_ended();
}

void count_web_frame(int state, int ball_outcome) {
    web_frame_ran(state, ball_outcome);
}

std::optional<std::string> take_web_watch_request() {
    int count = 0;
    char* bytes = web_take_watch_request(&count);
    if (bytes == nullptr) {
        return std::nullopt;
    }
    // Built from the count, so zero bytes inside the replay survive; the copy must come before the
    // buffer is freed.
    std::string replay(bytes, static_cast<std::size_t>(count));
    std::free(bytes);
    return replay;
}

bool take_web_play_request() {
    return web_take_play_request() != 0;
}

void say_web_watch_started() {
    web_watch_started();
}

void say_web_watch_paused(bool paused) {
    web_watch_paused(paused ? 1 : 0);
}

void say_web_watch_refused(const std::string& reason) {
    web_watch_refused(reason.c_str());
}

void say_web_watch_ended(bool stopped, int home_runs, int score) {
    web_watch_ended(stopped ? 1 : 0, home_runs, score);
}

std::optional<std::string> take_web_board_request() {
    char* name = web_take_board_request();
    if (name == nullptr) {
        return std::nullopt;
    }
    std::string board(name);
    std::free(name);
    return board;
}

void say_web_board_opened(const std::string& board, const WebBoardTerms& terms) {
    web_board_opened(board.c_str(), terms.opponent, terms.levels[0], terms.levels[1],
                     terms.levels[2]);
}

void say_web_board_refused(const std::string& reason) {
    web_board_refused(reason.c_str());
}

namespace {

// The one lookup the page is offered, for the page's lifetime.
WebBoardLookup board_lookup = nullptr;

// Fills four ints, the opponent in out[0] and the levels in out[1] to out[3]; returns 0 with `out`
// untouched for an unknown board.
int answer_board_terms(void* run, const char* board, int* out) {
    std::optional<WebBoardTerms> terms = board_lookup(run, board);
    if (!terms) {
        return 0;
    }
    out[0] = terms->opponent;
    for (std::size_t i = 0; i < terms->levels.size(); ++i) {
        out[i + 1] = terms->levels[i];
    }
    return 1;
}

}  // namespace

void offer_web_board_terms(WebBoardLookup terms, void* run) {
    // Stored before the page gets the callback, which calls through it unchecked.
    board_lookup = terms;
    web_offer_board_terms(answer_board_terms, run);
}
