/*
 * Runs the CSV table readers on small files written into a temporary runtime folder, then checks
 * the rows they stored and the messages left on the test platform's console. Most readers fill the
 * game's own tables, while the boards reader fills the caller's array and returns whether it can
 * be used. The readers pass over two header lines, then take fields in sequence, so a row may run
 * over a line end. The opponents' tables put up with faults and mend or drop what does not fit;
 * the boards table is refused whole at the first broken row.
 */
#include "data/table_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

constexpr const char* kNorma = "dat/csv/norma.csv";
constexpr const char* kPitcher = "dat/csv/pitcher.csv";
constexpr const char* kBatter = "dat/csv/batter.csv";
constexpr const char* kBreaking = "dat/csv/henkakyuu.csv";
// Two lines, because the reader skips two before the first row. Other tests write "h\nh\n" in
// their place: the number of lines counts, not their words.
const std::string kHeader = "balls,norma,pitcher,x,y\nint,int,int,int,int\n";

// Copies up to the first zero byte, so the field must hold its terminator.
std::string text_of(const TextField& field) {
    return std::string(field.data());
}

TEST(TableReader, ReadsRowsAcrossLinesAndCommas) {
    TestGame t;
    // The second row is split: 15,4 ends one line and 2,110,40 on the next completes the same
    // record.
    t.dir.write(kNorma, kHeader + "10,3,1,20,40\n15,4\n2,110,40\n");
    read_norma(t.g());
    const auto& norma = t.g().tables.norma;
    EXPECT_EQ(norma[0].balls, 10);
    EXPECT_EQ(norma[0].select_y, 40);
    EXPECT_EQ(norma[1].balls, 15);
    EXPECT_EQ(norma[1].pitcher, 2);
    EXPECT_EQ(norma[1].select_x, 110);
    EXPECT_TRUE(t.platform.console.empty());
}

TEST(TableReader, CommentLineIsSkippedAndSlashDropsItsField) {
    TestGame t;
    // The commas inside the comment must not count as fields, or the second row would not start at
    // 7.
    t.dir.write(kNorma, kHeader + "10,3,1,20,40\n/ a comment, with commas\n7,2,/x\n5,6,7\n");
    read_norma(t.g());
    const auto& norma = t.g().tables.norma;
    EXPECT_EQ(norma[0].select_y, 40);
    EXPECT_EQ(norma[1].balls, 7);
    EXPECT_EQ(norma[1].norma, 2);
    // The '/' dropped the third field; the column starts again on the next line.
    EXPECT_EQ(norma[1].pitcher, 5);
    EXPECT_EQ(norma[1].select_x, 6);
    EXPECT_EQ(norma[1].select_y, 7);
}

TEST(TableReader, LastFieldWithoutLineFeedIsLost) {
    TestGame t;
    // A field is stored when a comma or line feed ends it. The 40 has neither, so select_y keeps
    // the zero of the fresh game.
    t.dir.write(kNorma, kHeader + "10,3,1,20,40");
    read_norma(t.g());
    EXPECT_EQ(t.g().tables.norma[0].select_x, 20);
    EXPECT_EQ(t.g().tables.norma[0].select_y, 0);
}

TEST(TableReader, CarriageReturnsAndTrailingLettersParseAsNumbers) {
    TestGame t;
    // A number ends at the first character that cannot belong to it: 12abc is 12, and the carriage
    // return after 3 does no harm. The first record is 12, 3, 1, 2, 3, taken from both lines.
    t.dir.write(kNorma, kHeader + "12abc,3\r\n1,2,3\r\n");
    read_norma(t.g());
    EXPECT_EQ(t.g().tables.norma[0].balls, 12);
    EXPECT_EQ(t.g().tables.norma[0].norma, 3);
    EXPECT_EQ(t.g().tables.norma[0].select_y, 3);
}

TEST(TableReader, HeadersOnlyOrShortFileLeavesTableUntouchedAndSaysSo) {
    for (const std::string& contents :
         {kHeader, std::string("only one line\n"), std::string(), kHeader + "/ a comment\n"}) {
        // A new game for each text keeps the console down to that text's one message. The 99 set
        // beforehand shows that a read without rows does not clear the table.
        TestGame t;
        t.platform.set_language(Language::english);
        t.g().tables.norma[0].balls = 99;
        t.dir.write(kNorma, contents);
        read_norma(t.g());
        EXPECT_EQ(t.g().tables.norma[0].balls, 99);
        EXPECT_EQ(t.platform.console,
                  (std::vector<std::string>{"dat/csv/norma.csv: no rows could be read\n"}));
    }
}

TEST(TableReader, Byte255EndsTheFile) {
    TestGame t;
    // Byte 255 acts as the end of the file, so 10 and 3 are stored and the 1,20,40 after it is
    // not. The literal is split because the digit 1 would otherwise be taken into the hex escape.
    t.dir.write(kNorma, kHeader +
                            "10,3,\xff"
                            "1,20,40\n");
    read_norma(t.g());
    EXPECT_EQ(t.g().tables.norma[0].norma, 3);
    EXPECT_EQ(t.g().tables.norma[0].pitcher, 0);
}

TEST(TableReader, MissingFileSaysReadErrorAndKeepsTheTable) {
    TestGame t;
    // A mark set before the read; no file is written, so it must survive.
    t.g().tables.norma[2].norma = 7;
    read_norma(t.g());
    EXPECT_EQ(t.g().tables.norma[2].norma, 7);
    ASSERT_EQ(t.platform.console.size(), 1u);
    EXPECT_EQ(t.platform.console[0], "read error\n");
}

TEST(TableReader, PitcherRealColumnsAreWholeNumbersAndTextKeepsCarriageReturn) {
    TestGame t;
    std::string row = "Fast Eddie,7,40,120,0,0,1,2,3,4,5,6,7,-2.5,60,2.9\r\n";
    t.dir.write(kPitcher, "h\nh\n" + row);
    read_pitchers(t.g());
    const PitcherRecord& p = t.g().tables.pitchers[0];
    EXPECT_EQ(text_of(p.name), "Fast Eddie");
    EXPECT_EQ(p.speed, 120);
    EXPECT_EQ(p.repertoire[6], 7);
    // The fraction is cut off towards zero, not rounded: -2.5 becomes -2 and 2.9 becomes 2. The
    // breaking balls below keep theirs, as -0.25 shows.
    EXPECT_EQ(p.release_x, -2.0);
    EXPECT_EQ(p.release_y, 60.0);
    EXPECT_EQ(p.height_ref, 2.0);

    // A carriage return is harmless after a number but stays in a text field, so this name is not
    // equal to "slider".
    t.dir.write(kBreaking, "h\nh\nslider\r,-0.25,0.5,60,3,0,0,90\n");
    read_breaking_balls(t.g());
    const BreakingBallRecord& b = t.g().tables.breaking_balls[0];
    EXPECT_EQ(text_of(b.name), "slider\r");
    EXPECT_EQ(b.break_x, -0.25);
    EXPECT_EQ(b.break_y, 0.5);
    EXPECT_EQ(b.break_start, 90);
}

TEST(TableReader, BatterColumnsLandInTheirFields) {
    TestGame t;
    // The running numbers make a shifted column show up as a wrong value.
    std::string row = "Donbar,28,1.5,20,30,1,2,3,4,5,6,7,8,9,10,11,60,2,12,13,14,15,16,17\n";
    t.dir.write(kBatter, "h\nh\n" + row);
    read_batters(t.g());
    const BatterRecord& b = t.g().tables.batters[0];
    EXPECT_EQ(b.lift, 1.5);
    EXPECT_EQ(b.reach, 20);
    EXPECT_EQ(b.bat_speed, 30);
    // Entry 0 of the list has no column and stays zero. The values 3 to 11 go to entries 1 to 9.
    EXPECT_EQ(b.extra_list[0], 0);
    EXPECT_EQ(b.extra_list[1], 3);
    EXPECT_EQ(b.extra_list[9], 11);
    EXPECT_EQ(b.zone_base, 60);
    EXPECT_EQ(b.side, 2);
    EXPECT_EQ(b.extra_h, 17);
}

TEST(TableReader, TextOf63CharactersIsKeptWholeAndLongerIsCutWithAMessage) {
    TestGame t;
    // 63 characters are the most a name keeps. The 200 letters of the second row are cut to 63,
    // yet its last column still reads 2, so the rest of the long name is passed over and does not
    // spill into the next fields.
    std::string name63(63, 'a');
    t.dir.write(kBreaking, "h\nh\n" + name63 + ",1,1,1,1,1,1,1\n" + std::string(200, 'b') +
                               ",2,2,2,2,2,2,2\n");
    read_breaking_balls(t.g());
    EXPECT_EQ(text_of(t.g().tables.breaking_balls[0].name), name63);
    EXPECT_EQ(text_of(t.g().tables.breaking_balls[1].name), std::string(63, 'b'));
    EXPECT_EQ(t.g().tables.breaking_balls[1].break_start, 2);
    ASSERT_EQ(t.platform.console.size(), 1u);
    EXPECT_NE(t.platform.console[0].find("henkakyuu.csv"), std::string::npos);
}

TEST(TableReader, RowsBeyondTheTableAreDroppedWithAMessage) {
    TestGame t;
    std::string rows;
    for (int i = 0; i < 10000; ++i) {
        // The pitcher column is 0, which is in range, so the single message can only be about the
        // dropped rows: one for them all, not one for each.
        rows += std::to_string(i) + ",1,0,0,0\n";
    }
    t.dir.write(kNorma, kHeader + rows);
    read_norma(t.g());
    EXPECT_EQ(t.g().tables.norma[19].balls, 19);
    ASSERT_EQ(t.platform.console.size(), 1u);
    EXPECT_NE(t.platform.console[0].find("norma.csv"), std::string::npos);
}

TEST(TableReader, PitcherAndPitchTypeIndexesAreBounded) {
    TestGame t;
    t.platform.set_language(Language::english);
    // Rows 26 to 29 have no pictures but a chooser and a motion each: they play, undrawn.
    const std::pair<int, int> opponents[] = {{77, 0},  {-1, 0},  {25, 25},
                                             {27, 27}, {29, 29}, {30, 0}};
    std::string rows;
    for (const auto& [written, kept] : opponents) {
        rows += "10,3," + std::to_string(written) + ",20,40\n";
    }
    t.dir.write(kNorma, kHeader + rows);
    read_norma(t.g());
    for (std::size_t i = 0; i < std::size(opponents); ++i) {
        EXPECT_EQ(t.g().tables.norma[i].pitcher, opponents[i].second) << opponents[i].first;
    }
    EXPECT_EQ(t.platform.console, (std::vector<std::string>{
                                      "dat/csv/norma.csv: 77 is out of range 0..29; 0 is used\n",
                                      "dat/csv/norma.csv: -1 is out of range 0..29; 0 is used\n",
                                      "dat/csv/norma.csv: 30 is out of range 0..29; 0 is used\n"}));

    // The seven pitch types written are 1, 2, 100, 99, -3, 0, 0. 99 is the last index allowed, so
    // 100 and -3 become 0.
    t.dir.write(kPitcher, "h\nh\nx,0,0,0,0,0,1,2,100,99,-3,0,0,0,0,0\n");
    read_pitchers(t.g());
    EXPECT_EQ(t.g().tables.pitchers[0].repertoire,
              (std::array<std::int32_t, 7>{1, 2, 0, 99, 0, 0, 0}));
}

TEST(TableReader, ClearTablesLeavesTheOpponents) {
    TestGame t;
    t.g().tables.norma[0].balls = 5;
    t.g().tables.pitchers[3].speed = 9;
    t.g().tables.batters[28].reach = 9;
    t.g().tables.breaking_balls[99].break_start = 9;
    // Only the norma rows outlast the clearing; the pitchers, batters and breaking balls go back
    // to zero.
    clear_tables(t.g());
    EXPECT_EQ(t.g().tables.norma[0].balls, 5);
    EXPECT_EQ(t.g().tables.pitchers[3].speed, 0);
    EXPECT_EQ(t.g().tables.batters[28].reach, 0);
    EXPECT_EQ(t.g().tables.breaking_balls[99].break_start, 0);
}

}  // namespace

namespace {

constexpr const char* kBoards = "dat/csv/boards.csv";

// Twelve good rows, then `extra`; row `broken` (from 1) replaced by `row` when given.
std::string boards_table(int broken = 0, const std::string& row = "",
                         const std::string& extra = "") {
    std::string table = "opponent,power,contact,speed\nnumber,level,level,level\n/ boards\n";
    for (int i = 1; i <= kOpponents; ++i) {
        // Row numbers start at 1, so a `broken` of 0 replaces nothing. A replacement brings its
        // own line end, and an empty one removes the row. The speed equals the row number, which
        // lets a test tell the rows apart.
        table += i == broken ? row : std::to_string(i) + ",1,2," + std::to_string(i) + "\r\n";
    }
    return table + extra;
}

}  // namespace

TEST(TableReader, TheBoardsTableGivesEachOpponentsLevels) {
    TestGame t;
    t.platform.set_language(Language::english);
    t.dir.write(kBoards, boards_table());
    std::array<BoardRecord, kNormaRows> rows;
    // Stops the test on failure, as the rows mean something only after a successful read.
    ASSERT_TRUE(read_boards(t.g(), rows));
    EXPECT_TRUE(t.platform.console.empty());
    EXPECT_EQ(rows[11].opponent, 12);
    EXPECT_EQ(rows[11].contact, 2);
    EXPECT_EQ(rows[11].speed, 12);
}

// A board decides who wins it: a row the reader cannot trust is refused, never read as zero.
TEST(TableReader, ABrokenBoardsRowIsRefusedWithTheLineThatNamesIt) {
    // `said` need only be a part of the console's text.
    struct Case {
        const char* name;
        std::string table;
        std::string said;
    };
    // With a field left out, row 4 reads 4,0,0 and takes the 5 of the next line as its speed, a
    // valid level. Row 5 then starts at 1 instead of 5 and is the one refused. A carriage return
    // after a level is accepted, as the good rows end in one, but the x in 4x is not.
    const Case cases[] = {
        {"a level above 20", boards_table(3, "3,21,0,0\n"),
         "dat/csv/boards.csv: row 3 is broken (it needs opponent number 3 and three levels from 0 "
         "to 20); no board derby can be played\n"},
        {"a level below 0", boards_table(5, "5,0,-1,0\n"), "row 5 is broken"},
        {"letters after a level", boards_table(7, "7,4x,0,0\n"), "row 7 is broken"},
        {"an empty level", boards_table(8, "8,,0,0\n"), "row 8 is broken"},
        {"a row numbered otherwise", boards_table(2, "3,0,0,0\n"), "row 2 is broken"},
        // The reader reads its fields across lines, as for every table: the row left short
        // takes the next line's first field, and the next row is the one out of step.
        {"a field left out", boards_table(4, "4,0,0\n"), "row 5 is broken"},
        {"a row too many", boards_table(0, "", "13,0,0,0\n"), "row 13 is broken"},
        {"a row too few", boards_table(12, ""),
         "dat/csv/boards.csv: it needs a row for each of the 12 opponents, not 11; no board derby "
         "can be played\n"},
        {"no rows", "a\nb\n", "no rows could be read"},
    };
    for (const Case& c : cases) {
        TestGame t;
        t.platform.set_language(Language::english);
        t.dir.write(kBoards, c.table);
        std::array<BoardRecord, kNormaRows> rows;
        EXPECT_FALSE(read_boards(t.g(), rows)) << c.name;
        // The messages are joined so that the search does not depend on which of them holds the
        // words.
        std::string said;
        for (const std::string& line : t.platform.console) {
            said += line;
        }
        EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
    }
    TestGame missing;
    std::array<BoardRecord, kNormaRows> rows;
    EXPECT_FALSE(read_boards(missing.g(), rows));
    // Only the first message is checked; others may follow it.
    EXPECT_EQ(missing.platform.console.front(), "read error\n");
}
