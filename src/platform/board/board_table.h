#pragma once

#include <string>
#include <string_view>

#include "platform/board/board_client.h"
#include "platform/language.h"

// A board as a table in the terminal, in the player's language: a heading with the board's
// levels, the top with each entry's rank, name, score, home runs and day, and the player's own
// place set apart under it when lower (marked in place when in the top).
std::string board_table(const BoardListing& listing, Language language);

// The columns a text takes in a terminal: two for the wide characters of East Asian scripts
// (kana, kanji, hangul, full-width forms), one for the rest.
std::size_t terminal_width(std::string_view text);
