/*
 * Settles where data, progress and replays live in two steps: gathering reads the system, the
 * environment and the options into clues, and choosing turns the clues into paths. Choosing
 * touches the disk only through the is_folder clue and makes nothing. An empty save path stands
 * for having no place to keep progress, and make_save_folder turns it into a message for the
 * player.
 */
#include "platform/game_folders.h"

#include <cstdlib>
#include <system_error>

#include "platform/platform_texts.h"

namespace {

namespace fs = std::filesystem;

// From an installed executable to its data, as the build installs them (GAME_DATA_FROM_BIN).
constexpr const char* kInstalledData = GAME_DATA_FROM_BIN;
constexpr const char* kPortableMarker = "dat";
constexpr const char* kHomeDataFolder = ".local/share";
constexpr const char* kGameFolder = "bangarotta";
constexpr const char* kSaveFolder = "save";
constexpr const char* kReplayFolder = "replays";

// getenv answers null for an unset name, which a std::string must not be built from; unset and
// empty become the same.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The XDG base directory rules ignore a relative XDG_DATA_HOME.
fs::path home_save_folder(const FolderClues& clues) {
    fs::path base;
    if (!clues.xdg_data_home.empty() && fs::path(clues.xdg_data_home).is_absolute()) {
        base = clues.xdg_data_home;
    } else if (!clues.home.empty()) {
        base = fs::path(clues.home) / kHomeDataFolder;
    } else {
        return {};
    }
    return base / kGameFolder / kSaveFolder;
}

}  // namespace

// Without an executable folder the defaults of GameFolders stand. With one, is_folder is called
// and so must be set.
GameFolders choose_game_folders(const FolderClues& clues) {
    GameFolders folders;
    bool installed = false;
    if (clues.executable_folder && clues.app_data) {
        const fs::path& beside = *clues.executable_folder;
        installed = !clues.is_folder(beside / kSaveFolder);
        folders.data = beside;
        folders.save = beside / kSaveFolder;
        // An empty application data path must not be joined, or progress would land in a relative
        // bangarotta/save under the working directory.
        if (installed) {
            folders.save =
                clues.app_data->empty() ? fs::path() : *clues.app_data / kGameFolder / kSaveFolder;
        }
    } else if (clues.executable_folder) {
        const fs::path& beside = *clues.executable_folder;
        fs::path installed_data = (beside / kInstalledData).lexically_normal();
        // The marker beside the executable wins over installed data, and with neither present the
        // folder beside it is used.
        installed = !clues.is_folder(beside / kPortableMarker) && clues.is_folder(installed_data);
        folders.data = installed ? installed_data : beside;
        folders.save = installed ? home_save_folder(clues) : beside / kSaveFolder;
    }
    if (clues.data_option) {
        folders.data = *clues.data_option;
    }
    if (clues.save_option) {
        folders.save = *clues.save_option;
        // Keeps replays inside a save folder the player gave: /tmp/s yields /tmp/s/replays, not
        // /tmp/replays.
        installed = false;
    }
    // Installed, replays sit beside the save folder in the game's own folder; otherwise inside it.
    folders.replays = folders.save.empty() ? fs::path()
                      : installed          ? folders.save.parent_path() / kReplayFolder
                                           : folders.save / kReplayFolder;
    return folders;
}

FolderClues gather_folder_clues(std::optional<fs::path> data_option,
                                std::optional<fs::path> save_option) {
    FolderClues clues;
    gather_system_folder_clues(clues);
    clues.data_option = std::move(data_option);
    clues.save_option = std::move(save_option);
    clues.xdg_data_home = environment("XDG_DATA_HOME");
    clues.home = environment("HOME");
    // The error_code form answers false for a path that cannot be examined, where the other form
    // would throw.
    clues.is_folder = [](const fs::path& path) {
        std::error_code ignored;
        return fs::is_directory(path, ignored);
    };
    return clues;
}

std::optional<std::string> make_save_folder(const GameFolders& folders, Language language) {
    if (folders.save.empty()) {
        return platform_text(language, PlatformText::no_home);
    }
    std::error_code error;
    fs::create_directories(folders.save, error);
    // The error is tested, not the return value, which is also false when the folder already
    // exists.
    if (error) {
        return platform_text(language, PlatformText::save_folder_unmade,
                             {path_text(folders.save), error.message()});
    }
    return std::nullopt;
}
