#include <system_error>

#include "platform/game_folders.h"

// Linux names the running executable in /proc.
void gather_system_folder_clues(FolderClues& clues) {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        clues.executable_folder = executable.parent_path();
    }
}
