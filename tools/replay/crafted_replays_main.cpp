// Writes the crafted starts as replay files, one a case, for the page's tests to open as links
// and for the replay fuzzer's seeds: OUT/refused/NAME.replay and OUT/played/NAME.replay.
//
// usage: crafted_replays --game DIR --out DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "replay/crafted_starts.h"

namespace {

constexpr const char* kUsage = "usage: crafted_replays --game DIR --out DIR\n";

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    file.close();
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path game_dir;
    std::filesystem::path out;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--game") {
            game_dir = argv[i + 1];
        } else if (flag == "--out") {
            out = argv[i + 1];
        }
    }
    if (game_dir.empty() || out.empty() || argc != 5) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    for (const CraftedStart& c : crafted_starts()) {
        std::optional<ReplayFile> recorded = record_derby_against(c.opponent, game_dir);
        if (!recorded) {
            std::fprintf(stderr, "crafted_replays: no derby kept against opponent %d\n",
                         c.opponent);
            return 1;
        }
        std::filesystem::path folder = out / (c.refused ? "refused" : "played");
        std::filesystem::create_directories(folder);
        std::filesystem::path file = folder / (std::string(c.name) + ".replay");
        if (!write_file(file, write_replay_file(crafted(*recorded, c)))) {
            std::fprintf(stderr, "crafted_replays: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
