#include "platform/windows/known_folders.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <string>

namespace {

// Long paths can run past MAX_PATH; the module's name is asked again with room to spare.
constexpr DWORD kFirstPathChars = MAX_PATH;
constexpr DWORD kLongestPathChars = 32768;

}  // namespace

std::optional<std::filesystem::path> windows_executable_folder() {
    for (DWORD room = kFirstPathChars; room <= kLongestPathChars; room *= 2) {
        std::wstring name(room, L'\0');
        DWORD length = GetModuleFileNameW(nullptr, name.data(), room);
        if (length == 0) {
            return std::nullopt;
        }
        if (length < room) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> windows_app_data_folder() {
    PWSTR folder = nullptr;
    std::optional<std::filesystem::path> found;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK) {
        found = std::filesystem::path(folder);
    }
    CoTaskMemFree(folder);
    return found;
}
