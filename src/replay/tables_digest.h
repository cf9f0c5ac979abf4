#pragma once

#include <cstdint>
#include <string_view>

struct Game;

// FNV-1a, 64 bits: enough to tell one set of tables from another, nothing secret.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ull);

// The four tables as this game reads them: a replay of other tables would play another game.
std::uint64_t tables_digest(Game& g);
