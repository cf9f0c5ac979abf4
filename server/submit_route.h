#pragma once

#include <httplib.h>

#include "board_service.h"

// POST /api/v1/derbies, GET /api/v1/players/me, PUT /api/v1/players/me/name.
void add_submit_routes(httplib::Server& server, BoardService& service);
