#include <cstdlib>

#include "platform/language_choice.h"

// The C library's and gettext's variables, as the player's session sets them.
LanguageClues gather_language_clues() {
    auto environment = [](const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr ? std::string() : std::string(value);
    };
    LanguageClues clues;
    clues.language_list = environment("LANGUAGE");
    clues.lc_all = environment("LC_ALL");
    clues.lc_messages = environment("LC_MESSAGES");
    clues.lang = environment("LANG");
    return clues;
}
