// Any bytes as one request to the board server: its routes, its names and tokens, its scoring
// of a replay and its database (SQLite in a folder of its own) behind the HTTP library's reading
// of the request. Every request gets an answer, and none is the server failing inside.
// Run from the source folder, where the tables are.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board_server.h"
#include "game_board_rules.h"

namespace {

// The server and its database, made once for the whole run and removed at its end.
struct Board {
    std::filesystem::path folder;
    std::unique_ptr<ConnectionPool> pool;
    std::unique_ptr<BoardServer> server;
    ~Board() {
        server.reset();
        pool.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

Board& board() {
    static Board made;
    if (made.server) {
        return made;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "board-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    made.folder = pattern;
    ServerOptions options;
    options.data = made.folder;
    options.games = {"."};
    options.workers = 1;
    options.limit_address = 1'000'000;
    options.limit_player = 1'000'000;
    made.pool = open_board_database(options, 2);
    std::string error;
    std::optional<BoardRules> rules = game_board_rules(options.games, error);
    if (!rules) {
        std::abort();
    }
    made.server = std::make_unique<BoardServer>(options, std::move(*rules), *made.pool,
                                                [](const std::string&) {});
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string answer =
        board().server->http().answer(std::string_view(reinterpret_cast<const char*>(data), size));
    if (answer.empty()) {
        return 0;  // the library heard no request to answer
    }
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.rfind("HTTP/1.1 500", 0) == 0) {
        std::abort();
    }
    return 0;
}
