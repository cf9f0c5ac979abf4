/*
 * Checks the CSV table reader by putting small files into a temporary game folder, reading them
 * and comparing the game's tables and console with expected values. A TestGame carries a test from
 * end to end: dir holds the bytes at the path the reader opens, the reader fills g().tables, and
 * its messages gather in platform.console. Two header lines come before the rows, and fields then
 * fill a record column by column. Expected zeros rest on the zeroed game that a TestGame starts
 * with.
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
// Two lines, because the reader passes over two header lines before the first row.
const std::string kHeader = "balls,norma,pitcher,x,y\nint,int,int,int,int\n";

// Stops at the first NUL, so bytes after the terminator play no part in a comparison; the field
// must hold one.
std::string text_of(const TextField& field) {
    return std::string(field.data());
}

TEST(TableReader, ReadsRowsAcrossLinesAndCommas) {
    TestGame t;
    // The second record is split after its second column: 15 and 4 come from one line, 2, 110 and
    // 40 from the next. A line feed ends a field as a comma does, and does not start a new record.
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
    // A field is stored when a comma or line feed ends it. The comma after 20 stores select_x,
    // while 40 meets the end of the file and select_y keeps its zero.
    t.dir.write(kNorma, kHeader + "10,3,1,20,40");
    read_norma(t.g());
    EXPECT_EQ(t.g().tables.norma[0].select_x, 20);
    EXPECT_EQ(t.g().tables.norma[0].select_y, 0);
}

TEST(TableReader, CarriageReturnsAndTrailingLettersParseAsNumbers) {
    TestGame t;
    // Five fields over two lines make one record: 12abc gives 12, the 3 before the carriage return
    // gives 3, and the last 3 lands in select_y.
    t.dir.write(kNorma, kHeader + "12abc,3\r\n1,2,3\r\n");
    read_norma(t.g());
    EXPECT_EQ(t.g().tables.norma[0].balls, 12);
    EXPECT_EQ(t.g().tables.norma[0].norma, 3);
    EXPECT_EQ(t.g().tables.norma[0].select_y, 3);
}

TEST(TableReader, HeadersOnlyOrShortFileLeavesTableUntouchedAndSaysSo) {
    for (const std::string& contents :
         {kHeader, std::string("only one line\n"), std::string(), kHeader + "/ a comment\n"}) {
        TestGame t;
        t.platform.set_language(Language::english);
        // None of the contents hold 99, so a cleared or overwritten row would show.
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
    // The literal is split after the 0xff byte because a hex escape takes in the hex digits that
    // follow it, and the 1 would become part of it.
    t.dir.write(kNorma, kHeader +
                            "10,3,\xff"
                            "1,20,40\n");
    read_norma(t.g());
    EXPECT_EQ(t.g().tables.norma[0].norma, 3);
    EXPECT_EQ(t.g().tables.norma[0].pitcher, 0);
}

TEST(TableReader, MissingFileSaysReadErrorAndKeepsTheTable) {
    TestGame t;
    // No file is written, so the read fails; the 7 shows that a failure leaves earlier contents in
    // place.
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
    // These columns are parsed as whole numbers, which drops the fraction toward zero: -2.5
    // becomes -2.0, not -3.0, and 2.9 becomes 2.0.
    EXPECT_EQ(p.release_x, -2.0);
    EXPECT_EQ(p.release_y, 60.0);
    EXPECT_EQ(p.height_ref, 2.0);

    // The carriage return stays in the text column. Unlike the pitcher's real columns, -0.25 and
    // 0.5 keep their fractions here.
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
    // The distinct numbers make a shifted column visible: 3 lands in extra_list[1] and 11 in
    // extra_list[9], while extra_list[0] takes no column and stays zero.
    std::string row = "Donbar,28,1.5,20,30,1,2,3,4,5,6,7,8,9,10,11,60,2,12,13,14,15,16,17\n";
    t.dir.write(kBatter, "h\nh\n" + row);
    read_batters(t.g());
    const BatterRecord& b = t.g().tables.batters[0];
    EXPECT_EQ(b.lift, 1.5);
    EXPECT_EQ(b.reach, 20);
    EXPECT_EQ(b.bat_speed, 30);
    EXPECT_EQ(b.extra_list[0], 0);
    EXPECT_EQ(b.extra_list[1], 3);
    EXPECT_EQ(b.extra_list[9], 11);
    EXPECT_EQ(b.zone_base, 60);
    EXPECT_EQ(b.side, 2);
    EXPECT_EQ(b.extra_h, 17);
}

TEST(TableReader, TextOf63CharactersIsKeptWholeAndLongerIsCutWithAMessage) {
    TestGame t;
    std::string name63(63, 'a');
    // 63 characters fit exactly; of the 200 only the first 63 are kept. The rest of that field is
    // consumed, so later columns do not shift and break_start still reads 2. The single message
    // belongs to the second row.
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
    // Each row carries its own number in balls, so row 19 must hold 19. Thousands of surplus rows
    // give one message in total, not one each.
    for (int i = 0; i < 10000; ++i) {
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
    // Each pair is the pitcher number written and the one expected after reading: 25, 27 and 29
    // lie within 0..29 and stay, while 77, -1 and 30 become 0.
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

    // After the name and five columns come the seven repertoire entries 1, 2, 100, 99, -3, 0, 0.
    // Here 100 and -3 are replaced by 0, while 99 passes.
    t.dir.write(kPitcher, "h\nh\nx,0,0,0,0,0,1,2,100,99,-3,0,0,0,0,0\n");
    read_pitchers(t.g());
    EXPECT_EQ(t.g().tables.pitchers[0].repertoire,
              (std::array<std::int32_t, 7>{1, 2, 0, 99, 0, 0, 0}));
}

TEST(TableReader, ClearTablesLeavesTheOpponents) {
    TestGame t;
    t.g().tables.norma[0].balls = 5;
    // These marks sit beyond the first row, so clearing only row 0 would not be enough to pass.
    t.g().tables.pitchers[3].speed = 9;
    t.g().tables.batters[28].reach = 9;
    t.g().tables.breaking_balls[99].break_start = 9;
    clear_tables(t.g());
    EXPECT_EQ(t.g().tables.norma[0].balls, 5);
    EXPECT_EQ(t.g().tables.pitchers[3].speed, 0);
    EXPECT_EQ(t.g().tables.batters[28].reach, 0);
    EXPECT_EQ(t.g().tables.breaking_balls[99].break_start, 0);
}

}  // namespace
