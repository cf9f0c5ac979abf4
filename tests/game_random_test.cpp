#include "game_random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "test_support.h"

namespace {

// The standard fixes mt19937's raw output: its 10000th value from the default seed.
TEST(GameRandom, EngineIsTheStandardOne) {
    std::mt19937 engine;
    engine.discard(9999);
    EXPECT_EQ(engine(), 4123659995u);
}

// The values every build must draw from these seeds: a replay holds only its seed, so a change
// here plays every replay kept so far differently.
TEST(GameRandom, SeedsGiveTheSameValuesOnEveryBuild) {
    struct Case {
        std::uint32_t seed;
        int n;
        std::vector<int> values;
    };
    const std::vector<Case> cases = {
        {1, 100, {23, 25, 37, 100, 100, 95, 72, 14}},
        {20240611, 80, {46, 55, 4, 78, 11, 18, 33, 37}},
        {4294967295u, 2, {0, 0, 2, 0, 0, 1, 1, 0}},
        {7, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::mt19937 engine(c.seed);
        std::vector<int> drawn;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            drawn.push_back(reduce_random(engine, c.n));
        }
        EXPECT_EQ(drawn, c.values) << "seed " << c.seed << " n " << c.n;
    }
}

TEST(GameRandom, ValuesCoverTheRangeEvenly) {
    std::mt19937 engine(3);
    std::array<int, 7> counts{};
    for (int i = 0; i < 70000; ++i) {
        int value = reduce_random(engine, 6);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 6);
        ++counts[static_cast<std::size_t>(value)];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, 10000, 500);
    }
    EXPECT_EQ(reduce_random(engine, -5), 0);
}

// A range that does not divide 2^32 throws away the draws that would favour its low values: with
// n + 1 = 0x60000001, the draws from twice that up, a quarter of them.
TEST(GameRandom, UnfairDrawsAreDrawnAgain) {
    constexpr std::uint32_t kRange = 0x60000001u;
    std::mt19937 engine(11);
    std::mt19937 raw(11);
    int redrawn = 0;
    for (int i = 0; i < 1000; ++i) {
        int value = reduce_random(engine, static_cast<int>(kRange - 1));
        std::uint32_t draw = raw();
        while (draw >= 2 * kRange) {
            draw = raw();
            ++redrawn;
        }
        ASSERT_EQ(static_cast<std::uint32_t>(value), draw % kRange);
    }
    EXPECT_GT(redrawn, 200);
}

// The game draws through its own generator and the platform may answer scripted values instead.
TEST(GameRandom, ScriptedValuesStandInForDrawnOnes) {
    TestGame t;
    seed_random(t.g().random, 5);
    t.platform.queue_random({3});
    EXPECT_EQ(random_int(t.g().random, t.platform, 9), 3);
    std::mt19937 engine(5);
    reduce_random(engine, 9);
    int expected = reduce_random(engine, 9);
    EXPECT_EQ(random_int(t.g().random, t.platform, 9), expected);
    EXPECT_EQ(t.platform.random_calls, (std::vector<int>{9, 9}));
    EXPECT_EQ(t.platform.random_values, (std::vector<int>{3, expected}));
}

}  // namespace
