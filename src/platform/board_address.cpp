/*
 * Checks and normalises a board's address, so that it compares equal however its scheme and host
 * were capitalised. board_address splits off the scheme, hands the part before the first slash to
 * authority_of, and checks the path itself; one refused character anywhere refuses the whole
 * address. is_board_key stands apart and judges a key by its length and digits.
 */
#include "platform/board_address.h"

namespace {

constexpr std::size_t kBoardKeyDigits = 32;
constexpr int kLargestPort = 65535;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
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
        // Appended a character at a time: GCC 12 at -O3 misreads "[" + host + "]" as an overlap.
        host += '[';
        for (char c : text.substr(1, close - 1)) {
            c = lower(c);
            if (!((c >= 'a' && c <= 'f') || is_digit(c) || c == ':' || c == '.')) {
                return std::nullopt;
            }
            host += c;
        }
        host += ']';
        std::string_view rest = text.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) {
            return std::nullopt;
        }
        port = rest.empty() ? rest : rest.substr(1);
        // "[v6]:" would leave port empty, just as "[v6]" does, so the lone colon has to be refused
        // here.
        if (rest == ":") {
            return std::nullopt;
        }
    } else {
        // The name ends at the first colon. In "user:word@host" the rest, "word@host", is then
        // taken as a port and fails; without a colon, the '@' fails as a host character.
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
        // Five digits at most keep the number below 100000, so it cannot overflow an int; 65536 is
        // still left for the range test to catch.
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
        host += ':';
        host += port;
    }
    return host;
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
    // Letters keep their case in the path, unlike the host. '?' and '#' are not path characters,
    // which is what shuts out a query or a fragment here.
    for (char c : path) {
        if (!is_path_character(c)) {
            return std::nullopt;
        }
    }
    // "/games//" becomes "/games" and "/" becomes empty, so an address compares equal with or
    // without its closing slash.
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
        // Capital A to F are refused, not lowered, so a key has one written form.
        if (!is_digit(c) && !(c >= 'a' && c <= 'f')) {
            return false;
        }
    }
    return true;
}
