#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/board_address.h"
#include "platform/http_client.h"

// The board's API as the desktop game uses it (docs/board.md): the board's address and the
// requests; board_answers.h reads what comes back.

HttpRequest submit_request(const std::string& address, std::string_view replay,
                           const std::optional<std::string>& key,
                           const std::optional<std::string>& name);
// `board`: "daily/2027-01-03", "opponent/8".
HttpRequest board_request(const std::string& address, std::string_view board, int limit,
                          std::optional<std::int64_t> around_player);
HttpRequest player_request(const std::string& address, const std::string& key);
HttpRequest rename_request(const std::string& address, const std::string& key,
                           std::string_view name);
