#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <string_view>

#include "request_streams.h"

struct HttpLimits {
    StreamLimits stream;
    std::chrono::milliseconds keep_alive{5000};  // an idle connection's wait for its next request
    std::size_t keep_alive_requests = 100;
    std::size_t max_body = 64 * 1024;
    std::size_t threads = 64;   // connections served at once
    std::size_t pending = 256;  // accepted connections waiting for a thread
    int listen_backlog = 512;
};

// The HTTP library's server, with this board's bounds on every connection: each request read
// within its deadline, idle connections closed, connections served by a fixed number of threads
// with a bounded wait behind them.
class BoardHttpServer : public httplib::Server {
  public:
    explicit BoardHttpServer(HttpLimits limits);
    // Binds and listens on `address`; port 0 takes any free one. Answers the port, or -1.
    int bind(const std::string& address, int port);
    // One request's bytes in, the answer's bytes out, through the same routes.
    std::string answer(std::string_view request);

  private:
    bool process_and_close_socket(socket_t sock) override;

    HttpLimits limits_;
};
