/*
 * Carries out the exchanges with a board: sending a derby, listing a board and taking over a key
 * typed in. Each builds a request, sends it through the link, has the answer read and checked, and
 * turns the result into lines in the player's language. The link supplies the address, the key
 * folder and the path of the kept replay, and send_derby also records in it whether the name is
 * settled. Keys are looked up and kept per board address.
 */
#include "platform/board/board_client.h"

#include "platform/board/board_api.h"
#include "platform/board/board_keys.h"
#include "platform/platform_texts.h"

namespace {

// A board that is busy or rate-limits says so with these: the derby can go again later.
constexpr int kTooMany = 429;
// The lower edge of a range: any refusal with a status of 500 or more counts as temporary.
constexpr int kServerFaults = 500;
// Told apart from other refusals because the remedy lies in the key file, which the line then
// names.
constexpr int kUnknownKey = 401;

// Any language other than English gets the Japanese reason.
std::string reason(const BoardProblem& problem, Language language) {
    return language == Language::english ? problem.english : problem.japanese;
}

std::string keys_file(const BoardLink& link) {
    return path_text(link.key_folder / kBoardKeysFile);
}

BoardSending sending_of(BoardFault fault) {
    switch (fault) {
        case BoardFault::unreachable:
            return BoardSending::unreachable;
        case BoardFault::refused:
            return BoardSending::refused;
        case BoardFault::broken:
            return BoardSending::broken;
    }
    return BoardSending::broken;
}

// For a derby stopped before any request goes out: both callers get here only without a key, and
// the renaming needs one. The line names the kept replay.
SentDerby not_sent(PlatformText why, const BoardLink& link) {
    SentDerby sent;
    sent.standing.sending = BoardSending::not_sent;
    sent.line = platform_text(link.language, why, {link.kept_replay});
    return sent;
}

std::string placed_line(const SubmittedDerby& derby, Language language) {
    std::string rank = std::to_string(derby.rank);
    std::string score =
        language == Language::english ? grouped_number(derby.score) : std::to_string(derby.score);
    // When an earlier derby still counts, the line says so and leaves out the home runs.
    if (!derby.counts) {
        return platform_text(language, PlatformText::board_placed_behind,
                             {derby.board, rank, score});
    }
    return platform_text(language, PlatformText::board_placed,
                         {derby.board, rank, score, std::to_string(derby.home_runs)});
}

// The player's id, from the key kept; nothing without one, or when the board does not answer.
std::optional<std::int64_t> kept_player(const BoardLink& link) {
    std::optional<std::string> key = kept_board_key(link.key_folder, link.address);
    if (!key) {
        return std::nullopt;
    }
    BoardReply<BoardPlayer> me = read_player(link.send(player_request(link.address, *key)));
    return me.value ? std::optional(me.value->player) : std::nullopt;
}

}  // namespace

// Chooses the line by fault, then by whether a replay was kept, since only then is there a file to
// send again.
std::string problem_line(const BoardLink& link, const BoardProblem& problem) {
    switch (problem.fault) {
        case BoardFault::unreachable:
            if (link.kept_replay.empty()) {
                return platform_text(link.language, PlatformText::board_out_of_reach,
                                     {link.address, problem.detail});
            }
            return platform_text(link.language, PlatformText::board_unreachable,
                                 {link.address, problem.detail, link.kept_replay});
        case BoardFault::refused:
            // Tested before the temporary refusals, so an unknown key is reported as such whether
            // or not a replay was kept.
            if (problem.status == kUnknownKey) {
                return platform_text(link.language, PlatformText::board_key_unknown,
                                     {keys_file(link)});
            }
            // With a kept replay, a refusal with 429 or 503 says the derby can go again, while one
            // with 400 gets the plain refusal below. A 503 without the board's error object never
            // gets here: it was read as broken.
            if (!link.kept_replay.empty() &&
                (problem.status == kTooMany || problem.status >= kServerFaults)) {
                return platform_text(link.language, PlatformText::board_refused_for_now,
                                     {reason(problem, link.language), link.kept_replay});
            }
            return platform_text(link.language, PlatformText::board_refused,
                                 {reason(problem, link.language)});
        // The inner call puts what was wrong into the player's language, and the outer one sets it
        // into the line about the board.
        case BoardFault::broken:
            return platform_text(link.language, PlatformText::board_broken,
                                 {link.address, platform_text(link.language, problem.broken)});
    }
    return problem.detail;
}

// Sends a derby in a fixed order: rename if needed, check that a new player could be made, submit,
// then keep any new key. The notes collect side results, and the line tells how the submission
// itself went.
SentDerby send_derby(BoardLink& link, std::string_view replay) {
    std::optional<std::string> key = kept_board_key(link.key_folder, link.address);
    std::vector<std::string> notes;
    // An existing player's new name goes first, so that the board can already place this derby
    // under it. Without a key there is nothing to rename; the name then travels with the
    // submission.
    if (key && link.name && !link.name_settled) {
        BoardReply<BoardPlayer> renamed =
            read_player(link.send(rename_request(link.address, *key, *link.name)));
        // A board out of reach, or a key it does not know, is said by the submission itself.
        bool answered = renamed.value || renamed.problem.fault != BoardFault::unreachable;
        // Any answer settles the name, even a refusal, so it is not asked for again on each derby.
        // Only an unreachable board leaves it to be tried with the next one.
        link.name_settled = answered;
        if (!renamed.value && renamed.problem.fault == BoardFault::refused &&
            renamed.problem.status != kUnknownKey) {
            notes.push_back(platform_text(link.language, PlatformText::board_name_refused,
                                          {*link.name, reason(renamed.problem, link.language)}));
        }
    }
    // Without a key the submission would make a new player, and that needs a name.
    if (!key && !link.name) {
        return not_sent(PlatformText::board_no_name, link);
    }
    // A first submission makes a player whose key must be kept, or the player is lost.
    if (!key && link.key_folder.empty()) {
        return not_sent(PlatformText::board_no_key_folder, link);
    }
    BoardReply<SubmittedDerby> reply = read_submission(
        link.send(submit_request(link.address, replay, key, key ? std::nullopt : link.name)));
    SentDerby sent;
    // Moved in before the reply is looked at, so a refused name is reported even when the
    // submission fails.
    sent.notes = std::move(notes);
    if (!reply.value) {
        sent.standing.sending = sending_of(reply.problem.fault);
        sent.line = problem_line(link, reply.problem);
        return sent;
    }
    const SubmittedDerby& derby = *reply.value;
    // The board sent a key, so it has just made this player under the name submitted, and no
    // rename is due. If the key cannot be written the derby still stands as placed, and only the
    // note changes.
    if (derby.key) {
        link.name_settled = true;
        sent.notes.push_back(
            keep_board_key(link.key_folder, link.address, *derby.key)
                ? platform_text(link.language, PlatformText::board_joined,
                                {derby.name, keys_file(link)})
                : platform_text(link.language, PlatformText::board_key_unkept, {keys_file(link)}));
    }
    sent.standing.sending = BoardSending::placed;
    // The standing holds 32 bits, so a rank of 3,000,000,000 is shown there as 2,147,483,647; the
    // line below uses the full rank.
    sent.standing.rank = static_cast<std::int32_t>(std::min<std::int64_t>(derby.rank, INT32_MAX));
    sent.standing.counts = derby.counts;
    sent.line = placed_line(derby, link.language);
    sent.derby = derby;
    return sent;
}

// Makes up to three requests: the board's top, the id behind the kept key, and the player's own
// row. Only a failure of the first sets a problem; after that the listing is returned with
// whatever could be learned.
BoardListing read_board_listing(const BoardLink& link, std::string_view board, int limit) {
    BoardListing listing;
    BoardReply<BoardTop> top =
        read_board_top(link.send(board_request(link.address, board, limit, std::nullopt)), board);
    if (!top.value) {
        listing.problem = problem_line(link, top.problem);
        return listing;
    }
    listing.top = std::move(top.value);
    listing.player = kept_player(link);
    if (!listing.player) {
        return listing;
    }
    // A player already among the rows needs no third request, and own stays empty, so the row is
    // not given twice.
    for (const BoardPlace& place : listing.top->places) {
        if (place.player == *listing.player) {
            return listing;
        }
    }
    // One row around the player is the player's own, where the board has one.
    BoardReply<BoardTop> around =
        read_board_top(link.send(board_request(link.address, board, 1, listing.player)), board);
    if (around.value) {
        for (const BoardPlace& place : around.value->places) {
            // The id is checked again because the board may answer with someone else's row, which
            // must not pass for the player's own.
            if (place.player == *listing.player) {
                listing.own = place;
            }
        }
    }
    return listing;
}

// Takes a key typed in by the player. Its form is checked before anything is sent, and it is
// written only after the board has recognised it, so a mistyped key never replaces the one kept.
// The line is set on every path, and the result is true only once the key is stored.
bool take_board_key(const BoardLink& link, std::string_view key, std::string& line) {
    if (!is_board_key(key)) {
        line = platform_text(link.language, PlatformText::board_key_malformed);
        return false;
    }
    BoardReply<BoardPlayer> me =
        read_player(link.send(player_request(link.address, std::string(key))));
    if (!me.value) {
        // The key entered is refused in the board's words: it is not the one kept.
        line = me.problem.fault == BoardFault::refused
                   ? platform_text(link.language, PlatformText::board_refused,
                                   {reason(me.problem, link.language)})
                   : problem_line(link, me.problem);
        return false;
    }
    if (!keep_board_key(link.key_folder, link.address, std::string(key))) {
        line = platform_text(link.language, PlatformText::board_key_unkept, {keys_file(link)});
        return false;
    }
    line = platform_text(link.language, PlatformText::board_key_taken,
                         {me.value->name, keys_file(link)});
    return true;
}
