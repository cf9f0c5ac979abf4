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
