#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The player's keys to boards, in a file of their own in the save folder beside save.dat: one
// line a board, its address and the key it gave ("https://board.example.org 0123...cdef"). A key
// is the player: whoever holds it submits as the player and renames them, so it is kept for
// the board that made it alone (a key is never sent to another address), written readable by the
// player only, and never printed but where the player asks to see it. Copied to another machine's
// save folder, the file takes the player along.
inline constexpr std::string_view kBoardKeysFile = "board-keys.txt";

// The key kept for the board at `address` (board_address's form); nothing when none is, or the
// file cannot be read.
std::optional<std::string> kept_board_key(const std::filesystem::path& folder,
                                          const std::string& address);

// Keeps `key` for `address`, in place of the one kept for it before; the other boards' lines and
// the player's own notes stay as they were. Makes the folder when it is not there. Written whole
// or not at all, as save.dat is; false when it cannot be.
bool keep_board_key(const std::filesystem::path& folder, const std::string& address,
                    const std::string& key);
