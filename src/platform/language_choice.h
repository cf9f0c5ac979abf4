#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/language.h"

// Which language a player reads when they have not said (--lang, the page's switch): Japanese
// where the system's language for them is Japanese, or where it names none (C, POSIX or nothing
// at all: the game's own language); English for every other language, since a German or a
// French player reads English far more often than Japanese.
struct LanguageClues {
    // The environment as the C library and gettext read it; empty when unset. LANGUAGE is a list
    // of languages in the order the player prefers them, "fr:ja:en".
    std::string language_list{};
    std::string lc_all{};
    std::string lc_messages{};
    std::string lang{};
    // Windows: the user's interface language (a LANGID). Windows sets none of the variables
    // above, so there it alone decides.
    std::optional<std::uint16_t> windows_ui_language{};
};

// LANGUAGE first where it is set: its first entry that is Japanese, English, C or POSIX decides,
// and a list naming none of them is English. Then the first of LC_ALL, LC_MESSAGES and LANG that
// is set decides, as the C library takes them.
Language choose_language(const LanguageClues& clues);

// What one locale or language name says: Japanese ("ja", "ja_JP.UTF-8"), none (C, POSIX,
// "C.UTF-8": the game's own, Japanese) or another language (English).
enum class LocaleLanguage { japanese, none, other };
LocaleLanguage locale_language(std::string_view name);

// The clues of this process: its environment, or on Windows the user's interface language
// (language_clues_posix.cpp, language_clues_windows.cpp).
LanguageClues gather_language_clues();
