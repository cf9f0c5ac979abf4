#pragma once

#include <functional>
#include <memory>
#include <string>

#include "board_service.h"
#include "connection_pool.h"
#include "http_server.h"
#include "server_options.h"

// The database the options name, migrated to this server's schema; throws SqlError when it
// cannot be opened.
std::unique_ptr<ConnectionPool> open_board_database(const ServerOptions& options,
                                                    std::size_t connections);

// The server's parts put together: the store, the scoring pool, the limits, the routes and the
// site, on one HTTP server that is not listening yet.
class BoardServer {
  public:
    BoardServer(const ServerOptions& options, BoardRules rules, ConnectionPool& pool,
                std::function<void(const std::string&)> log);
    BoardHttpServer& http() { return http_; }

  private:
    BoardRules rules_;
    BoardStore store_;
    VerificationPool verifier_;
    RateLimits per_player_;
    RateLimits per_address_;
    BoardService service_;
    BoardHttpServer http_;
};
