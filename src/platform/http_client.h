#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// One HTTP request, sent and answered whole on the caller's thread within its time limit: the
// board's clients send each from a thread of their own or from the command line, never from the
// frame loop. http:// and https:// only; https checks the board's certificate against the
// system's own authorities. A redirect is not followed: a board answers where it was asked, and a
// key sent to it goes nowhere else.
struct HttpRequest {
    std::string method = "GET";  // GET, POST or PUT
    std::string url;
    // "Name: value" lines, each without its line end.
    std::vector<std::string> headers;
    // Sent with its Content-Length for POST and PUT.
    std::string body;
    // The whole exchange, from the first connection to the last byte of the answer.
    int time_limit_ms = 20000;
};

struct HttpAnswer {
    // 0 when no answer came: `failure` then says why, in the system's words.
    int status = 0;
    std::string body;
    std::string failure;
};

// An answer longer than this is no board's: it is cut off and counts as no answer.
inline constexpr std::size_t kLongestHttpAnswer = 1 << 20;

// Written once for each system: posix/http_client_posix.cpp (libcurl) and
// windows/http_client_windows.cpp (WinHTTP).
HttpAnswer send_http_request(const HttpRequest& request);
