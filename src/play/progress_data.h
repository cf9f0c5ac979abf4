#pragma once

#include <array>
#include <cstdint>

inline constexpr int kOpponents = 12;
inline constexpr int kMaxLevel = 20;
inline constexpr int kMaxPoints = 999999;

enum Ability { kPower = 1, kContact = 2, kSpeed = 3 };

// The three ability levels, indexed by ability number 1 to 3 as the game counts them.
struct AbilityLevels {
    std::array<std::int32_t, 3> slots{};
    std::int32_t& operator[](int ability) { return slots[static_cast<std::size_t>(ability - 1)]; }
    std::int32_t operator[](int ability) const {
        return slots[static_cast<std::size_t>(ability - 1)];
    }
};

// The player's standing, read by play (the ability levels) and the screens: the 50 integers of
// save/save.dat in file order, which progress/save_files.h reads and writes. The reserved slots
// are kept as read, so a save never loses what a file held there.
struct ProgressData {
    std::array<std::int32_t, 13> unlocked{};
    std::array<std::int32_t, 7> reserved_a{};
    std::array<std::int32_t, kOpponents> best_score{};
    std::array<std::int32_t, 9> reserved_b{};
    std::int32_t points = 0;
    AbilityLevels level;
    std::array<std::int32_t, 5> reserved_c{};
};
static_assert(sizeof(ProgressData) == 200, "save.dat is 50 integers");
