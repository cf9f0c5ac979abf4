#pragma once

#include <string>
#include <string_view>

// A player's name: 1 to 16 characters, letters (any script), digits, spaces and -_. only, kept
// in NFC; two names that differ only in case or width (Ａｂｃ, abc, ABC) are one name.

enum class NameProblem { none, empty, too_long, not_text, character };

struct CheckedName {
    NameProblem problem = NameProblem::none;
    std::string name;  // NFC, spaces at either end taken off
    std::string key;   // the name with case and width folded: what must be unique
};

inline constexpr int kMaxNameCharacters = 16;

CheckedName check_player_name(std::string_view utf8);
