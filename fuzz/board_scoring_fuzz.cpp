// Any bytes as a derby sent to a board. The first byte's lowest bit stamps the checksum afresh,
// as in the replay reader's fuzzer, so that changes reach past it. Whatever the bytes, the
// scoring answers without reading or writing out of bounds: a refusal with a code and a reason,
// or an accepted derby whose figures are those of a run that played every frame of the file.
// Run from the source folder, where the tables are.
#include <cstdlib>
#include <vector>

#include "replay/replay_file.h"
#include "scoring/board_scoring.h"
#include "stamped_replay.h"

namespace {

// The game's tables, booted once as the board server boots them.
const std::vector<ScoringTables>& held_tables() {
    static const std::vector<ScoringTables> tables = [] {
        std::string error;
        std::optional<ScoringTables> loaded = load_scoring_tables(".", error);
        if (!loaded) {
            std::abort();
        }
        return std::vector<ScoringTables>{*loaded};
    }();
    return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string bytes = stamped_replay(data, size);
    ScoringVerdict verdict = score_board_derby(bytes, held_tables());
    if (verdict.refusal) {
        if (refusal_code(*verdict.refusal).empty() || verdict.detail.empty() ||
            *refusal_reason(*verdict.refusal, Language::english) == '\0') {
            std::abort();
        }
        return 0;
    }
    std::string error;
    std::optional<ReplayFile> replay = read_replay_file(bytes, error);
    if (!replay || !verdict.run || !verdict.board || verdict.run->frames != replay->frames ||
        verdict.run->score != replay->score) {
        std::abort();
    }
    return 0;
}
