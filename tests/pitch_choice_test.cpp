/*
 * Pins down which pitch type choose_pitch stores for a pitcher, and whether it spends a random
 * number to get there. A case runs on a fresh TestGame: the pitcher row is filled or left alone,
 * set_up_pitcher selects the pitcher, a draw is queued where one is needed, and choose_pitch then
 * writes pitch.pitch_type. The test platform records the requested random ranges, so the checks
 * cover the draws as well as the result.
 */
#include <gtest/gtest.h>

#include "play/at_bat_setup.h"
#include "test_support.h"

namespace {

// A pitcher whose own list holds pitch types 40 to 46 in columns 6 to 12.
void set_up(TestGame& t, int pitcher) {
    PitcherRecord& record = t.g().tables.pitchers[static_cast<std::size_t>(pitcher)];
    for (std::size_t i = 0; i < record.repertoire.size(); ++i) {
        // A result of 40 points to index 0 and 42 to index 2, since the fixed types expected below
        // lie outside this range.
        record.repertoire[i] = 40 + static_cast<int>(i);
    }
    set_up_pitcher(t.g(), pitcher);
}

struct DrawCase {
    int pitcher;
    int r;
    int pitch_type;
};

TEST(PitchChoice, ThresholdChoosersSplitAtTheirBandEdges) {
    const DrawCase cases[] = {
        // The five-band chooser, shared by pitchers 3, 10 and 12.
        {3, 100, 0},
        {3, 81, 0},
        {3, 80, 85},
        {3, 61, 85},
        {3, 60, 86},
        {3, 41, 86},
        {3, 40, 87},
        {3, 21, 87},
        {3, 20, 88},
        {3, 0, 88},
        {10, 81, 0},
        {10, 80, 85},
        {10, 21, 87},
        {10, 20, 88},
        {10, 0, 88},
        {12, 81, 0},
        {12, 80, 85},
        {12, 21, 87},
        {12, 20, 88},
        {12, 0, 88},
        // The fourteen-band chooser of pitcher 14, on both sides of every threshold.
        {14, 100, 0},
        {14, 99, 0},
        {14, 98, 90},
        {14, 93, 90},
        {14, 92, 92},
        {14, 83, 92},
        {14, 82, 91},
        {14, 73, 91},
        {14, 72, 1},
        {14, 63, 1},
        {14, 62, 69},
        {14, 53, 69},
        {14, 52, 11},
        {14, 43, 11},
        {14, 42, 6},
        {14, 35, 6},
        {14, 34, 35},
        {14, 27, 35},
        {14, 26, 85},
        {14, 17, 85},
        {14, 16, 86},
        {14, 13, 86},
        {14, 12, 87},
        {14, 9, 87},
        {14, 8, 88},
        {14, 5, 88},
        {14, 4, 89},
        {14, 0, 89},
        // Pitcher 2 throws its fast ball above 80 and its list entry 4 (column 8) otherwise.
        {2, 100, 0},
        {2, 81, 0},
        {2, 80, 42},
        {2, 0, 42},
    };
    for (const DrawCase& c : cases) {
        TestGame t;
        set_up(t, c.pitcher);
        t.platform.queue_random({c.r});
        choose_pitch(t.g());
        EXPECT_EQ(t.g().pitch.pitch_type, c.pitch_type) << "pitcher " << c.pitcher << " r " << c.r;
        // One request with range 100 is expected, whichever band r lands in. The range is
        // inclusive, as the tables use both 0 and 100.
        EXPECT_EQ(t.platform.random_calls, std::vector<int>{100}) << "pitcher " << c.pitcher;
        EXPECT_TRUE(t.platform.random_errors.empty());
    }
}

struct FixedCase {
    int pitcher;
    int pitch_type;
};

TEST(PitchChoice, FixedChoosersThrowTheirPitchWithoutADraw) {
    const FixedCase cases[] = {
        {0, 1},  {1, 1},  {4, 1},  {5, 40}, {6, 1},  {7, 1},  {8, 1},  {9, 1},  {11, 88},
        {13, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 0}, {19, 1}, {20, 1}, {21, 1}, {22, 1},
        {23, 1}, {24, 1}, {25, 1}, {26, 1}, {27, 1}, {28, 1}, {29, 1},
    };
    for (const FixedCase& c : cases) {
        TestGame t;
        set_up(t, c.pitcher);
        // No case expects 77, so pitcher 18's 0 has to be written by choose_pitch and cannot be
        // left over.
        t.g().pitch.pitch_type = 77;
        choose_pitch(t.g());
        EXPECT_EQ(t.g().pitch.pitch_type, c.pitch_type) << "pitcher " << c.pitcher;
        EXPECT_TRUE(t.platform.random_calls.empty()) << "pitcher " << c.pitcher;
    }
}

TEST(PitchChoice, AnUnfilledPitcherRowThrowsTheFirstTwoPitches) {
    // Pitcher 5 takes its pitch from the list, so its 40 becomes the default 0 when the list is
    // not filled. Pitchers 0 and 18 keep their 1 and 0, which do not depend on the list.
    const FixedCase cases[] = {{0, 1}, {5, 0}, {18, 0}};
    for (const FixedCase& c : cases) {
        TestGame t;
        set_up_pitcher(t.g(), c.pitcher);
        choose_pitch(t.g());
        EXPECT_EQ(t.g().pitch.pitch_type, c.pitch_type) << "pitcher " << c.pitcher;
    }
    TestGame t;
    set_up_pitcher(t.g(), 2);
    // A draw of 10 is not above 80, so pitcher 2 reads its unfilled list and gets 0 in place of
    // 42.
    t.platform.queue_random({10});
    t.g().pitch.pitch_type = 77;
    choose_pitch(t.g());
    EXPECT_EQ(t.g().pitch.pitch_type, 0);
}

}  // namespace
