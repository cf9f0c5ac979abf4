/*
 * Builds the requests to a board without sending them: each function fills in an HttpRequest that
 * the caller passes on. URLs are the board's address, the API prefix and a path, and a player is
 * identified by a key in the Authorization header. Nothing here checks the address, key or limit
 * it is given.
 */
#include "platform/board/board_api.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Starts with a slash, so the address in front of it should end without one.
constexpr std::string_view kApi = "/api/v1/";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Every byte but the unreserved ones as %XX, as a query's value takes it.
std::string url_encoded(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Unsigned, because a plain char may be negative from 0x80 up and would give a negative
        // index into kHex. The two bytes of "é", C3 A9, become %C3%A9.
        auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

std::string api_url(const std::string& address, std::string_view path) {
    return address + std::string(kApi) + std::string(path);
}

std::string authorization(const std::string& key) {
    return "Authorization: Bearer " + key;
}

}  // namespace

// A key wins over a name: the name goes into the query only when there is no key, where it names
// the player about to be made.
HttpRequest submit_request(const std::string& address, std::string_view replay,
                           const std::optional<std::string>& key,
                           const std::optional<std::string>& name) {
    HttpRequest request;
    request.method = "POST";
    request.url = api_url(address, "derbies");
    if (key) {
        request.headers.push_back(authorization(*key));
    } else if (name) {
        request.url += "?name=" + url_encoded(*name);
    }
    request.headers.push_back("Content-Type: application/octet-stream");
    // Copied by length, so zero bytes in the replay survive.
    request.body = std::string(replay);
    return request;
}

HttpRequest board_request(const std::string& address, std::string_view board, int limit,
                          std::optional<std::int64_t> around_player) {
    HttpRequest request;
    // The board goes into the path unencoded because its slash separates path segments;
    // url_encoded would turn "opponent/8" into "opponent%2F8". With a limit of 1 and player 42 the
    // query is "?limit=1&around=42".
    request.url =
        api_url(address, "boards/" + std::string(board)) + "?limit=" + std::to_string(limit);
    if (around_player) {
        request.url += "&around=" + std::to_string(*around_player);
    }
    return request;
}

HttpRequest player_request(const std::string& address, const std::string& key) {
    HttpRequest request;
    request.url = api_url(address, "players/me");
    request.headers.push_back(authorization(key));
    return request;
}

HttpRequest rename_request(const std::string& address, const std::string& key,
                           std::string_view name) {
    HttpRequest request;
    request.method = "PUT";
    request.url = api_url(address, "players/me/name");
    request.headers.push_back(authorization(key));
    request.headers.push_back("Content-Type: application/json");
    // A name that is not UTF-8 goes with its bad bytes replaced: the board says what it makes of
    // it.
    request.body =
        json{{"name", std::string(name)}}.dump(-1, ' ', false, json::error_handler_t::replace);
    return request;
}
