#pragma once

#include <cstdint>
#include <random>

class Platform;

// The game's random generator. Its mapping from the engine's raw output to 0..n is written
// here, not left to the standard library, whose libstdc++ and libc++ map differently: the same
// seed then gives the same derby on the desktop and in the browser.
struct GameRandom {
    std::mt19937 engine;
};

// A fresh seed from the platform at boot and at each derby's start: a replay then needs only
// the seed its derby started from.
void seed_random(GameRandom& random, std::uint32_t seed);

// A uniformly distributed integer from 0 to n inclusive; 0 when n is not above 0. The platform
// may answer another value in its place (a scripted run's listed values).
int random_int(GameRandom& random, Platform& platform, int n);

// The engine's raw output reduced to 0..n without bias: the draws that would favour the low
// values are thrown away and drawn again.
int reduce_random(std::mt19937& engine, int n);
