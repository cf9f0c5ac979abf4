#pragma once

#include <optional>
#include <string>
#include <string_view>

// A board as the player names it, and the key a board gives a player: checked where the command
// line is read and where keys are kept, by every build of the game.

// The address as the player gives it, "https://board.example.org" or
// "http://127.0.0.1:8080/games/": http or https, a host, maybe a port and a path the API stands
// under. Answers it without its trailing slashes; nothing for anything else (another scheme, a
// user or a password, a query, a fragment, spaces or control characters).
std::optional<std::string> board_address(std::string_view url);

// A player's key as boards make them: 32 hexadecimal digits.
bool is_board_key(std::string_view key);
