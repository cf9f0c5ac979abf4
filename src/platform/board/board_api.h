#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http_client.h"

// The board's API as the desktop game uses it (docs/board.md): the board's address and the
// requests; board_answers.h reads what comes back.

// The address as the player gives it, "https://board.example.org" or
// "http://127.0.0.1:8080/games/": http or https, a host, maybe a port and a path the API stands
// under. Answers it without its trailing slashes; nothing for anything else (another scheme, a
// user or a password, a query, a fragment, spaces or control characters).
std::optional<std::string> board_address(std::string_view url);

// A player's key as boards make them: 32 hexadecimal digits.
bool is_board_key(std::string_view key);

HttpRequest submit_request(const std::string& address, std::string_view replay,
                           const std::optional<std::string>& key,
                           const std::optional<std::string>& name);
// `board`: "daily/2027-01-03", "opponent/8".
HttpRequest board_request(const std::string& address, std::string_view board, int limit,
                          std::optional<std::int64_t> around_player);
HttpRequest player_request(const std::string& address, const std::string& key);
HttpRequest rename_request(const std::string& address, const std::string& key,
                           std::string_view name);
