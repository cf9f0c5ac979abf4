#pragma once

#include <httplib.h>

#include <functional>
#include <string>

#include "board_service.h"

// The board's API under /api/v1/, JSON in both directions but for the replay files themselves.
void add_api_routes(httplib::Server& server, BoardService& service);

// Errors as JSON for what the library answers by itself (no route, a body too large, a request
// it cannot read) and for a failure inside a route; one log line per request, which never holds
// a token, an address or a query.
void add_api_answers(httplib::Server& server, std::function<void(const std::string&)> log);
