/*
 * Chooses which cell of the pitcher's sheet to show on the current pitch frame, and resets the
 * pitch once its frames have run out. Each pitcher has a row of rising frame thresholds, checked
 * while compiling, and run_motion searches that row from its end. It relies on pitch_step having
 * already counted the frame.
 */
#include "play/pitcher_motion.h"

#include <array>

#include "play/at_bat_setup.h"
#include "play/pitcher_tricks.h"

namespace {

// Row 18 fills all 14 places, so a longer row needs a larger limit.
constexpr int kMaxThresholds = 14;

// Cell k of the pitcher's sheet shows on the frames above threshold k and up to the next one;
// cell 0 up to the first threshold. The last cell is the number of thresholds.
struct MotionEntry {
    int last_cell = 0;
    std::array<int, kMaxThresholds> thresholds{};
};

// Indexed directly by the pitcher number, so the order of the rows matters.
constexpr std::array<MotionEntry, kOpponentPitcherRows> kMotionTable = {{
    /* 0 */ {5, {20, 40, 60, 80, 100}},
    /* 1 */ {8, {10, 30, 40, 50, 60, 75, 80, 100}},
    /* 2 */ {5, {15, 25, 65, 80, 160}},
    /* 3 */ {7, {30, 45, 60, 70, 80, 90, 120}},
    /* 4 */ {7, {30, 45, 60, 70, 80, 90, 120}},
    /* 5 */ {7, {30, 45, 60, 70, 80, 90, 120}},
    /* 6 */ {7, {30, 45, 55, 65, 75, 80, 120}},
    /* 7 */ {7, {30, 45, 55, 65, 75, 85, 120}},
    /* 8 */ {8, {20, 30, 40, 50, 60, 75, 80, 120}},
    /* 9 */ {7, {30, 45, 55, 65, 75, 80, 120}},
    /* 10 */ {7, {25, 40, 60, 65, 75, 80, 120}},
    /* 11 */ {9, {30, 45, 60, 70, 80, 105, 115, 130, 140}},
    /* 12 */ {9, {30, 40, 45, 50, 60, 70, 80, 105, 120}},
    /* 13 */ {8, {5, 35, 40, 60, 70, 75, 80, 120}},
    /* 14 */ {7, {30, 40, 50, 60, 70, 80, 120}},
    /* 15 */ {9, {30, 45, 50, 60, 70, 80, 90, 115, 130}},
    /* 16 */ {13, {5, 20, 35, 40, 55, 60, 65, 70, 75, 80, 95, 110, 130}},
    /* 17 */ {13, {2, 12, 25, 35, 40, 48, 56, 63, 71, 80, 90, 110, 130}},
    /* 18 */ {14, {2, 12, 25, 35, 40, 48, 56, 63, 69, 73, 80, 100, 110, 130}},
    /* 19 */ {9, {30, 45, 50, 60, 70, 78, 85, 115, 130}},
    /* 20 */ {11, {20, 35, 42, 52, 62, 72, 78, 82, 110, 120, 130}},
    /* 21 */ {9, {40, 50, 60, 70, 80, 90, 110, 120, 130}},
    /* 22 */ {9, {30, 40, 50, 60, 70, 80, 115, 125, 140}},
    /* 23 */ {9, {30, 40, 50, 60, 70, 80, 115, 125, 140}},
    /* 24 */ {13, {2, 12, 25, 35, 40, 48, 56, 63, 69, 74, 78, 82, 120}},
    /* 25 */ {13, {2, 15, 30, 40, 50, 55, 60, 70, 80, 100, 110, 120, 130}},
    /* 26 */ {5, {20, 40, 60, 80, 100}},
    /* 27 */ {5, {20, 40, 60, 80, 100}},
    /* 28 */ {5, {20, 40, 60, 80, 100}},
    /* 29 */ {5, {20, 40, 60, 80, 100}},
}};

// Every entry lists exactly `last_cell` thresholds, rising, all within the pitch.
constexpr bool entry_well_formed(const MotionEntry& entry) {
    for (int k = 0; k < kMaxThresholds; ++k) {
        int t = entry.thresholds[static_cast<std::size_t>(k)];
        bool listed = k < entry.last_cell;
        // A listed threshold must be positive and an unlisted one zero, so a count that disagrees
        // with its list is caught here. Staying below the last pitch frame leaves the final cell
        // at least one frame to show.
        if (listed != (t > 0) || t >= kLastPitchFrame) {
            return false;
        }
        if (listed && k > 0 && t <= entry.thresholds[static_cast<std::size_t>(k - 1)]) {
            return false;
        }
    }
    return true;
}

constexpr bool table_well_formed() {
    for (const MotionEntry& entry : kMotionTable) {
        if (!entry_well_formed(entry)) {
            return false;
        }
    }
    return true;
}

// A row out of order stops the build; run_motion needs rising thresholds because its search ends
// at the first one below the frame.
static_assert(table_well_formed());

}  // namespace

void run_motion(Game& g) {
    int f = g.pitch.frame;
    // Frame 240 still shows a cell and frame 241 resets. The return keeps the old frame from
    // choosing a cell after the reset.
    if (f > kLastPitchFrame) {
        reset_pitch(g);
        return;
    }
    const MotionEntry& entry = kMotionTable[static_cast<std::size_t>(g.pitch.pitcher)];
    int cell = entry.last_cell;
    // Steps back while the frame has not passed the threshold that opens the cell. For pitcher 0,
    // frame 50 goes from cell 5 down to 2, since 50 is above 40; frame 40 itself still shows cell
    // 1.
    while (cell > 0 && f <= entry.thresholds[static_cast<std::size_t>(cell - 1)]) {
        --cell;
    }
    g.pitch.motion_cell = cell;
}
