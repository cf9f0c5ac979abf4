/*
 * Animates the swing of each batter row: which cell shows, how far the bat has turned and when it
 * can meet the ball. Most rows are plain schedules run by shared code, while a few have routines
 * of their own for cells that loop, depend on the pitch or remember an earlier swing. Each routine
 * reads the frame that step_swing has just counted and writes the swing state, which the next
 * frame's contact test uses. Frames must come one by one, because the angle is built up step by
 * step.
 */
#include "play/swing_routines.h"

#include "play/swing.h"

namespace {

constexpr double kBatStartAngle = -kPi / 4;

// The bat turns from kBatStartAngle on frame `angle_set`, by `step` on every frame after it up
// to `last_step`; the contact phase closes on the frame after that.
struct BatTurn {
    // With {12, 35, pi/40} the angle is set on frame 12 and grows on frames 13 to 35. Those 23
    // steps take it from -pi/4 to 13pi/40, and the contact phase closes on frame 36.
    int angle_set;
    int last_step;
    double step;
};

// Cell `cell` is shown up to and including frame `last_frame`, from the frame after the previous
// span's last frame.
struct CellSpan {
    int cell;
    int last_frame;
};

// Row 36 uses all 12 spans. Shorter lists are padded with zeroed spans, which cannot match because
// a running swing's frame is at least 1.
constexpr int kMaxSpans = 12;
using CellSpans = std::array<CellSpan, kMaxSpans>;

struct SwingSchedule {
    BatTurn bat;
    int ends;  // the last frame before the reset
    CellSpans cells;
};

// The first span that reaches the frame wins, so last frames must rise along the list. In row 0,
// frame 18 shows cell 1 and frame 19 shows cell 2. The final span of each schedule reaches its end
// frame, so the fallback is not needed while the swing goes on.
int cell_at(const CellSpans& cells, int frame) {
    for (const CellSpan& span : cells) {
        if (frame <= span.last_frame) {
            return span.cell;
        }
    }
    return cells[0].cell;
}

// step_swing tests contact before it calls the routine, so a phase open on frames 12 to 35 is
// tested on frames 13 to 36. After the phase closes, the angle stays where the last step left it.
void turn_bat(Game& g, const BatTurn& bat) {
    SwingState& s = g.swing;
    if (s.frame == bat.angle_set) {
        s.bat_angle = kBatStartAngle;
        s.contact_phase = 1;
    } else if (bat.angle_set < s.frame && s.frame <= bat.last_step) {
        s.bat_angle += bat.step;
        s.contact_phase = 1;
    } else if (s.frame == bat.last_step + 1) {
        s.contact_phase = 0;
    }
}

// Answers false when the swing has just been reset.
bool swing_goes_on(Game& g, int ends) {
    if (g.swing.frame > ends) {
        // Callers must stop on false, or they would choose a cell for frame 0 over the one
        // reset_swing has set.
        reset_swing(g);
        return false;
    }
    return true;
}

void run_schedule(Game& g, const SwingSchedule& row) {
    if (swing_goes_on(g, row.ends)) {
        g.swing.cell = cell_at(row.cells, g.swing.frame);
        turn_bat(g, row.bat);
    }
}

// Taking the schedule as a template argument gives each one a plain function that fits the
// SwingRoutine pointer. This needs schedules with static storage, as the constants at namespace
// scope have.
template <const SwingSchedule& kRow>
void scheduled_swing(Game& g) {
    run_schedule(g, kRow);
}

// The schedules, by batter row: {angle set, last step, step}, ends, {cell, up to frame}...
constexpr SwingSchedule kRow0 = {
    {12, 35, kPi / 40}, 60, {{{0, 12}, {1, 18}, {2, 27}, {3, 32}, {4, 60}}}};
// Rows 1 to 4 differ only in how long cell 5 stays: through frame 38 here, 37 for rows 2 and 3,
// and 36 for row 4.
constexpr SwingSchedule kRow1 = {
    {12, 35, kPi / 40}, 60, {{{1, 12}, {2, 18}, {3, 27}, {4, 32}, {5, 38}, {6, 60}}}};
constexpr SwingSchedule kRows2And3 = {
    {12, 35, kPi / 40}, 60, {{{1, 12}, {2, 18}, {3, 27}, {4, 32}, {5, 37}, {6, 60}}}};
constexpr SwingSchedule kRow4 = {
    {12, 35, kPi / 40}, 60, {{{1, 12}, {2, 18}, {3, 27}, {4, 32}, {5, 36}, {6, 60}}}};
// Starts later but turns in larger steps: 16 of pi/24 bring the bat to 5pi/12.
constexpr SwingSchedule kRow5 = {
    {16, 32, kPi / 24}, 60, {{{1, 14}, {2, 18}, {3, 24}, {4, 30}, {5, 33}, {6, 60}}}};
constexpr SwingSchedule kRow6 = {
    {12, 35, kPi / 40}, 60, {{{0, 12}, {6, 18}, {7, 27}, {8, 32}, {9, 38}, {10, 60}}}};
// Serves rows 7, 8, 10 and 11; row 9 has a schedule of its own.
constexpr SwingSchedule kRows7To11 = {
    {14, 33, kPi / 32}, 60, {{{1, 10}, {2, 14}, {3, 19}, {4, 26}, {5, 34}, {6, 38}, {7, 60}}}};
constexpr SwingSchedule kRow9 = {
    {15, 30, kPi / 28}, 60, {{{1, 13}, {3, 18}, {4, 23}, {5, 28}, {6, 33}, {7, 60}}}};
constexpr SwingSchedule kRow12 = {
    {14, 33, kPi / 32},
    60,
    {{{1, 10}, {2, 14}, {3, 19}, {4, 26}, {5, 32}, {6, 34}, {7, 36}, {8, 60}}}};
constexpr SwingSchedule kRow13 = {
    {14, 33, kPi / 32},
    60,
    {{{1, 10}, {2, 13}, {3, 14}, {4, 19}, {5, 26}, {6, 32}, {7, 34}, {8, 60}}}};
constexpr SwingSchedule kRow14 = {
    {14, 33, kPi / 32}, 60, {{{1, 10}, {2, 14}, {3, 19}, {4, 26}, {5, 32}, {6, 34}, {7, 60}}}};
constexpr SwingSchedule kRow15 = {
    {14, 33, kPi / 32}, 60, {{{2, 10}, {3, 14}, {4, 19}, {5, 26}, {6, 34}, {7, 38}, {8, 60}}}};
constexpr SwingSchedule kRow16 = {
    {15, 30, kPi / 28},
    60,
    {{{1, 8}, {2, 12}, {3, 17}, {4, 23}, {5, 27}, {6, 31}, {7, 35}, {8, 38}, {9, 60}}}};
constexpr SwingSchedule kRow17 = {
    {14, 33, kPi / 32},
    60,
    {{{1, 6}, {2, 11}, {3, 14}, {4, 19}, {5, 26}, {6, 32}, {7, 34}, {8, 38}, {9, 60}}}};
constexpr SwingSchedule kRows18And21 = {
    {14, 33, kPi / 32},
    60,
    {{{2, 10}, {3, 14}, {4, 19}, {5, 26}, {6, 32}, {7, 34}, {8, 38}, {9, 60}}}};
constexpr SwingSchedule kRow20 = {
    {14, 33, kPi / 32},
    60,
    {{{1, 10}, {2, 14}, {3, 19}, {4, 26}, {5, 32}, {6, 34}, {7, 38}, {8, 60}}}};
// Differs from row 20 only in holding cell 1 one frame longer, through frame 11.
constexpr SwingSchedule kRow22 = {
    {14, 33, kPi / 32},
    60,
    {{{1, 11}, {2, 14}, {3, 19}, {4, 26}, {5, 32}, {6, 34}, {7, 38}, {8, 60}}}};
constexpr SwingSchedule kRow23 = {
    {14, 33, kPi / 32},
    60,
    {{{2, 14}, {3, 19}, {4, 26}, {5, 32}, {6, 34}, {7, 38}, {8, 42}, {9, 60}}}};
constexpr SwingSchedule kRows24And29 = {
    {14, 33, kPi / 32},
    60,
    {{{3, 10}, {4, 14}, {5, 19}, {6, 26}, {7, 32}, {8, 34}, {9, 38}, {10, 60}}}};
// Matches rows 18 and 21 through frame 38, then stays on cell 8 where they go on to 9.
constexpr SwingSchedule kRows25To27 = {
    {14, 33, kPi / 32}, 60, {{{2, 10}, {3, 14}, {4, 19}, {5, 26}, {6, 32}, {7, 34}, {8, 60}}}};
// A swing of half the usual length, reset on frame 31. Nine steps of pi/16 take the bat to 5pi/16,
// and contact closes on frame 17.
constexpr SwingSchedule kRow28 = {
    {7, 16, kPi / 16}, 30, {{{3, 7}, {4, 9}, {5, 13}, {6, 16}, {7, 17}, {8, 19}, {9, 30}}}};
// Cells 4, 5, 6 and 11 play twice, on frames 11 to 20 and again on 21 to 38. Spans are found by
// frame, so a cell may recur; the bat still makes a single turn across both passes.
constexpr SwingSchedule kRow30 = {{14, 33, kPi / 32},
                                  60,
                                  {{{3, 10},
                                    {4, 11},
                                    {5, 13},
                                    {6, 15},
                                    {11, 20},
                                    {4, 21},
                                    {5, 23},
                                    {6, 26},
                                    {11, 38},
                                    {9, 42},
                                    {10, 60}}}};
constexpr SwingSchedule kRow31 = {
    {14, 33, kPi / 32}, 60, {{{4, 10}, {5, 14}, {6, 19}, {7, 26}, {8, 34}, {9, 60}}}};
constexpr SwingSchedule kRow33 = {
    {14, 33, kPi / 32}, 60, {{{5, 10}, {6, 14}, {7, 19}, {8, 26}, {9, 34}, {10, 38}, {11, 60}}}};
constexpr SwingSchedule kRow34 = {
    {14, 33, kPi / 32},
    60,
    {{{7, 10}, {8, 14}, {9, 19}, {10, 26}, {11, 32}, {13, 34}, {15, 38}, {16, 42}, {17, 60}}}};
constexpr SwingSchedule kRow35 = {
    {14, 33, kPi / 32},
    60,
    {{{1, 10}, {2, 19}, {3, 26}, {4, 32}, {5, 34}, {6, 38}, {7, 42}, {8, 46}, {9, 60}}}};
constexpr SwingSchedule kRow36 = {{14, 33, kPi / 32},
                                  60,
                                  {{{13, 10},
                                    {14, 14},
                                    {15, 19},
                                    {16, 26},
                                    {17, 32},
                                    {18, 34},
                                    {19, 38},
                                    {20, 42},
                                    {21, 44},
                                    {22, 46},
                                    {23, 48},
                                    {24, 60}}}};

// Batter 16 winds up differently while a pitch is on its way.
constexpr CellSpans kRow16PitchCells = {
    {{2, 4}, {3, 13}, {4, 15}, {5, 19}, {6, 25}, {7, 32}, {8, 35}, {9, 60}}};

void row16_swing(Game& g) {
    if (!swing_goes_on(g, kRow16.ends)) {
        return;
    }
    // Asked again on each frame, so the cells can switch lists in mid-swing if the ball goes out
    // of play. On frame 20 the pitch list gives cell 6 and the plain one cell 4. The bat's turn is
    // the same either way, so contact timing does not change.
    bool pitch_on_its_way = g.pitch.active == 1 && g.ball.active != 0;
    g.swing.cell = cell_at(pitch_on_its_way ? kRow16PitchCells : kRow16.cells, g.swing.frame);
    turn_bat(g, kRow16.bat);
}

// Batter 19 loops its cells: four of a 16-frame cycle, then a quicker loop of four more.
constexpr BatTurn kRow19Bat = {14, 33, kPi / 32};
constexpr int kRow19Ends = 60;
constexpr int kRow19FirstLoopEnd = 34;

void row19_swing(Game& g) {
    if (!swing_goes_on(g, kRow19Ends)) {
        return;
    }
    int frame = g.swing.frame;
    // The first loop holds each cell for four frames, the second for two. Both count from the
    // frame number itself, not from the start of the loop, so frame 34 shows cell 0 and frame 35
    // opens the second loop on cell 5.
    g.swing.cell = frame <= kRow19FirstLoopEnd ? (frame % 16) / 4 : 4 + (frame % 8) / 2;
    turn_bat(g, kRow19Bat);
}

// Batter 32 remembers in idle_frame that it has finished a swing once; later swings open on
// cell 4 instead of 3.
constexpr SwingSchedule kRow32 = {
    {14, 33, kPi / 32}, 60, {{{5, 14}, {6, 19}, {7, 26}, {8, 32}, {9, 34}, {10, 60}}}};
constexpr int kRow32OpeningEnd = 10;
constexpr int kRow32FollowThrough = 40;
constexpr int kRow32Memory = 17;

void row32_swing(Game& g) {
    SwingState& s = g.swing;
    if (!swing_goes_on(g, kRow32.ends)) {
        return;
    }
    // From frame 41 the cell is not written, so cell 10 from frame 40 stays until the reset. The
    // mark is set here, before the swing ends, and reset_swing does not clear it.
    if (s.frame > kRow32FollowThrough) {
        s.idle_frame = kRow32Memory;
    } else if (s.frame <= kRow32OpeningEnd) {
        s.cell = s.idle_frame == kRow32Memory ? 4 : 3;
    } else {
        s.cell = cell_at(kRow32.cells, s.frame);
    }
    turn_bat(g, kRow32.bat);
}

// Batters 37 to 49 hold the bat at the start angle until frame 7 and keep turning it through
// frame 24, with the contact phase open from frame 8.
void late_swing(Game& g) {
    SwingState& s = g.swing;
    constexpr double kStep = kPi / 32;
    // The tests run from the latest frame back, so each branch needs only its lower bound;
    // changing their order would let an early branch take later frames.
    if (s.frame > 60) {
        reset_swing(g);
    } else if (s.frame > 24) {
        s.cell = 4;
        // Closes the phase on frame 25, after 17 steps have brought the bat to 9pi/32.
        s.contact_phase = 0;
    } else if (s.frame > 23) {
        s.cell = 3;
        s.bat_angle += kStep;
    } else if (s.frame > 15) {
        s.cell = 2;
        // The contact phase is not written here or on frame 24; it stays open from the frames
        // before.
        s.bat_angle += kStep;
    } else if (s.frame > 7) {
        s.cell = 1;
        s.bat_angle += kStep;
        s.contact_phase = 1;
    } else {
        s.cell = 0;
        s.bat_angle = kBatStartAngle;
        s.contact_phase = 0;
    }
}

}  // namespace

// The position in the list is the batter row, so entries must keep their order. step_swing checks
// only the range before calling, so each of the 50 places needs a routine; a shorter list would
// leave null pointers at its end.
const std::array<SwingRoutine, kSwingRoutineCount> swing_routines = {
    scheduled_swing<kRow0>,         // 0
    scheduled_swing<kRow1>,         // 1
    scheduled_swing<kRows2And3>,    // 2
    scheduled_swing<kRows2And3>,    // 3
    scheduled_swing<kRow4>,         // 4
    scheduled_swing<kRow5>,         // 5
    scheduled_swing<kRow6>,         // 6
    scheduled_swing<kRows7To11>,    // 7
    scheduled_swing<kRows7To11>,    // 8
    scheduled_swing<kRow9>,         // 9
    scheduled_swing<kRows7To11>,    // 10
    scheduled_swing<kRows7To11>,    // 11
    scheduled_swing<kRow12>,        // 12
    scheduled_swing<kRow13>,        // 13
    scheduled_swing<kRow14>,        // 14
    scheduled_swing<kRow15>,        // 15
    row16_swing,                    // 16
    scheduled_swing<kRow17>,        // 17
    scheduled_swing<kRows18And21>,  // 18
    row19_swing,                    // 19
    scheduled_swing<kRow20>,        // 20
    scheduled_swing<kRows18And21>,  // 21
    scheduled_swing<kRow22>,        // 22
    scheduled_swing<kRow23>,        // 23
    scheduled_swing<kRows24And29>,  // 24
    scheduled_swing<kRows25To27>,   // 25
    scheduled_swing<kRows25To27>,   // 26
    scheduled_swing<kRows25To27>,   // 27
    scheduled_swing<kRow28>,        // 28
    scheduled_swing<kRows24And29>,  // 29
    scheduled_swing<kRow30>,        // 30
    scheduled_swing<kRow31>,        // 31
    row32_swing,                    // 32
    scheduled_swing<kRow33>,        // 33
    scheduled_swing<kRow34>,        // 34
    scheduled_swing<kRow35>,        // 35
    scheduled_swing<kRow36>,        // 36
    late_swing,                     // 37
    late_swing,                     // 38
    late_swing,                     // 39
    late_swing,                     // 40
    late_swing,                     // 41
    late_swing,                     // 42
    late_swing,                     // 43
    late_swing,                     // 44
    late_swing,                     // 45
    late_swing,                     // 46
    late_swing,                     // 47
    late_swing,                     // 48
    late_swing,                     // 49
};
