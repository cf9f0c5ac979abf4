/*
 * Turns a submitted name into the form to show and the key that decides whether two names are the
 * same. The text is checked as UTF-8, composed to NFC, trimmed, checked character by character and
 * measured, and only then folded into the key. The first failing step sets the problem and returns
 * with name and key still empty.
 */
#include "player_names.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace {

bool is_space(UChar32 c) {
    return c == U' ' || c == U'\u3000';
}

bool allowed(UChar32 c) {
    if (is_space(c)) {
        return true;
    }
    // The full-width -_. too: their width is folded like a letter's.
    for (UChar32 mark : {U'-', U'_', U'.', U'\uff0d', U'\uff3f', U'\uff0e'}) {
        if (c == mark) {
            return true;
        }
    }
    int32_t category = u_charType(c);
    switch (category) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
        case U_DECIMAL_DIGIT_NUMBER:
        // Marks that stay after composition, as some scripts write letters with them.
        case U_NON_SPACING_MARK:
        case U_COMBINING_SPACING_MARK:
            return true;
        default:
            return false;
    }
}

// U8_NEXT moves `at` past one code point and gives a negative value for a malformed sequence.
bool valid_utf8(std::string_view text) {
    std::int32_t at = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto length = static_cast<std::int32_t>(text.size());
    while (at < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

CheckedName check_player_name(std::string_view utf8) {
    CheckedName checked;
    // This has to come before the conversion: fromUTF8 replaces malformed bytes with U+FFFD, which
    // would then be reported as a bad character rather than as no text.
    if (!valid_utf8(utf8)) {
        checked.problem = NameProblem::not_text;
        return checked;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::Normalizer2* folded = icu::Normalizer2::getNFKCCasefoldInstance(status);
    // ICU calls do nothing once status holds a failure, so one test covers both lookups.
    if (U_FAILURE(status)) {
        checked.problem = NameProblem::not_text;
        return checked;
    }
    icu::UnicodeString name =
        nfc->normalize(icu::UnicodeString::fromUTF8(
                           icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size()))),
                       status);
    if (U_FAILURE(status)) {
        checked.problem = NameProblem::not_text;
        return checked;
    }
    std::int32_t start = 0;
    std::int32_t end = name.length();
    while (start < end && is_space(name.char32At(start))) {
        start = name.moveIndex32(start, 1);
    }
    // `end` is exclusive, so the character looked at is the one before it. moveIndex32 steps by
    // code point and never lands inside a surrogate pair.
    while (end > start && is_space(name.char32At(name.moveIndex32(end, -1)))) {
        end = name.moveIndex32(end, -1);
    }
    name = icu::UnicodeString(name, start, end - start);
    // Counts code points, not UTF-16 units: a letter outside the basic plane takes two units but
    // counts once.
    std::int32_t characters = name.countChar32();
    if (characters == 0) {
        checked.problem = NameProblem::empty;
        return checked;
    }
    // Runs before the length check, so a name of 20 characters containing "!" is refused for the
    // character, not the length.
    for (std::int32_t i = 0; i < name.length(); i = name.moveIndex32(i, 1)) {
        if (!allowed(name.char32At(i))) {
            checked.problem = NameProblem::character;
            return checked;
        }
    }
    if (characters > kMaxNameCharacters) {
        checked.problem = NameProblem::too_long;
        return checked;
    }
    // Folding also turns the ideographic space into a plain one, so names differing only in that
    // share a key.
    icu::UnicodeString key = folded->normalize(name, status);
    if (U_FAILURE(status)) {
        checked.problem = NameProblem::not_text;
        return checked;
    }
    name.toUTF8String(checked.name);
    key.toUTF8String(checked.key);
    return checked;
}
