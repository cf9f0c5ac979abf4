/*
 * Makes player tokens and turns them into the hashes to store. new_player_token() writes random
 * bytes as hexadecimal, and token_hash() decodes that text back to bytes before hashing.
 */
#include "player_tokens.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace {

constexpr std::size_t kTokenBytes = 16;
constexpr std::string_view kHexDigits = "0123456789abcdef";

// Gives -1 for anything but a hexadecimal digit; token_hash() relies on that to refuse the text.
int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string new_player_token() {
    std::array<unsigned char, kTokenBytes> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the system's random source gave nothing");
    }
    std::string token;
    for (unsigned char byte : bytes) {
        // High half first: the byte 0xa7 becomes "a7", the order token_hash() reads back.
        token += kHexDigits[byte >> 4];
        token += kHexDigits[byte & 0xf];
    }
    return token;
}

std::optional<std::string> token_hash(std::string_view token) {
    if (token.size() != kTokenBytes * 2) {
        return std::nullopt;
    }
    std::array<unsigned char, kTokenBytes> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int high = hex_value(token[2 * i]);
        int low = hex_value(token[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[i] = static_cast<unsigned char>(high << 4 | low);
    }
    // The decoded bytes are hashed, not the text, so a token typed in capitals has the same hash.
    return sha256(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool same_secret(std::string_view a, std::string_view b) {
    // The sizes must match first, because CRYPTO_memcmp reads a.size() bytes from both sides.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string sha256(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}
