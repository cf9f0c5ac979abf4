/*
 * Builds the records a board derby starts from, switches a game over to a board, and tells in
 * which part one start departs from another. The comparison flattens both starts into lists of
 * offsets and bits, then maps a differing offset back to the member that holds it. Levels travel
 * from the table reader through BoardTerms into the start's progress, where the comparison can see
 * them.
 */
#include "board/board_start.h"

#include <cstring>
#include <vector>

#include "data/table_reader.h"
#include "game.h"
#include "replay/replay_file_fields.h"

namespace {

// One number of a start: where it stands in the record and its bits. Bits, not values: a -0.0
// for a 0.0 is a start the game never made, and may play otherwise.
struct StartNumber {
    std::size_t offset = 0;
    std::uint64_t bits = 0;
};

std::vector<StartNumber> start_numbers(const DerbyStart& start) {
    std::vector<StartNumber> numbers;
    const auto* base = reinterpret_cast<const char*>(&start);
    visit_derby_start(start, [&](const auto& value) {
        StartNumber number;
        number.offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&value) - base);
        static_assert(sizeof value <= sizeof number.bits);
        // A member narrower than 64 bits fills only some bytes of bits; the others keep their
        // initial zero, so equal members give equal bits.
        std::memcpy(&number.bits, &value, sizeof value);
        numbers.push_back(number);
    });
    return numbers;
}

// Where a member of the start lies in it, from its first byte to past its last.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool holds(std::size_t offset) const { return offset >= begin && offset < end; }
};

template <class Member>
Span span_of(const DerbyStart& s, const Member& member) {
    auto begin = static_cast<std::size_t>(reinterpret_cast<const char*>(&member) -
                                          reinterpret_cast<const char*>(&s));
    return {begin, begin + sizeof member};
}

StartPart part_at(const DerbyStart& s, std::size_t offset) {
    const DerbyRun& d = s.derby;
    // Members are tested before the record they lie in: unlocked and level are inside progress, so
    // testing progress first would hide both answers.
    if (span_of(s, s.progress.unlocked).holds(offset)) {
        return StartPart::opened;
    }
    if (span_of(s, s.progress.level).holds(offset)) {
        return StartPart::levels;
    }
    if (span_of(s, s.progress).holds(offset) || span_of(s, s.first_locked_opponent).holds(offset)) {
        return StartPart::progress;
    }
    for (const std::int32_t* count : {&d.norma, &d.home_runs, &d.balls_left, &d.streak, &d.score,
                                      &d.pitch_without_hr, &d.cycle_frame, &d.hr_show_frames}) {
        if (span_of(s, *count).holds(offset)) {
            return StartPart::counts;
        }
    }
    return StartPart::records;
}

}  // namespace

DerbyStart board_derby_start(const BoardTerms& board) {
    DerbyStart start;
    // The opponent must be 0 to 11, since it indexes unlocked unchecked. Opponent 7 leaves 0 as
    // the first one locked; opponent 0 is open itself, so the first locked is 1.
    auto opponent = static_cast<std::size_t>(board.opponent);
    start.progress.unlocked[opponent] = 1;
    start.progress.level = board.levels;
    // As boot finds it: the first opponent still locked.
    start.first_locked_opponent = opponent == 0 ? 1 : 0;
    return start;
}

DerbyStart with_players_own(DerbyStart board_start, const DerbyStart& played) {
    board_start.keys = played.keys;
    // Taken before the whole input record is overwritten, which would otherwise bring in the
    // played latch.
    std::int32_t latch = board_start.input.left_latch;
    board_start.input = played.input;
    board_start.input.left_latch = latch;
    return board_start;
}

std::optional<BoardLevelTable> read_board_levels(Game& g) {
    std::array<BoardRecord, kNormaRows> rows;
    if (!read_boards(g, rows)) {
        return std::nullopt;
    }
    BoardLevelTable levels;
    // rows has space for 20 records but only the first 12 are copied; read_boards has already
    // refused a table without exactly one valid row for each opponent.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        levels[i][kPower] = rows[i].power;
        levels[i][kContact] = rows[i].contact;
        levels[i][kSpeed] = rows[i].speed;
    }
    return levels;
}

void open_board(Game& g, const BoardTerms& board) {
    g.board.on = true;
    g.board.name = board_name(board);
    g.board.start = board_derby_start(board);
    // An opponent's board holds no seed rather than 0, which is a seed like another.
    g.board.seed = board.kind == BoardKind::daily ? std::optional(board.seed) : std::nullopt;
}

std::optional<StartPart> start_difference(const DerbyStart& expected, const DerbyStart& actual) {
    std::vector<StartNumber> wanted = start_numbers(expected);
    std::vector<StartNumber> found = start_numbers(actual);
    // The walk goes on after a difference because the visiting order need not be the order of
    // StartPart. If counts differ first and levels later, std::min moves the answer back to
    // levels.
    std::optional<StartPart> first;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i].bits != found[i].bits) {
            StartPart part = part_at(expected, wanted[i].offset);
            first = first ? std::min(*first, part) : part;
        }
    }
    return first;
}
