#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// What the game and the page around it say to each other, beside the page's side of it in
// web_page.js: the page's buttons, its replay controls, and what the page's tests read.

// Tells the page which stored file is the player's progress, for its download and load buttons.
void name_web_progress_file(const char* path);
// Tells the page that the game has ended.
void say_web_game_ended();
// Counts a game frame run and keeps the state it ended in and the last batted ball's verdict,
// for the page's tests: the frame rate, and where a derby played by a test's fingers has got to.
void count_web_frame(int state, int ball_outcome);

// The page's replay controls: a replay it hands over to be watched (its bytes, taken once), and
// its asking for the game back once a replay is over.
std::optional<std::string> take_web_watch_request();
bool take_web_play_request();
// Tells the page that a replay is being watched, why one cannot be, and how one ended: stopped
// by the viewer or played to its end, with the derby's home runs and score as it stood then.
void say_web_watch_started();
// Tells the page that the viewer paused the replay, or let it go on.
void say_web_watch_paused(bool paused);
void say_web_watch_refused(const std::string& reason);
void say_web_watch_ended(bool stopped, int home_runs, int score);

// The page's board panel: the board whose derby it asks the game to play (its name, taken once),
// the board the game then plays or why it cannot, and the terms of any board, which the page
// asks for by name to show a board it cannot reach.
std::optional<std::string> take_web_board_request();
struct WebBoardTerms {
    int opponent = 0;             // from 0
    std::array<int, 3> levels{};  // power, contact, speed
};
void say_web_board_opened(const std::string& board, const WebBoardTerms& terms);
void say_web_board_refused(const std::string& reason);
// `terms(run, name)` answers the terms of the board `name`, nothing for a name no board has.
using WebBoardLookup = std::optional<WebBoardTerms> (*)(void* run, std::string_view name);
void offer_web_board_terms(WebBoardLookup terms, void* run);
