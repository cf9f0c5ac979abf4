#pragma once

#include <array>
#include <cstdint>

inline constexpr int kTextField = 64;
using TextField = std::array<char, kTextField>;

inline constexpr int kNormaRows = 20;
inline constexpr int kBatterRows = 40;
inline constexpr int kPitcherRows = 40;
// Pitcher rows an opponent may name: the pitch choosers and the motions have a routine for each.
// Only the first rows have pictures; the others play undrawn.
inline constexpr int kOpponentPitcherRows = 30;
inline constexpr int kBreakingBallRows = 100;
inline constexpr int kLevelCosts = 21;

// One opponent.
struct NormaRecord {
    std::int32_t balls = 0;
    std::int32_t norma = 0;
    std::int32_t pitcher = 0;
    std::int32_t select_x = 0;
    std::int32_t select_y = 0;
};

struct BatterRecord {
    TextField name{};
    std::int32_t id = 0;
    double lift = 0;
    std::int32_t reach = 0;
    std::int32_t bat_speed = 0;
    std::int32_t extra_a = 0;
    std::int32_t extra_b = 0;
    std::array<std::int32_t, 10> extra_list{};
    std::int32_t zone_base = 0;
    std::int32_t side = 0;
    std::int32_t extra_c = 0;
    std::int32_t extra_d = 0;
    std::int32_t extra_e = 0;
    std::int32_t extra_f = 0;
    std::int32_t extra_g = 0;
    std::int32_t extra_h = 0;
};

struct PitcherRecord {
    TextField name{};
    std::int32_t id = 0;
    std::int32_t weight = 0;
    std::int32_t speed = 0;
    std::int32_t extra = 0;
    std::int32_t gauge_scale = 0;
    std::array<std::int32_t, 7> repertoire{};
    double release_x = 0;
    double release_y = 0;
    double height_ref = 0;
};

// One kind of pitch; the row number is the pitch type.
struct BreakingBallRecord {
    TextField name{};
    double break_x = 0;
    double break_y = 0;
    std::int32_t pitch_power = 0;
    std::int32_t speed_drop = 0;
    std::int32_t extra_a = 0;
    std::int32_t extra_b = 0;
    std::int32_t break_start = 0;
};

// One opponent's board: the batter's levels every derby on it is played with. Read only for a
// board derby and by the board's scoring, never at boot: a player who never plays one never
// needs the file.
struct BoardRecord {
    std::int32_t opponent = 0;  // counted from 1, as the board's name counts it
    std::int32_t power = 0;
    std::int32_t contact = 0;
    std::int32_t speed = 0;
    // A field of the row was not a whole number.
    bool broken = false;
};

struct GameTables {
    std::array<NormaRecord, kNormaRows> norma{};
    std::array<BatterRecord, kBatterRows> batters{};
    std::array<PitcherRecord, kPitcherRows> pitchers{};
    std::array<BreakingBallRecord, kBreakingBallRows> breaking_balls{};
    std::array<std::int32_t, kLevelCosts> level_cost{};
};
