// Any bytes as a board's answer to the desktop game: the first byte picks the HTTP status, the
// rest is the body. Every reader takes it or says why, never reading out of bounds; what it
// takes holds only what a board may send (a key of 32 hexadecimal digits, names and reasons
// without control characters), and a board read prints as a table in both languages.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/board/board_answers.h"
#include "platform/board/board_table.h"
#include "platform/board_address.h"

namespace {

constexpr int kStatuses[] = {200, 201, 0, 401, 422, 429, 503, 302};

void expect_printable(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    HttpAnswer answer;
    answer.status = kStatuses[data[0] % std::size(kStatuses)];
    answer.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    BoardReply<SubmittedDerby> derby = read_submission(answer);
    if (derby.value) {
        expect_printable(derby.value->name);
        expect_printable(derby.value->board);
        if (derby.value->key && !is_board_key(*derby.value->key)) {
            std::abort();
        }
    } else {
        expect_printable(derby.problem.japanese);
        expect_printable(derby.problem.english);
    }
    BoardReply<BoardTop> top = read_board_top(answer, "opponent/8");
    if (top.value) {
        BoardListing listing;
        listing.top = top.value;
        listing.player = 1;
        for (const BoardPlace& place : top.value->places) {
            expect_printable(place.name);
        }
        board_table(listing, Language::english);
        board_table(listing, Language::japanese);
    }
    read_player(answer);
    return 0;
}
