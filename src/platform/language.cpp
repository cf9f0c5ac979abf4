/*
 * Picks the language from a name or from locale values, and fills the "%s" slots of a text.
 */
#include "platform/language.h"

std::optional<Language> language_named(std::string_view name) {
    if (name == "ja") {
        return Language::japanese;
    }
    if (name == "en") {
        return Language::english;
    }
    return std::nullopt;
}

Language language_from_locale(const char* lc_all, const char* lc_messages, const char* lang) {
    for (const char* value : {lc_all, lc_messages, lang}) {
        if (value == nullptr || *value == '\0') {
            continue;
        }
        return std::string_view(value).starts_with("en") ? Language::english : Language::japanese;
    }
    return Language::japanese;
}

std::string fill_in(std::string_view text, std::initializer_list<std::string_view> values) {
    constexpr std::string_view kSlot = "%s";
    std::string out;
    const std::string_view* value = values.begin();
    for (std::size_t at = 0;;) {
        std::size_t slot = text.find(kSlot, at);
        // Slots left when the values run out stay as they are, and spare values are dropped:
        // "%s-%s" with only "a" gives "a-%s".
        if (slot == text.npos || value == values.end()) {
            out += text.substr(at);
            return out;
        }
        out += text.substr(at, slot - at);
        out += *value++;
        // The search moves on in `text`, not in `out`, so a "%s" inside a value is never filled.
        at = slot + kSlot.size();
    }
}
