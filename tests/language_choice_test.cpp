/*
 * Checks how the game's language, Japanese or English, is chosen from what the system says about
 * the player. A table of clues goes through choose_language, and a second test covers
 * locale_language, which sorts a single locale name into Japanese, other or none. In the table a
 * Windows interface language decides first, then LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that
 * order. A clue naming no language leads to Japanese, and one naming another language leads to
 * English.
 */
#include "platform/language_choice.h"

#include <gtest/gtest.h>

namespace {

// In a Windows language identifier the low ten bits give the language and the upper six the
// region: 0x0409 and 0x0809 share language 0x09 and differ only in region.
constexpr std::uint16_t kJapanese = 0x0411;       // ja-JP
constexpr std::uint16_t kEnglishUs = 0x0409;      // en-US
constexpr std::uint16_t kEnglishUk = 0x0809;      // en-GB
constexpr std::uint16_t kGerman = 0x0407;         // de-DE
constexpr std::uint16_t kChineseTaiwan = 0x0404;  // zh-TW
constexpr std::uint16_t kKorean = 0x0412;         // ko-KR

struct ChoiceCase {
    // Printed when the case fails, as the loop has no other way to tell which row it was.
    const char* what;
    // Rows name only the clues they set and leave the rest at their defaults. Designated
    // initialisers must follow the order in which the members are declared, so LANGUAGE comes
    // before LC_ALL and LANG in each row.
    LanguageClues clues;
    Language language;
};

// Each variable alone, then together, then Windows' interface language, which alone decides
// there.
TEST(LanguageChoice, TheSystemsLanguageForThePlayerDecides) {
    constexpr Language ja = Language::japanese;
    constexpr Language en = Language::english;
    // The first variable that is set settles the matter, even when it names no language: LC_ALL=C
    // over LANG=en_US gives Japanese. Within LANGUAGE, entries for other languages are passed
    // over, so "fr:ja:en" gives Japanese, but "de:fr" gives English without falling back to a
    // Japanese LANG.
    const ChoiceCase cases[] = {
        {"nothing set: the game's own", {}, ja},
        {"LANG=C", {.lang = "C"}, ja},
        {"LANG=POSIX", {.lang = "POSIX"}, ja},
        {"LANG=C.UTF-8", {.lang = "C.UTF-8"}, ja},
        {"LANG=ja_JP.UTF-8", {.lang = "ja_JP.UTF-8"}, ja},
        {"LANG=ja", {.lang = "ja"}, ja},
        {"LANG=ja_JP.eucJP", {.lang = "ja_JP.eucJP"}, ja},
        {"LANG=en_US.UTF-8", {.lang = "en_US.UTF-8"}, en},
        {"LANG=en", {.lang = "en"}, en},
        {"LANG=de_DE.UTF-8: any other language is English", {.lang = "de_DE.UTF-8"}, en},
        {"LANG=fr_FR@euro", {.lang = "fr_FR@euro"}, en},
        {"LANG=jv_ID (not Japanese for its j)", {.lang = "jv_ID.UTF-8"}, en},
        {"LC_MESSAGES alone", {.lc_messages = "ja_JP.UTF-8"}, ja},
        {"LC_MESSAGES=en alone", {.lc_messages = "en_GB.UTF-8"}, en},
        {"LC_ALL alone", {.lc_all = "de_AT.UTF-8"}, en},
        {"LC_ALL=C alone", {.lc_all = "C"}, ja},
        {"LANGUAGE alone", {.language_list = "en_GB:en"}, en},
        {"LANGUAGE=ja alone", {.language_list = "ja"}, ja},
        {"LANGUAGE=fr alone", {.language_list = "fr"}, en},
        {"LC_MESSAGES over LANG", {.lc_messages = "en_US.UTF-8", .lang = "ja_JP.UTF-8"}, en},
        {"LC_MESSAGES=ja over LANG=en", {.lc_messages = "ja_JP.UTF-8", .lang = "en_US.UTF-8"}, ja},
        {"LC_ALL over both",
         {.lc_all = "en_US.UTF-8", .lc_messages = "ja_JP.UTF-8", .lang = "ja_JP.UTF-8"},
         en},
        {"LC_ALL=C over LANG=en", {.lc_all = "C", .lang = "en_US.UTF-8"}, ja},
        {"LC_ALL=C over LANG=de", {.lc_all = "C", .lang = "de_DE.UTF-8"}, ja},
        {"LANGUAGE over LANG", {.language_list = "en", .lang = "ja_JP.UTF-8"}, en},
        {"LANGUAGE=ja over LC_ALL=en", {.language_list = "ja", .lc_all = "en_US.UTF-8"}, ja},
        {"LANGUAGE over a C locale", {.language_list = "en_US:en", .lang = "C.UTF-8"}, en},
        {"LANGUAGE: the first of the game's languages in the list",
         {.language_list = "fr:ja:en", .lang = "fr_FR.UTF-8"},
         ja},
        {"LANGUAGE: English before Japanese", {.language_list = "de:en:ja"}, en},
        {"LANGUAGE naming neither: English", {.language_list = "de:fr", .lang = "ja_JP.UTF-8"}, en},
        {"LANGUAGE with empty entries", {.language_list = "::ja_JP:"}, ja},
        {"LANGUAGE=C: the game's own", {.language_list = "C", .lang = "en_US.UTF-8"}, ja},
        {"empty variables are unset",
         {.language_list = "", .lc_all = "", .lc_messages = "", .lang = "en_GB.UTF-8"},
         en},
        {"Windows in Japanese", {.windows_ui_language = kJapanese}, ja},
        {"Windows in American English", {.windows_ui_language = kEnglishUs}, en},
        {"Windows in British English", {.windows_ui_language = kEnglishUk}, en},
        {"Windows in German", {.windows_ui_language = kGerman}, en},
        {"Windows in Chinese (Taiwan), written with kanji too",
         {.windows_ui_language = kChineseTaiwan},
         en},
        {"Windows in Korean", {.windows_ui_language = kKorean}, en},
        {"Windows decides over variables its console may hold",
         {.lang = "en_US.UTF-8", .windows_ui_language = kJapanese},
         ja},
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(choose_language(c.clues), c.language) << c.what;
    }
}

// The language part is compared whole, up to a separator such as "_" or "-", so "jaa" counts as
// another language although it begins with "ja".
TEST(LanguageChoice, ALocaleNameSaysItsLanguage) {
    EXPECT_EQ(locale_language("ja_JP.UTF-8"), LocaleLanguage::japanese);
    EXPECT_EQ(locale_language("ja-JP"), LocaleLanguage::japanese);
    EXPECT_EQ(locale_language("C.utf8"), LocaleLanguage::none);
    EXPECT_EQ(locale_language("POSIX"), LocaleLanguage::none);
    EXPECT_EQ(locale_language(""), LocaleLanguage::none);
    EXPECT_EQ(locale_language("jaa"), LocaleLanguage::other);
    EXPECT_EQ(locale_language("en_US.UTF-8"), LocaleLanguage::other);
}

}  // namespace
