#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the command line asks of the board server.
struct ServerOptions {
    std::string address = "127.0.0.1";
    int port = 0;                // any free port
    std::filesystem::path data;  // SQLite in this folder
    std::string database;        // or postgresql://...
    std::filesystem::path site;  // the web site, served beside the API
    // The game's runtime folders whose tables replays may be of: the first holds the boards'.
    std::vector<std::filesystem::path> games;
    int limit_player = 60;
    int limit_address = 600;
    int workers = 0;           // derbies scored at once: the machine's cores
    int queue = 0;             // derbies waiting to be scored: 16 a worker
    int request_timeout = 10;  // seconds for a request's head and body to arrive
    bool behind_proxy = false;
    bool quiet = false;
    // Commands that run against the database and end.
    std::optional<std::int64_t> hide;
    std::optional<std::int64_t> show;
    std::string reason;
    bool check = false;
};

// Answers the options, or nothing with `error` saying why in one line.
std::optional<ServerOptions> parse_server_options(int argc, const char* const* argv,
                                                  std::string& error);

inline constexpr const char* kServerUsage =
    "usage: bangarotta-board [--address ADDRESS] [--port PORT] (--data DIR | --database "
    "postgresql://...)\n"
    "                        [--site DIR] [--game DIR] [--limit-player N] [--limit-address N]\n"
    "                        [--workers N] [--queue N] [--request-timeout SECONDS]\n"
    "                        [--behind-proxy] [--quiet]\n"
    "       bangarotta-board (--data DIR | --database URL) (--hide ENTRY | --show ENTRY) --reason "
    "TEXT\n"
    "       bangarotta-board (--data DIR | --database URL) --check\n";
