#pragma once

#include <regex>
#include <string>

// What the texts tests look for in a line a player reads.

// Kana, kanji, full-width forms and the ideographic space: what an English reader cannot read.
inline bool has_japanese(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        if (byte(0) < 0x80) {
            ++i;
            continue;
        }
        int length = byte(0) >= 0xF0 ? 4 : byte(0) >= 0xE0 ? 3 : 2;
        if (length == 3 && i + 2 < text.size()) {
            unsigned code = (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
            if ((code >= 0x3000 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF) ||
                (code >= 0xFF00 && code <= 0xFFEF)) {
                return true;
            }
        }
        i += static_cast<std::size_t>(length);
    }
    return false;
}

// English words run together, as an English reason pasted into a Japanese line reads ("cannot
// write replays"): two words of lower-case letters with a space between. Names, paths, options
// and numbers in a Japanese line never look so.
inline bool pastes_english(const std::string& text) {
    static const std::regex kTwoWords("[a-z]{2,} [a-z]{2,}");
    return std::regex_search(text, kTwoWords);
}

// Said to a player in `japanese`: the Japanese of the line is there and no English sentence.
inline bool reads_as_japanese(const std::string& text) {
    return has_japanese(text) && !pastes_english(text);
}
