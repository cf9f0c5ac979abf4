/*
 * Looks up languages by name, fills values into texts and groups the digits of numbers.
 */
#include "platform/language.h"

#include <cstdlib>

std::optional<Language> language_named(std::string_view name) {
    if (name == "ja") {
        return Language::japanese;
    }
    if (name == "en") {
        return Language::english;
    }
    return std::nullopt;
}

namespace {

// Slots beyond the values stay as "%s", and values beyond the slots are dropped.
template <typename Values>
std::string fill_in_each(std::string_view text, const Values& values) {
    constexpr std::string_view kSlot = "%s";
    std::string out;
    auto value = values.begin();
    for (std::size_t at = 0;;) {
        std::size_t slot = text.find(kSlot, at);
        if (slot == text.npos || value == values.end()) {
            out += text.substr(at);
            return out;
        }
        out += text.substr(at, slot - at);
        out += *value++;
        // The search resumes after the slot in the source text, so a "%s" inside a value is not
        // filled in again.
        at = slot + kSlot.size();
    }
}

}  // namespace

std::string fill_in(std::string_view text, std::initializer_list<std::string_view> values) {
    return fill_in_each(text, values);
}

std::string fill_in(std::string_view text, std::span<const std::string> values) {
    return fill_in_each(text, values);
}

std::string grouped_number(long long value) {
    constexpr int kGroup = 3;
    std::string digits = std::to_string(std::llabs(value));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: 1234567 gets one before index 1
        // (six left) and index 4 (three left).
        if (i != 0 && (digits.size() - i) % kGroup == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}
