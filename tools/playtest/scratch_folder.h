#pragma once

#include <array>
#include <filesystem>

// A runtime folder of the playtest's own: the tables copied from the game's runtime folder, and
// a save folder whose progress file holds the starting ability levels, written before the game
// starts as a player's saved state would be. The player's own save is never touched. Removed
// with the value.
class ScratchFolder {
  public:
    // Throws PlaytestError when the game folder has no tables or the copy fails.
    ScratchFolder(const std::filesystem::path& game_dir, const std::array<int, 3>& levels);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};
