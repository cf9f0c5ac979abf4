/*
 * Folds the game's table files into one number, so that a replay can be matched with the tables it
 * was recorded on. The hash is carried from file to file, which makes the order of the paths part
 * of the result.
 */
#include "replay/tables_digest.h"

#include <array>
#include <optional>
#include <string>

#include "game.h"

namespace {

constexpr std::array<const char*, 4> kTablePaths = {"dat/csv/henkakyuu.csv", "dat/csv/pitcher.csv",
                                                    "dat/csv/batter.csv", "dat/csv/norma.csv"};
// As the table reader reads them: what lies beyond, it never sees.
constexpr std::size_t kMostTableBytes = (std::size_t{4} << 20) + 1;

}  // namespace

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash) {
    for (char c : bytes) {
        // The cast keeps bytes above 127 from being sign-extended into the upper bits.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::uint64_t tables_digest(Game& g) {
    std::uint64_t hash = fnv1a("");
    for (const char* path : kTablePaths) {
        std::optional<std::string> bytes = g.platform->read_file(path, kMostTableBytes);
        std::string size = bytes ? std::to_string(bytes->size()) : "missing";
        // The size marks where each file begins, so bytes moved from one file to the next change
        // the digest. A missing file adds "missing:" and an empty one "0:", which keeps the two
        // apart.
        hash = fnv1a(size + ":", hash);
        hash = fnv1a(bytes.value_or(""), hash);
    }
    return hash;
}
