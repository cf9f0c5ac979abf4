#include "replay/start_bounds.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "data/tables.h"
#include "play/pitcher_tricks.h"
#include "replay/replay_file_fields.h"

namespace {

// No position, speed, angle or distance of the game comes near this, in the pitch view or the
// field; a larger or non-finite one was not written by the game, and drawing it would turn it
// into a pixel no int holds.
constexpr double kMostMagnitude = 1e6;
constexpr std::int32_t kMostCount = std::numeric_limits<std::int32_t>::max();

bool in_range(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

template <std::size_t N>
bool all_in_range(const std::array<std::int32_t, N>& values, std::int32_t low, std::int32_t high) {
    for (std::int32_t value : values) {
        if (!in_range(value, low, high)) {
            return false;
        }
    }
    return true;
}

// The numbers that pick a row of a table or a cell of a sheet. The opponent is the one under
// the pointer before the choosing frame: none (-1) or any.
bool indexes_in_bounds(const DerbyStart& s) {
    const PitchState& p = s.pitch;
    return in_range(s.derby.opponent, -1, kOpponents - 1) &&
           in_range(s.first_locked_opponent, 0, kOpponents) &&
           in_range(p.pitch_type, 0, kBreakingBallRows - 1) &&
           all_in_range(p.triple_types, 0, kBreakingBallRows - 1) &&
           all_in_range(p.pitch_list, 0, kBreakingBallRows - 1) &&
           in_range(p.fake_side, 0, kLastFakeSide) &&
           all_in_range(s.progress.level.slots, 0, kMaxLevel);
}

// The numbers the game divides by, offsets it draws with, counts it adds to and totals it keeps.
bool amounts_in_bounds(const DerbyStart& s) {
    const InputState& i = s.input;
    return in_range(s.pitch.wobble_rate, 0, kLastWobbleRate) &&
           in_range(s.pitch.ghost_offset, kLeastGhostOffset, kMostGhostOffset) &&
           all_in_range(i.key_frames, 0, kMostCount) &&
           all_in_range(i.pad1_frames, 0, kMostCount) &&
           all_in_range(i.pad2_frames, 0, kMostCount) &&
           all_in_range(s.progress.best_score, 0, kMostCount) &&
           in_range(s.progress.points, 0, kMaxPoints);
}

bool measures_in_bounds(const DerbyStart& s) {
    bool ok = true;
    visit_derby_start(s, [&](auto value) {
        if constexpr (std::is_floating_point_v<decltype(value)>) {
            ok = ok && std::isfinite(value) && std::fabs(value) <= kMostMagnitude;
        }
    });
    return ok;
}

}  // namespace

bool start_in_bounds(const DerbyStart& s) {
    return indexes_in_bounds(s) && amounts_in_bounds(s) && measures_in_bounds(s);
}
