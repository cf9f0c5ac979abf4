/*
 * Pins how a date, an opponent or a name becomes a derby's terms, and how the terms become the
 * state a derby starts from. One made-up level table feeds daily_board, opponent_board and
 * board_named; board_derby_start builds a start from the chosen terms, and start_difference tells
 * where two starts part. Expected seeds and names are exact, so a change to the draw or to a
 * spelling fails here.
 */
#include "board/board_terms.h"

#include <gtest/gtest.h>

#include "board/board_start.h"
#include "test_support.h"

namespace {

// Gives each opponent a row no other has, so the slots tell which row was copied: index 4 holds
// {4, 5, 6} and index 11 holds {11, 12, 13}.
BoardLevelTable numbered_levels() {
    BoardLevelTable levels;
    for (int i = 0; i < kOpponents; ++i) {
        levels[static_cast<std::size_t>(i)].slots = {i, i + 1, i + 2};
    }
    return levels;
}

}  // namespace

TEST(BoardTerms, DatesAreReadOnlyAsTheyAreWrittenAndOnlyWhenTheDayExists) {
    EXPECT_EQ(parse_date("2027-01-03"), (CivilDate{2027, 1, 3}));
    EXPECT_EQ(parse_date("2028-02-29"), (CivilDate{2028, 2, 29}));
    // A century year is a leap year only when 400 divides it, so 2000 has a 29 February while 2100
    // is refused below.
    EXPECT_EQ(parse_date("2000-02-29"), (CivilDate{2000, 2, 29}));
    // Width counts as well as value: a one-digit month or day, a blank at either end, a sign in
    // place of a digit and full-width digits are refused, not repaired.
    for (const char* refused :
         {"", "2027-1-03", "2027-01-3", "2027/01/03", "2027-01-03 ", " 2027-01-03", "2027-00-10",
          "2027-13-01", "2027-02-29", "2100-02-29", "2027-04-31", "1999-12-31", "+027-01-03",
          "２０２７-01-03", "2027-01-0x"}) {
        EXPECT_FALSE(parse_date(refused)) << refused;
    }
    EXPECT_EQ(date_text({2027, 1, 3}), "2027-01-03");
}

// The day in UTC, whatever the machine's zone: the daily derby changes at midnight UTC.
TEST(BoardTerms, TheUtcDayOfAMomentIsTheCalendarsDay) {
    // The second before 1970 must fall on the day before; dividing -1 by 86400 with C++ truncation
    // would give day 0 instead. The moments around 1798934400, which is 20821 * 86400, check both
    // edges of one day, and the last case needs more than 32 bits.
    const std::pair<std::time_t, CivilDate> cases[] = {
        {0, {1970, 1, 1}},
        {-1, {1969, 12, 31}},
        {951782400, {2000, 2, 29}},
        {1798934400, {2027, 1, 3}},
        {1798934400 - 1, {2027, 1, 2}},
        {1798934400 + 86399, {2027, 1, 3}},
        {253402300799, {9999, 12, 31}},
    };
    for (const auto& [now, date] : cases) {
        EXPECT_EQ(utc_date(now), date) << now;
    }
}

// Every client computes the daily derby from the date alone: these are the game's own
// generator's draws, and a client that draws otherwise plays another derby.
TEST(BoardTerms, TheDailyDerbyIsDrawnFromTheDateAlone) {
    BoardLevelTable levels = numbered_levels();
    BoardTerms day = daily_board(levels, {2027, 1, 3});
    EXPECT_EQ(day.kind, BoardKind::daily);
    EXPECT_EQ(day.opponent, 4);
    EXPECT_EQ(day.seed, 1633276790u);
    EXPECT_EQ(day.levels.slots, (std::array<std::int32_t, 3>{4, 5, 6}));
    EXPECT_EQ(board_name(day), "daily/2027-01-03");
    BoardTerms next = daily_board(levels, {2027, 1, 4});
    EXPECT_EQ(next.opponent, 4);
    EXPECT_EQ(next.seed, 2948863129u);
    EXPECT_EQ(daily_board(levels, {2000, 1, 1}).opponent, 1);
    EXPECT_EQ(daily_board(levels, {9999, 12, 31}).opponent, 8);
}

TEST(BoardTerms, ANameStandsForItsBoardAndNothingElseNamesOne) {
    BoardLevelTable levels = numbered_levels();
    for (int opponent = 0; opponent < kOpponents; ++opponent) {
        BoardTerms board = opponent_board(levels, opponent);
        // Names and terms must round-trip, since board_named rebuilds the board from the table and
        // the name alone.
        EXPECT_EQ(board_named(levels, board_name(board)), board);
    }
    EXPECT_EQ(board_name(opponent_board(levels, 7)), "opponent/8");
    EXPECT_EQ(board_named(levels, "opponent/1")->opponent, 0);
    EXPECT_EQ(board_named(levels, "opponent/12")->levels.slots,
              (std::array<std::int32_t, 3>{11, 12, 13}));
    EXPECT_EQ(board_named(levels, "daily/2027-01-03"), daily_board(levels, {2027, 1, 3}));
    // Refusing opponent/08 keeps a board to one spelling; --board-derby on the command line does
    // take 08.
    for (const char* refused :
         {"", "opponent/", "opponent/0", "opponent/13", "opponent/08", "opponent/+8", "opponent/8/",
          "opponent/-1", "daily/", "daily/today", "daily/2027-02-30", "Opponent/8", "opponent8",
          "weekly/1"}) {
        EXPECT_FALSE(board_named(levels, refused)) << refused;
    }
}

TEST(BoardTerms, ABoardsStartHoldsItsOpponentAndLevelsAndNothingPlayedBefore) {
    BoardTerms board = opponent_board(numbered_levels(), 7);
    DerbyStart start = board_derby_start(board);
    // The bound is inclusive because unlocked has an entry past the last opponent, and that one
    // must stay 0 too.
    for (int i = 0; i <= kOpponents; ++i) {
        EXPECT_EQ(start.progress.unlocked[static_cast<std::size_t>(i)], i == 7 ? 1 : 0) << i;
    }
    EXPECT_EQ(start.progress.level.slots, (std::array<std::int32_t, 3>{7, 8, 9}));
    EXPECT_EQ(start.progress.points, 0);
    EXPECT_EQ(start.progress.best_score, (std::array<std::int32_t, kOpponents>{}));
    EXPECT_EQ(start.derby.home_runs, 0);
    EXPECT_EQ(start.derby.balls_left, 0);
    EXPECT_EQ(start.derby.score, 0);
    // The first locked index counts from 0: with 7 alone open it is 0, and with 0 alone open it is
    // 1.
    EXPECT_EQ(start.first_locked_opponent, 0);
    EXPECT_EQ(board_derby_start(opponent_board(numbered_levels(), 0)).first_locked_opponent, 1);
    EXPECT_FALSE(start_difference(start, board_derby_start(board)));
}

// The player's own part is the key assignment and the input as read; the click latch is not.
TEST(BoardTerms, OnlyThePlayersOwnPartOfAStartMayDiffer) {
    DerbyStart board = board_derby_start(opponent_board(numbered_levels(), 3));
    DerbyStart played = board;
    played.keys.p1_key[2] = 77;
    played.input.mouse_x = 400;
    played.input.mouse_y = 123;
    played.input.key_frames[30] = 12;
    played.input.pad1_frames[3] = 4;
    played.input.p2_controls[1] = 9;
    played.input.left_latch = 1;
    played.derby.score = 500;
    DerbyStart own = with_players_own(board, played);
    EXPECT_EQ(own.keys.p1_key[2], 77);
    EXPECT_EQ(own.input.mouse_x, 400);
    EXPECT_EQ(own.input.key_frames[30], 12);
    EXPECT_EQ(own.input.left_latch, 0);
    EXPECT_EQ(own.derby.score, 0);
    // Here own and played still differ in the latch and the score. The counts are compared before
    // the records that hold the latch, so counts is the part named.
    EXPECT_EQ(start_difference(own, played), StartPart::counts);
}

TEST(BoardTerms, AStartsDifferenceIsNamedByTheFirstPartThatHoldsOne) {
    DerbyStart board = board_derby_start(opponent_board(numbered_levels(), 3));
    struct Case {
        const char* name;
        void (*change)(DerbyStart&);
        StartPart part;
    };
    // The negative zero is a case of its own because -0.0 == 0.0 is true: a plain comparison with
    // a zero vx would miss it.
    const Case cases[] = {
        {"another opponent open", [](DerbyStart& s) { s.progress.unlocked[4] = 1; },
         StartPart::opened},
        {"a raised level", [](DerbyStart& s) { s.progress.level[kContact] += 1; },
         StartPart::levels},
        {"points", [](DerbyStart& s) { s.progress.points = 10; }, StartPart::progress},
        {"a best score", [](DerbyStart& s) { s.progress.best_score[3] = 900; },
         StartPart::progress},
        {"a reserved slot", [](DerbyStart& s) { s.progress.reserved_c[4] = 1; },
         StartPart::progress},
        {"home runs", [](DerbyStart& s) { s.derby.home_runs = 3; }, StartPart::counts},
        {"balls", [](DerbyStart& s) { s.derby.balls_left = 99; }, StartPart::counts},
        {"a streak", [](DerbyStart& s) { s.derby.streak = 4; }, StartPart::counts},
        {"a pitch under way", [](DerbyStart& s) { s.pitch.speed = 12; }, StartPart::records},
        {"a negative zero", [](DerbyStart& s) { s.ball.vx = -0.0; }, StartPart::records},
        {"a ball's score", [](DerbyStart& s) { s.batted.score_x100 = 14700; }, StartPart::records},
        {"the click latch", [](DerbyStart& s) { s.input.left_latch = 1; }, StartPart::records},
        {"levels and counts",
         [](DerbyStart& s) {
             s.derby.score = 1;
             // Opponent 3's slots are {3, 4, 5}, so 20 is a real change, and levels is named ahead
             // of the score's counts.
             s.progress.level[kPower] = 20;
         },
         StartPart::levels},
    };
    for (const Case& c : cases) {
        DerbyStart changed = board;
        c.change(changed);
        EXPECT_EQ(start_difference(board, changed), c.part) << c.name;
    }
}
