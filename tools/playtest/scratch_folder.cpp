/*
 * Builds a temporary runtime folder for a game and deletes it on destruction. The constructor
 * checks the source tables before it creates anything, then copies them and writes the starting
 * progress, so a finished object is ready for a game to boot from.
 */
#include "playtest/scratch_folder.h"

#include <fstream>
#include <random>
#include <string>

#include "playtest/batter.h"
#include "progress/save_files.h"

namespace {

std::filesystem::path fresh_path() {
    std::random_device entropy;
    return std::filesystem::temp_directory_path() /
           ("bangarotta-playtest-" + std::to_string(entropy()) + std::to_string(entropy()));
}

}  // namespace

ScratchFolder::ScratchFolder(const std::filesystem::path& game_dir,
                             const std::array<int, 3>& levels)
    : path_(fresh_path()) {
    std::filesystem::path tables = game_dir / "dat" / "csv";
    std::error_code error;
    if (!std::filesystem::is_directory(tables, error)) {
        throw PlaytestError(tables.string() +
                            " not found: build the game first, or name its folder with --game");
    }
    std::filesystem::create_directories(path_ / "dat" / "csv", error);
    std::filesystem::create_directories(path_ / "save", error);
    std::filesystem::copy(tables, path_ / "dat" / "csv",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing,
                          error);
    if (error) {
        // An object whose constructor throws gets no destructor call, so the half-built folder is
        // removed here by hand.
        std::filesystem::remove_all(path_, error);
        throw PlaytestError("cannot copy " + tables.string() + " to " + path_.string());
    }
    ProgressData progress;
    progress.unlocked[0] = 1;
    progress.level[kPower] = levels[0];
    progress.level[kContact] = levels[1];
    progress.level[kSpeed] = levels[2];
    std::ofstream save(path_ / kSavePath, std::ios::binary);
    save << encode_progress(progress);
    // Closing flushes the last bytes, so the test below also catches a write that fails late, as
    // on a full disk.
    save.close();
    if (!save) {
        std::filesystem::remove_all(path_, error);
        throw PlaytestError("cannot write " + (path_ / kSavePath).string());
    }
}

ScratchFolder::~ScratchFolder() {
    // The error_code form reports failure without throwing; an exception leaving a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
