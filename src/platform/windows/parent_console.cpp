/*
 * Points stdout and stderr at the console of the process that started this one, leaving alone a
 * stream that already leads to a file, pipe or console.
 */
#include "platform/windows/parent_console.h"

#include <windows.h>

#include <cstdio>

namespace {

bool is_connected(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void attach_parent_console() {
    // Both streams are checked before the attach, so the answers describe them as the process was
    // started.
    bool out = is_connected(STD_OUTPUT_HANDLE);
    bool err = is_connected(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    // The game's texts are UTF-8.
    SetConsoleOutputCP(CP_UTF8);
    if (!out) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!err) {
        std::freopen("CONOUT$", "w", stderr);
    }
}
