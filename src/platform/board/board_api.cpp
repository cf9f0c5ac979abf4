#include "platform/board/board_api.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

constexpr std::string_view kApi = "/api/v1/";
constexpr std::size_t kBoardKeyDigits = 32;
constexpr int kLargestPort = 65535;

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_host_character(char c) {
    return (c >= 'a' && c <= 'z') || is_digit(c) || c == '-' || c == '.';
}

// What may stand in the path under which a board's API is served, percent escapes included.
bool is_path_character(char c) {
    constexpr std::string_view kMarks = "-._~/%!$&'()*+,;=:@";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) ||
           kMarks.find(c) != std::string_view::npos;
}

// "host", "host:port", "[v6]:port", lower-cased; nothing for anything else.
std::optional<std::string> authority_of(std::string_view text) {
    std::string host;
    std::string_view port;
    if (text.starts_with('[')) {
        std::size_t close = text.find(']');
        if (close == std::string_view::npos || close == 1) {
            return std::nullopt;
        }
        for (char c : text.substr(1, close - 1)) {
            c = lower(c);
            if (!((c >= 'a' && c <= 'f') || is_digit(c) || c == ':' || c == '.')) {
                return std::nullopt;
            }
            host += c;
        }
        host = "[" + host + "]";
        std::string_view rest = text.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) {
            return std::nullopt;
        }
        port = rest.empty() ? rest : rest.substr(1);
        if (rest == ":") {
            return std::nullopt;
        }
    } else {
        std::size_t colon = text.find(':');
        std::string_view name = text.substr(0, colon);
        if (name.empty()) {
            return std::nullopt;
        }
        for (char c : name) {
            c = lower(c);
            if (!is_host_character(c)) {
                return std::nullopt;
            }
            host += c;
        }
        if (colon != std::string_view::npos) {
            port = text.substr(colon + 1);
            if (port.empty()) {
                return std::nullopt;
            }
        }
    }
    if (!port.empty()) {
        if (port.size() > 5) {
            return std::nullopt;
        }
        int number = 0;
        for (char c : port) {
            if (!is_digit(c)) {
                return std::nullopt;
            }
            number = number * 10 + (c - '0');
        }
        if (number < 1 || number > kLargestPort) {
            return std::nullopt;
        }
        host += ":" + std::string(port);
    }
    return host;
}

// Every byte but the unreserved ones as %XX, as a query's value takes it.
std::string url_encoded(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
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

std::optional<std::string> board_address(std::string_view url) {
    std::string scheme;
    for (std::string_view known : {"http://", "https://"}) {
        if (url.size() >= known.size()) {
            std::string start;
            for (char c : url.substr(0, known.size())) {
                start += lower(c);
            }
            if (start == known) {
                scheme = start;
            }
        }
    }
    if (scheme.empty()) {
        return std::nullopt;
    }
    std::string_view rest = url.substr(scheme.size());
    std::size_t slash = rest.find('/');
    std::optional<std::string> authority = authority_of(rest.substr(0, slash));
    if (!authority) {
        return std::nullopt;
    }
    std::string_view path =
        slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    for (char c : path) {
        if (!is_path_character(c)) {
            return std::nullopt;
        }
    }
    while (path.ends_with('/')) {
        path.remove_suffix(1);
    }
    return scheme + *authority + std::string(path);
}

bool is_board_key(std::string_view key) {
    if (key.size() != kBoardKeyDigits) {
        return false;
    }
    for (char c : key) {
        if (!is_digit(c) && !(c >= 'a' && c <= 'f')) {
            return false;
        }
    }
    return true;
}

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
    request.body = std::string(replay);
    return request;
}

HttpRequest board_request(const std::string& address, std::string_view board, int limit,
                          std::optional<std::int64_t> around_player) {
    HttpRequest request;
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
