#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/board/board_answers.h"
#include "platform/board_standing.h"
#include "platform/http_client.h"
#include "platform/language.h"

// What the desktop game does with a board: sends a derby as the player, reads a board's top and
// the player's place on it, shows and takes the player's key. Each call waits for its requests
// (each within its time limit): the window's game makes them on a thread of its own
// (board_sender.h), the command line's in turn.

using HttpSend = std::function<HttpAnswer(const HttpRequest&)>;

// One board, as the player named it for this run.
struct BoardLink {
    std::string address;  // board_address's form
    // The save folder, where the player's keys are kept (board_keys.h); empty when there is none.
    std::filesystem::path key_folder;
    // --name: the name of a first submission, or the kept player's new name.
    std::optional<std::string> name;
    // Where a derby that could not be sent is kept, as the player is told; empty for a request
    // that sends none.
    std::string kept_replay;
    Language language = Language::japanese;
    HttpSend send = send_http_request;
    // The name asked for has been put to the board: once a run is enough.
    bool name_settled = false;
};

// What came of sending one derby, told as the player reads it.
struct SentDerby {
    BoardStanding standing;
    std::optional<SubmittedDerby> derby;  // on the board
    // The outcome, one line.
    std::string line;
    // Told beside it, once each: the player the board made and where its key is kept, a key that
    // cannot be kept, a name refused.
    std::vector<std::string> notes;
};

// Sends the replay with the key kept for the board, or with the name asked for the first time
// (the key the board answers is kept); a kept key with a new name renames the player first.
SentDerby send_derby(BoardLink& link, std::string_view replay);

// A board's top `limit`, and the player's own place when a key is kept and the player stands
// below the top. `board`: "daily/2027-01-03", "opponent/8".
struct BoardListing {
    std::optional<BoardTop> top;
    std::optional<std::int64_t> player;  // the player's, when a key is kept and the board knows it
    std::optional<BoardPlace> own;       // the player's place, when below the top
    std::optional<std::string> problem;  // why there is no top, one line
};
BoardListing read_board_listing(const BoardLink& link, std::string_view board, int limit);

// Checks `key` with the board and keeps it for its address in place of the one kept; the line
// that says whose it is, or why it is not kept. True when kept.
bool take_board_key(const BoardLink& link, std::string_view key, std::string& line);

// The line of a failed request, in the player's language.
std::string problem_line(const BoardLink& link, const BoardProblem& problem);
