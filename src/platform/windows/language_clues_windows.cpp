#include <windows.h>

#include "platform/language_choice.h"

// The language the signed-in user reads Windows in, as the Settings app's Windows display
// language sets it. Windows sets none of the C library's variables.
LanguageClues gather_language_clues() {
    LanguageClues clues;
    clues.windows_ui_language = GetUserDefaultUILanguage();
    return clues;
}
