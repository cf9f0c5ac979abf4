/*
 * Opens the database and assembles the server around it. open_board_database comes first: it picks
 * the database, migrates it and returns the pool. BoardServer then takes that pool by reference,
 * so the caller must keep it alive as long as the server. The constructor builds the store, the
 * verification pool and the limits, ties them together in a BoardService, and registers the routes
 * that answer from it.
 */
#include "board_server.h"

#include <chrono>
#include <thread>

#include "api_routes.h"
#include "migrations.h"
#include "postgres_connection.h"
#include "sqlite_connection.h"

namespace {

constexpr const char* kSqliteFile = "board.sqlite";
// Applies when the options set no queue length: 4 workers then get a queue of 64.
constexpr int kQueuePerWorker = 16;

std::int64_t seconds_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int workers(const ServerOptions& options) {
    if (options.workers > 0) {
        return options.workers;
    }
    // hardware_concurrency may return 0 when the count is unknown, and the pool needs at least one
    // worker.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// The site's files by kind, as the page's own server names them; the HTTP library's table lacks
// some (.mjs, .gz, .data, .woff2, .webmanifest).
constexpr std::pair<const char*, const char*> kSiteTypes[] = {
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json; charset=utf-8"},
    {"webmanifest", "application/manifest+json"},
    {"txt", "text/plain; charset=utf-8"},
    {"wasm", "application/wasm"},
    {"gz", "application/gzip"},
    {"data", "application/octet-stream"},
    {"replay", "application/octet-stream"},
    {"png", "image/png"},
    {"bmp", "image/bmp"},
    {"ico", "image/x-icon"},
    {"svg", "image/svg+xml"},
    {"wav", "audio/wav"},
    {"ttf", "font/ttf"},
    {"woff2", "font/woff2"},
};

HttpLimits http_limits(const ServerOptions& options) {
    HttpLimits limits;
    limits.stream.request = std::chrono::seconds(options.request_timeout);
    return limits;
}

}  // namespace

std::unique_ptr<ConnectionPool> open_board_database(const ServerOptions& options,
                                                    std::size_t connections) {
    // The opener captures copies of the address or the path, because the pool keeps it and may
    // call it after the options are gone.
    ConnectionPool::Opener open;
    if (!options.database.empty()) {
        std::string address = options.database;
        open = [address] { return std::make_unique<PostgresConnection>(address); };
    } else {
        std::error_code error;
        // The error is not looked at: a folder that cannot be made shows itself when the file in
        // it is opened.
        std::filesystem::create_directories(options.data, error);
        std::filesystem::path file = options.data / kSqliteFile;
        open = [file] { return std::make_unique<SqliteConnection>(file); };
    }
    // Migrated on a connection of its own before the pool opens, so the pool's connections see
    // the finished schema.
    migrate(*open(), seconds_now());
    return std::make_unique<ConnectionPool>(open, connections);
}

// Members are built in the order the class declares them, and that order matters. The rules come
// before the verifier that is given their score, and the service comes after everything it refers
// to. The HTTP server is last, so it is destroyed first, while the service its routes use still
// exists.
BoardServer::BoardServer(const ServerOptions& options, BoardRules rules, ConnectionPool& pool,
                         std::function<void(const std::string&)> log)
    : rules_(std::move(rules)),
      store_(pool),
      verifier_(rules_.score, workers(options),
                options.queue > 0 ? options.queue : workers(options) * kQueuePerWorker),
      per_player_(options.limit_player),
      per_address_(options.limit_address),
      service_{store_,      rules_, verifier_, per_player_, per_address_, options.behind_proxy,
               seconds_now, log},
      http_(http_limits(options)) {
    add_api_answers(http_, log);
    add_api_routes(http_, service_);
    // Without a site folder the server answers the API alone.
    if (!options.site.empty()) {
        for (const auto& [extension, type] : kSiteTypes) {
            http_.set_file_extension_and_mimetype_mapping(extension, type);
        }
        // Asked again on every visit: a rebuilt site is never served stale.
        http_.set_mount_point("/", options.site.string(), {{"Cache-Control", "no-cache"}});
    }
}
