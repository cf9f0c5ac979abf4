#pragma once

#include <optional>
#include <string_view>

// The language the player reads. Japanese is the game's own; English is there for whoever asks
// for it, by option, locale or the page's switch. Only texts depend on it, never play.
enum class Language { japanese, english };

// "ja" or "en", as the command line and the page name them.
std::optional<Language> language_named(std::string_view name);

// Without a choice of the player's, the locale decides as the C library would: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty. English only when it names English
// ("en", "en_GB.UTF-8"); anything else, C and POSIX included, leaves the game Japanese.
Language language_from_locale(const char* lc_all, const char* lc_messages, const char* lang);
