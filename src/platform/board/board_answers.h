#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http_client.h"
#include "platform/platform_texts.h"

// The board's answers read and checked. A board is whatever server the player names, so an
// answer is trusted in nothing: every field is checked for its type and its bounds, and an answer
// of another shape is a broken board, said in one line, never a crash.

// The longest name a board gives (16 characters of up to four bytes), and the most rows a board
// sends at once.
inline constexpr std::size_t kLongestPlayerName = 64;
inline constexpr int kMostBoardRows = 100;

// Why an answer is not the one asked for.
enum class BoardFault {
    unreachable,  // no answer: the board is down, the machine offline, or the board too slow
    refused,      // the board said no, with its reason
    broken,       // an answer no board gives
};

struct BoardProblem {
    BoardFault fault = BoardFault::unreachable;
    int status = 0;  // the HTTP status, once an answer came
    // Refused: the board's code ("name_taken") and its reason in each language, as it sent them.
    std::string code;
    std::string japanese;
    std::string english;
    // Unreachable: the system's reason, in the system's words.
    std::string detail;
    // Broken: what was wrong, to be said in the player's language.
    PlatformSaying broken{PlatformText::board_answer_not_object, {}};
};

// A derby the board took (POST /api/v1/derbies).
struct SubmittedDerby {
    std::int64_t entry = 0;
    std::string board;
    std::int32_t score = 0;
    std::int32_t home_runs = 0;
    std::int32_t balls = 0;
    bool cleared = false;
    // The player's place on the board after it, and whether this derby is the one that counts.
    std::int64_t rank = 0;
    bool counts = false;
    std::int64_t player = 0;
    std::string name;
    // Only when this submission made the player.
    std::optional<std::string> key;
};

struct BoardPlace {
    std::int64_t rank = 0;
    std::int64_t entry = 0;
    std::int64_t player = 0;
    std::string name;
    std::int32_t score = 0;
    std::int32_t home_runs = 0;
    std::int64_t submitted = 0;  // seconds since 1970, UTC
};

// A board's top, or the places around a player (GET /api/v1/boards/...).
struct BoardTop {
    std::string board;
    std::array<std::int32_t, 3> levels{};  // power, contact, speed
    std::vector<BoardPlace> places;
};

// Whose a key is (GET /api/v1/players/me, PUT /api/v1/players/me/name).
struct BoardPlayer {
    std::int64_t player = 0;
    std::string name;
};

// The answer read, or why not.
template <typename Value>
struct BoardReply {
    std::optional<Value> value;
    BoardProblem problem;  // when there is no value
};

BoardReply<SubmittedDerby> read_submission(const HttpAnswer& answer);
// `board`: the board asked for; an answer for another is broken.
BoardReply<BoardTop> read_board_top(const HttpAnswer& answer, std::string_view board);
BoardReply<BoardPlayer> read_player(const HttpAnswer& answer);

// Text a board sent, made safe to print in a terminal or on the screen: control characters (an
// escape sequence would drive the terminal) become '?', and it is cut, on a character's edge, at
// `longest` bytes.
std::string printable(std::string_view text, std::size_t longest);
