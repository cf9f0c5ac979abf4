// Any bytes as any of the four tables: the reader must stay inside its rows and fields, and
// every index it hands on must lie inside the tables the game indexes with it.
#include <cstdlib>

#include "data/table_reader.h"
#include "fuzz_platform.h"

namespace {

struct TableTarget {
    const char* path;
    void (*read)(Game&);
};

constexpr TableTarget kTargets[] = {
    {"dat/csv/norma.csv", read_norma},
    {"dat/csv/batter.csv", read_batters},
    {"dat/csv/pitcher.csv", read_pitchers},
    {"dat/csv/henkakyuu.csv", read_breaking_balls},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const TableTarget& target = kTargets[data[0] % std::size(kTargets)];
    FuzzPlatform platform;
    platform.files_in_memory[target.path] =
        std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto game = std::make_unique<Game>();
    game->platform = &platform;
    target.read(*game);
    for (const NormaRecord& row : game->tables.norma) {
        if (row.pitcher < 0 || row.pitcher >= kOpponentPitcherRows) {
            std::abort();
        }
    }
    for (const PitcherRecord& row : game->tables.pitchers) {
        for (std::int32_t pitch_type : row.repertoire) {
            if (pitch_type < 0 || pitch_type >= kBreakingBallRows) {
                std::abort();
            }
        }
    }
    return 0;
}
