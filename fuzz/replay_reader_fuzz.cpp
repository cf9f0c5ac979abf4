// Any bytes as a player's replay file. The first byte picks whether the checksum is stamped
// afresh (odd) so that changes reach past it. A file the reader takes must write back to the
// same bytes, and must play to its end on the game without reading or writing out of bounds.
#include <cstdlib>
#include <memory>

#include "fuzz_platform.h"
#include "game.h"
#include "replay/replay_file.h"
#include "replay/replay_platform.h"
#include "replay/tables_digest.h"

namespace {

// Enough to reach a derby's first pitches; the frames after add nothing the start decides.
constexpr int kMostFramesPlayed = 600;
constexpr std::size_t kChecksumBytes = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) != 0 && bytes.size() >= kChecksumBytes) {
        bytes.resize(bytes.size() - kChecksumBytes);
        std::uint32_t sum = replay_checksum(bytes);
        for (std::size_t i = 0; i < kChecksumBytes; ++i) {
            bytes.push_back(static_cast<char>(sum >> (8 * i)));
        }
    }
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
    auto game = std::make_unique<Game>();
    game->platform = &platform;
    replay->tables_digest = tables_digest(*game);
    ReplayPlatform replaying(platform, *replay);
    game->platform = &replaying;
    if (begin_replay(*game, *replay)) {
        std::abort();
    }
    for (int frame = 0; frame < kMostFramesPlayed && play_replay_frame(*game, replaying); ++frame) {
    }
    return 0;
}
