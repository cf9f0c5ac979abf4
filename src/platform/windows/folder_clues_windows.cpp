#include "platform/game_folders.h"
#include "platform/windows/known_folders.h"

void gather_system_folder_clues(FolderClues& clues) {
    clues.executable_folder = windows_executable_folder();
    // Unknown, it stays empty: an installed copy then says it has nowhere to keep progress.
    clues.app_data = windows_app_data_folder().value_or(std::filesystem::path());
}
