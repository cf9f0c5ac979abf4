/*
 * Settles the language from clues alone, by the first source that is set: the Windows interface
 * language, then the language list, then the locale variables.
 */
#include "platform/language_choice.h"

namespace {

// A LANGID's primary language is its low ten bits.
constexpr std::uint16_t kPrimaryLanguageMask = 0x3FF;
constexpr std::uint16_t kJapaneseLanguageId = 0x11;

// The language part of a name, before its territory, code set or modifier: "ja_JP.UTF-8@x" is
// "ja", "C.UTF-8" is "C".
std::string_view language_part(std::string_view name) {
    // With no separator find_first_of gives npos, and substr then keeps the whole name.
    return name.substr(0, name.find_first_of("_-.@"));
}

Language from(LocaleLanguage said) {
    return said == LocaleLanguage::other ? Language::english : Language::japanese;
}

}  // namespace

LocaleLanguage locale_language(std::string_view name) {
    std::string_view language = language_part(name);
    if (language == "ja") {
        return LocaleLanguage::japanese;
    }
    if (language.empty() || language == "C" || language == "POSIX") {
        return LocaleLanguage::none;
    }
    return LocaleLanguage::other;
}

Language choose_language(const LanguageClues& clues) {
    if (clues.windows_ui_language) {
        // The mask drops the sublanguage: 0x0411 becomes 0x11, Japanese, while 0x0409 becomes 0x09
        // and gives English.
        return (*clues.windows_ui_language & kPrimaryLanguageMask) == kJapaneseLanguageId
                   ? Language::japanese
                   : Language::english;
    }
    if (!clues.language_list.empty()) {
        std::string_view list = clues.language_list;
        while (!list.empty()) {
            std::size_t colon = list.find(':');
            std::string_view entry = list.substr(0, colon);
            // npos + 1 wraps to 0, which would start the last entry over for ever, so the end is
            // handled apart.
            list = colon == list.npos ? std::string_view() : list.substr(colon + 1);
            // An empty entry would count as none, hence Japanese, so ":en" must skip it.
            if (entry.empty()) {
                continue;
            }
            std::string_view language = language_part(entry);
            // Tested by itself because locale_language files English under other, which here means
            // trying the next entry.
            if (language == "en") {
                return Language::english;
            }
            if (locale_language(entry) != LocaleLanguage::other) {
                return Language::japanese;
            }
        }
        return Language::english;
    }
    for (const std::string* value : {&clues.lc_all, &clues.lc_messages, &clues.lang}) {
        // The first one set decides even when it names no language: LC_ALL=C over LANG=de_DE gives
        // Japanese.
        if (!value->empty()) {
            return from(locale_language(*value));
        }
    }
    return Language::japanese;
}
