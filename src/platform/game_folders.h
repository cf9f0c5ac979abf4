#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/language.h"

// Where the game's data and the player's progress live. The game names every file as it stands
// in the portable folder ("dat/...", "image/...", "save/save.dat"); the folders say where that
// folder's parts are on this machine.
struct GameFolders {
    std::filesystem::path data = ".";
    // Empty when there is nowhere to keep progress.
    std::filesystem::path save = "save";
    // Where finished derbies' replays are kept: in the save folder of a portable game, beside it
    // in the player's home or application data. Empty with nowhere to keep them.
    std::filesystem::path replays = "save/replays";
};

// What the choice depends on, gathered by the caller so that the choice itself is plain.
struct FolderClues {
    std::optional<std::filesystem::path> executable_folder;
    std::optional<std::filesystem::path> data_option;
    std::optional<std::filesystem::path> save_option;
    std::string xdg_data_home;  // empty when unset
    std::string home;           // empty when unset
    // Windows only: the player's roaming application data (%APPDATA%), where an installed copy
    // keeps progress. There the data is always beside the executable, and the installer leaves
    // no save/ folder beside it as the portable zip does.
    std::optional<std::filesystem::path> app_data;
    std::function<bool(const std::filesystem::path&)> is_folder;
};

// The data beside the executable: the build folder, or a copy of it anywhere. Installed, the data
// is in share/games/bangarotta/ of the executable's prefix and progress in the player's home.
// On Windows, a copy with no save/ beside it is installed and keeps progress in %APPDATA%.
// Folders given on the command line are the player's own choice and are taken as given.
GameFolders choose_game_folders(const FolderClues& clues);

// The clues of this process: its executable, the environment and the file system.
FolderClues gather_folder_clues(std::optional<std::filesystem::path> data_option,
                                std::optional<std::filesystem::path> save_option);
// The clues only the operating system knows: the executable's folder, and on Windows the
// player's application data. Written once for each system: posix/folder_clues_posix.cpp,
// windows/folder_clues_windows.cpp.
void gather_system_folder_clues(FolderClues& clues);

// Makes the save folder and those above it as needed; the reason when it cannot be made.
std::optional<std::string> make_save_folder(const GameFolders& folders, Language language);

// Progress files are the ones the game names under "save/".
inline constexpr std::string_view kSaveFolderName = "save/";
inline bool is_progress_file(std::string_view path) {
    return path.starts_with(kSaveFolderName);
}
