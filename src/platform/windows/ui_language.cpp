/*
 * Hands on the user's Windows display language unchanged, as a 16-bit identifier.
 */
#include "platform/windows/ui_language.h"

#include <windows.h>

std::uint16_t windows_ui_language() {
    return GetUserDefaultUILanguage();
}
