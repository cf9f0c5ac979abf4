/*
 * Reads the command line in one pass into a ServerOptions, then checks the rules that join several
 * options. The first failure ends the parse: it leaves one line in `error` and answers nothing.
 * Numbers pass a range check before they are narrowed to int, so the casts lose nothing.
 */
#include "server_options.h"

#include <charconv>
#include <string_view>

namespace {

// Accepts decimal text only when it fills the whole view: "80" passes, "80x" stops early at the x,
// and "", "+80" or a number past 64 bits is an error. Both bounds are inclusive. `value` may have
// changed even when the answer is false.
bool whole_number(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
           value >= low && value <= high;
}

}  // namespace

std::optional<ServerOptions> parse_server_options(int argc, const char* const* argv,
                                                  std::string& error) {
    ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Options without a value are matched before the check for a following argument, so they
        // can stand last on the line.
        if (arg == "--behind-proxy") {
            options.behind_proxy = true;
            continue;
        }
        if (arg == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (arg == "--check") {
            options.check = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        std::string_view value = argv[++i];
        std::int64_t number = 0;
        // Checks the value just taken and leaves it in `number`. On failure the message is ready,
        // as in "--port takes a number from 0 to 65535", and the caller only has to return.
        auto count = [&](std::int64_t low, std::int64_t high) {
            if (!whole_number(value, low, high, number)) {
                error = std::string(arg) + " takes a number from " + std::to_string(low) + " to " +
                        std::to_string(high);
                return false;
            }
            return true;
        };
        if (arg == "--address") {
            options.address = value;
        } else if (arg == "--port") {
            if (!count(0, 65535)) {
                return std::nullopt;
            }
            options.port = static_cast<int>(number);
        } else if (arg == "--data") {
            options.data = value;
        } else if (arg == "--database") {
            options.database = value;
        } else if (arg == "--site") {
            options.site = value;
        } else if (arg == "--game") {
            // Repeating --game adds a folder and keeps the order given; repeating another option
            // with a value replaces the earlier one.
            options.games.emplace_back(value);
        } else if (arg == "--limit-player" || arg == "--limit-address") {
            if (!count(1, 1'000'000)) {
                return std::nullopt;
            }
            (arg == "--limit-player" ? options.limit_player : options.limit_address) =
                static_cast<int>(number);
        } else if (arg == "--workers" || arg == "--queue") {
            // Zero is refused, so a 0 left in `workers` or `queue` means the option was not given.
            if (!count(1, 4096)) {
                return std::nullopt;
            }
            (arg == "--workers" ? options.workers : options.queue) = static_cast<int>(number);
        } else if (arg == "--request-timeout") {
            if (!count(1, 3600)) {
                return std::nullopt;
            }
            options.request_timeout = static_cast<int>(number);
        } else if (arg == "--hide" || arg == "--show") {
            if (!count(1, INT64_MAX)) {
                return std::nullopt;
            }
            (arg == "--hide" ? options.hide : options.show) = number;
        } else if (arg == "--reason") {
            options.reason = value;
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    // The two sides are equal when both are empty or both are set, so this demands exactly one of
    // them.
    if (options.data.empty() == options.database.empty()) {
        error = "either --data DIR or --database postgresql://... is needed";
        return std::nullopt;
    }
    if (!options.database.empty() && options.database.rfind("postgresql://", 0) != 0 &&
        options.database.rfind("postgres://", 0) != 0) {
        error = "--database takes a postgresql:// address";
        return std::nullopt;
    }
    // An empty --reason counts as none.
    if ((options.hide || options.show) && options.reason.empty()) {
        error = "--hide and --show need a --reason";
        return std::nullopt;
    }
    if (options.hide && options.show) {
        error = "--hide and --show are one at a time";
        return std::nullopt;
    }
    return options;
}
