// Any bytes as the progress and key files: loading, a few frames of pads and keys, and a save
// must stay in bounds, and the saved file must always be whole.
#include <cstdlib>

#include "fuzz_platform.h"
#include "input/keys.h"
#include "progress/save_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::size_t split = std::min<std::size_t>(data[0], size - 1);
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    FuzzPlatform platform;
    platform.files_in_memory[kKeyConfigPath] = std::string(bytes, split);
    platform.files_in_memory[kSavePath] = std::string(bytes + split, size - 1 - split);
    platform.input().keys_down = {1, 46, 203, 255};
    platform.input().pad1 = 0xffff;
    auto game = std::make_unique<Game>();
    game->platform = &platform;
    load_saved_state(*game);
    for (int frame = 0; frame < 3; ++frame) {
        update_keys(*game);
        update_pad1(*game);
        update_pad2(*game);
        snapshot_controls(*game);
    }
    for (int ability = kPower; ability <= kSpeed; ++ability) {
        std::int32_t level = game->progress.level[ability];
        if (level < 0 || level > kMaxLevel) {
            std::abort();
        }
    }
    save_progress(*game);
    if (platform.files_in_memory[kSavePath].size() != sizeof(ProgressData)) {
        std::abort();
    }
    return 0;
}
