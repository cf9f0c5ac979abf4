#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The language the player reads. Japanese is the game's own; English is there for whoever asks
// for it, by option or the page's switch, or whose system speaks another language
// (language_choice.h). Only texts depend on it, never play.
enum class Language { japanese, english };

// "ja" or "en", as the command line and the page name them.
std::optional<Language> language_named(std::string_view name);

// The number as English writes it, its thousands grouped: 1234567 is "1,234,567".
std::string grouped_number(long long value);

// The text with each "%s" replaced by the next of `values`, in order.
std::string fill_in(std::string_view text, std::initializer_list<std::string_view> values);
std::string fill_in(std::string_view text, std::span<const std::string> values);

// One text in both languages, named by what it is for: the Japanese is the game's own, the
// English sits beside it.
template <typename Id>
struct Translated {
    Id id;
    const char* japanese;
    const char* english;
};

template <typename Id>
constexpr const char* in_language(const Translated<Id>& row, Language language) {
    return language == Language::english ? row.english : row.japanese;
}

// A table of texts is read by id alone, so row i must be the text whose id is i.
template <typename Id, std::size_t N>
constexpr bool rows_in_id_order(const std::array<Translated<Id>, N>& rows) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(rows[i].id) != i) {
            return false;
        }
    }
    return true;
}
