/*
 * Turns a board's HTTP answers into checked values. A reader first passes the answer through
 * object_answered, which lets through status 200 or 201 with a JSON object as body and gives a
 * problem for the rest. It then takes the fields through helpers that return nothing for a
 * missing, mistyped or out-of-range value, and one such field fails the whole answer. Callers must
 * test the value first: after a success the problem still holds its default fault, unreachable.
 */
#include "platform/board/board_answers.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/board/board_api.h"

namespace {

using nlohmann::json;

// A board's name and a reason it gives are short lines; past this they are no board's.
constexpr std::size_t kLongestBoardName = 32;
// These limits count bytes, not characters: 300 bytes hold 100 characters of three bytes each, the
// usual size of Japanese text in UTF-8.
constexpr std::size_t kLongestReason = 300;
constexpr std::size_t kLongestCode = 40;

// Marks an answer that did arrive but has the wrong shape. The status is kept beside it, and the
// values fill the gaps in the text, as problem_of does with the status number.
BoardProblem broken(int status, PlatformText why, std::vector<std::string> values = {}) {
    BoardProblem problem;
    problem.fault = BoardFault::broken;
    problem.status = status;
    problem.broken = PlatformSaying{why, std::move(values)};
    return problem;
}

// A whole number within [low, high], or nothing.
std::optional<std::int64_t> integer_in(const json& value, std::int64_t low, std::int64_t high) {
    // A float is refused even when it is whole: 5 passes and 5.0 does not. A number too large for
    // 64 bits is parsed as a float, so it stops here too.
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    // The parser stores a number without a minus sign as unsigned. The upper bound is tested
    // first, in unsigned form, so the cast to signed cannot wrap: 2^63 is above any high bound and
    // is refused before the cast. This needs high to be zero or more, as it is for the callers
    // here.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(high) || static_cast<std::int64_t>(number) < low) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    // A parsed number gets this far only with a minus sign, so where low is 0 or 1 a value such as
    // -3 is refused here.
    auto number = value.get<std::int64_t>();
    if (number < low || number > high) {
        return std::nullopt;
    }
    return number;
}

// A missing key and a value out of bounds give the same empty result, so callers need a single
// test per field.
std::optional<std::int64_t> integer_at(const json& object, const char* key, std::int64_t low,
                                       std::int64_t high) {
    auto found = object.find(key);
    return found == object.end() ? std::nullopt : integer_in(*found, low, high);
}

// Text that is empty or longer than the limit in bytes is refused, not shortened, so an overlong
// field fails the answer it belongs to.
std::optional<std::string> text_at(const json& object, const char* key, std::size_t longest) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    const auto& text = found->get_ref<const std::string&>();
    if (text.empty() || text.size() > longest) {
        return std::nullopt;
    }
    return text;
}

// Takes JSON true and false alone; 0, 1 and "true" give nothing. The caller's test must be on the
// optional itself, since a false flag is still a field that was found.
std::optional<bool> flag_at(const json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_boolean()) {
        return std::nullopt;
    }
    return found->get<bool>();
}

constexpr std::int64_t kLargestId = std::numeric_limits<std::int64_t>::max();
// Counts stop at the 32-bit maximum so that the later casts to std::int32_t keep their value; ids,
// ranks and times stay 64-bit and use the bound above.
constexpr std::int64_t kLargestCount = std::numeric_limits<std::int32_t>::max();

// The body as a JSON object, or why not.
std::optional<json> object_of(const HttpAnswer& answer, BoardProblem& problem) {
    // The false turns exceptions off: malformed JSON comes back as a discarded value, which the
    // next test catches together with arrays, strings and numbers.
    json body = json::parse(answer.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        problem = broken(answer.status, PlatformText::board_answer_not_object);
        return std::nullopt;
    }
    return body;
}

// What an answer other than the one asked for says: the board's error, a missing board, or
// something no board sends.
BoardProblem problem_of(const HttpAnswer& answer) {
    // Status 0 stands for no answer at all. The fault is left at its default, unreachable, and
    // only the system's reason is filled in.
    if (answer.status == 0) {
        BoardProblem problem;
        problem.detail = answer.failure;
        return problem;
    }
    json body = json::parse(answer.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_object()) {
        const json& error = body["error"];
        std::optional<std::string> code = text_at(error, "code", kLongestCode);
        std::optional<std::string> japanese = text_at(error, "ja", kLongestReason);
        std::optional<std::string> english = text_at(error, "en", kLongestReason);
        // A refusal needs the code and both reasons. An error object with a code but no "ja" text
        // falls through to broken, with the status as the value to show.
        if (code && japanese && english) {
            BoardProblem problem;
            problem.fault = BoardFault::refused;
            problem.status = answer.status;
            // Nothing is cut here: text_at has already held the text to the same limit, and
            // printable never makes text longer. Its work at this point is replacing control
            // characters.
            problem.code = printable(*code, kLongestCode);
            problem.japanese = printable(*japanese, kLongestReason);
            problem.english = printable(*english, kLongestReason);
            return problem;
        }
    }
    return broken(answer.status, PlatformText::board_answer_status,
                  {std::to_string(answer.status)});
}

// The body of an answer that says yes, as a JSON object; nothing, and why, for any other.
std::optional<json> object_answered(const HttpAnswer& answer, BoardProblem& problem) {
    // Other success codes do not count: a 204 goes to problem_of like a 404 and, with no error
    // object in its body, ends as broken.
    if (answer.status != 200 && answer.status != 201) {
        problem = problem_of(answer);
        return std::nullopt;
    }
    return object_of(answer, problem);
}

// Reads one row of a board, or nothing if any of its seven fields fails. Rank and ids start at 1,
// while score, home runs and time may be 0.
std::optional<BoardPlace> place_of(const json& row) {
    if (!row.is_object()) {
        return std::nullopt;
    }
    std::optional<std::int64_t> rank = integer_at(row, "rank", 1, kLargestId);
    std::optional<std::int64_t> entry = integer_at(row, "entry", 1, kLargestId);
    std::optional<std::int64_t> player = integer_at(row, "player", 1, kLargestId);
    std::optional<std::string> name = text_at(row, "name", kLongestPlayerName);
    std::optional<std::int64_t> score = integer_at(row, "score", 0, kLargestCount);
    std::optional<std::int64_t> home_runs = integer_at(row, "home_runs", 0, kLargestCount);
    std::optional<std::int64_t> submitted = integer_at(row, "submitted", 0, kLargestId);
    if (!rank || !entry || !player || !name || !score || !home_runs || !submitted) {
        return std::nullopt;
    }
    return BoardPlace{*rank,
                      *entry,
                      *player,
                      printable(*name, kLongestPlayerName),
                      static_cast<std::int32_t>(*score),
                      static_cast<std::int32_t>(*home_runs),
                      *submitted};
}

}  // namespace

// Reads the answer to a submitted derby. The fields are checked together, then the optional token,
// and the value is set only at the very end, so a failure on the way never leaves a half-filled
// derby in the reply.
BoardReply<SubmittedDerby> read_submission(const HttpAnswer& answer) {
    BoardReply<SubmittedDerby> reply;
    std::optional<json> body = object_answered(answer, reply.problem);
    if (!body) {
        return reply;
    }
    std::optional<std::int64_t> entry = integer_at(*body, "entry", 1, kLargestId);
    std::optional<std::string> board = text_at(*body, "board", kLongestBoardName);
    std::optional<std::int64_t> score = integer_at(*body, "score", 0, kLargestCount);
    std::optional<std::int64_t> home_runs = integer_at(*body, "home_runs", 0, kLargestCount);
    std::optional<std::int64_t> balls = integer_at(*body, "balls", 0, kLargestCount);
    std::optional<bool> cleared = flag_at(*body, "cleared");
    std::optional<std::int64_t> rank = integer_at(*body, "rank", 1, kLargestId);
    std::optional<bool> counts = flag_at(*body, "counts");
    std::optional<std::int64_t> player = integer_at(*body, "player", 1, kLargestId);
    std::optional<std::string> name = text_at(*body, "name", kLongestPlayerName);
    if (!entry || !board || !score || !home_runs || !balls || !cleared || !rank || !counts ||
        !player || !name) {
        reply.problem = broken(answer.status, PlatformText::board_answer_submission);
        return reply;
    }
    SubmittedDerby derby{*entry,
                         printable(*board, kLongestBoardName),
                         static_cast<std::int32_t>(*score),
                         static_cast<std::int32_t>(*home_runs),
                         static_cast<std::int32_t>(*balls),
                         *cleared,
                         *rank,
                         *counts,
                         *player,
                         printable(*name, kLongestPlayerName),
                         std::nullopt};
    // The token may be absent, which leaves the key empty. Once the member is there it must be a
    // valid key: even a null token makes the whole answer broken.
    if (body->contains("token")) {
        const json& token = (*body)["token"];
        // The type test has to come first, because get_ref throws when the value is not a string.
        if (!token.is_string() || !is_board_key(token.get_ref<const std::string&>())) {
            reply.problem = broken(answer.status, PlatformText::board_answer_key);
            return reply;
        }
        derby.key = token.get<std::string>();
    }
    reply.value = std::move(derby);
    return reply;
}

// Reads a board's rows, whether they are its top or those around a player. The name in the answer
// must equal the board asked for, byte for byte, so rows of another board are never shown under
// this one.
BoardReply<BoardTop> read_board_top(const HttpAnswer& answer, std::string_view board) {
    BoardReply<BoardTop> reply;
    std::optional<json> body = object_answered(answer, reply.problem);
    if (!body) {
        return reply;
    }
    std::optional<std::string> name = text_at(*body, "board", kLongestBoardName);
    auto levels = body->find("levels");
    auto entries = body->find("entries");
    // The order of these tests matters: each iterator is compared with end() before it is
    // followed. Three levels are required because the loop below indexes as many as top.levels
    // holds. No entries at all is a valid, empty board; 101 are too many.
    if (!name || *name != board || levels == body->end() || !levels->is_array() ||
        levels->size() != 3 || entries == body->end() || !entries->is_array() ||
        entries->size() > static_cast<std::size_t>(kMostBoardRows)) {
        reply.problem = broken(answer.status, PlatformText::board_answer_other_board);
        return reply;
    }
    BoardTop top;
    // Needs no printable: the name has just been found equal to the caller's own.
    top.board = *name;
    constexpr std::int64_t kTopLevel = 20;
    for (std::size_t i = 0; i < top.levels.size(); ++i) {
        std::optional<std::int64_t> value = integer_in((*levels)[i], 0, kTopLevel);
        if (!value) {
            reply.problem = broken(answer.status, PlatformText::board_answer_levels);
            return reply;
        }
        top.levels[i] = static_cast<std::int32_t>(*value);
    }
    // One bad row fails the whole board instead of being skipped, so a listing never has silent
    // gaps. Rows keep the order in which they came.
    for (const json& row : *entries) {
        std::optional<BoardPlace> place = place_of(row);
        if (!place) {
            reply.problem = broken(answer.status, PlatformText::board_answer_row);
            return reply;
        }
        top.places.push_back(std::move(*place));
    }
    reply.value = std::move(top);
    return reply;
}

// Reads the answers to both player_request and rename_request, which share this shape.
BoardReply<BoardPlayer> read_player(const HttpAnswer& answer) {
    BoardReply<BoardPlayer> reply;
    std::optional<json> body = object_answered(answer, reply.problem);
    if (!body) {
        return reply;
    }
    std::optional<std::int64_t> player = integer_at(*body, "player", 1, kLargestId);
    std::optional<std::string> name = text_at(*body, "name", kLongestPlayerName);
    if (!player || !name) {
        reply.problem = broken(answer.status, PlatformText::board_answer_player);
        return reply;
    }
    reply.value = BoardPlayer{*player, printable(*name, kLongestPlayerName)};
    return reply;
}

// Walks the text one UTF-8 character at a time and copies it whole, replaces it, or stops. With a
// limit of 4, "abc" followed by a two-byte "é" gives "abc", as 3 + 2 would pass the limit.
std::string printable(std::string_view text, std::size_t longest) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The first byte tells the length: 0x41 is one byte, 0xC3 starts two, 0xE3 three and 0xF0
        // four.
        std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        // Text can end in the middle of a character; the length is then what is left, which keeps
        // the step below from running past the end.
        length = std::min(length, text.size() - i);
        std::string_view character = text.substr(i, length);
        // C0 controls, DEL, and the C1 controls (U+0080 to U+009F, C2 80 to C2 9F).
        bool control =
            byte < 0x20 || byte == 0x7F ||
            (byte == 0xC2 && length == 2 && static_cast<unsigned char>(character[1]) < 0xA0);
        // A two-byte control becomes a single '?', so C2 85 shrinks to one byte, while C2 A0, just
        // past the range, is kept.
        std::string_view kept = control ? std::string_view("?") : character;
        // Stops at the first character that does not fit, and does not look for a shorter one
        // later, so the result is always a prefix.
        if (out.size() + kept.size() > longest) {
            break;
        }
        out += kept;
        i += length;
    }
    return out;
}
