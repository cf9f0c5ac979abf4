#pragma once

#include <optional>
#include <string>
#include <string_view>

// A player is a random token of 128 bits, handed back once; the server keeps its SHA-256 only.

// 32 lowercase hexadecimal digits from the system's random source.
std::string new_player_token();
// The token's hash as stored; nothing for text that is no token (wrong length or digits).
std::optional<std::string> token_hash(std::string_view token);
// Compares two secrets in time that depends on their length only.
bool same_secret(std::string_view a, std::string_view b);
// SHA-256 of any bytes, as 32 raw bytes.
std::string sha256(std::string_view bytes);
