// Any bytes as a player's replay file. The first byte picks whether the checksum is stamped
// afresh (odd) so that changes reach past it. A file the reader takes must write back to the
// same bytes, and must play to its end on the game's own tables without reading or writing out
// of bounds: every frame, since a start's records can wait for a ball or a swing to be read.
// Run from the source folder, where the tables are.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "fuzz_platform.h"
#include "game.h"
#include "replay/replay_file.h"
#include "replay/tables_digest.h"
#include "shell/replay_platform.h"
#include "stamped_replay.h"

namespace {

constexpr const char* kTables[] = {"dat/csv/norma.csv", "dat/csv/batter.csv", "dat/csv/pitcher.csv",
                                   "dat/csv/henkakyuu.csv"};

// The game's tables, read once: replays are played on them, as players' derbies are.
const std::map<std::string, std::string>& game_tables() {
    static const std::map<std::string, std::string> tables = [] {
        std::map<std::string, std::string> read;
        for (const char* path : kTables) {
            std::ifstream file(path, std::ios::binary);
            if (!file) {
                std::abort();
            }
            read[path] = std::string(std::istreambuf_iterator<char>(file), {});
        }
        return read;
    }();
    return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string bytes = stamped_replay(data, size);
    std::string error;
    std::optional<ReplayFile> replay = read_replay_file(bytes, error);
    if (!replay) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            std::abort();
        }
        return 0;
    }
    if (write_replay_file(*replay) != bytes) {
        std::abort();
    }
    FuzzPlatform platform;
    platform.files_in_memory = game_tables();
    auto game = std::make_unique<Game>();
    game->platform = &platform;
    replay->tables_digest = tables_digest(*game);
    ReplayPlatform replaying(platform, *replay);
    game->platform = &replaying;
    if (begin_replay(*game, *replay)) {
        std::abort();
    }
    while (play_replay_frame(*game, replaying)) {
    }
    return 0;
}
