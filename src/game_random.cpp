#include "game_random.h"

#include "platform/platform.h"

void seed_random(GameRandom& random, std::uint32_t seed) {
    random.engine.seed(seed);
}

int reduce_random(std::mt19937& engine, int n) {
    if (n <= 0) {
        return 0;
    }
    const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
    const std::uint64_t outputs = std::uint64_t{1} << 32;
    // The largest multiple of range the engine can reach; draws at or above it are unfair.
    const std::uint64_t fair_limit = outputs - outputs % range;
    std::uint64_t draw = engine();
    while (draw >= fair_limit) {
        draw = engine();
    }
    return static_cast<int>(draw % range);
}

int random_int(GameRandom& random, Platform& platform, int n) {
    return platform.take_random(n, reduce_random(random.engine, n));
}
