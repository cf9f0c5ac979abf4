#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "board_store.h"
#include "rate_limits.h"
#include "scoring.h"
#include "verification_pool.h"

// Everything the API's routes answer from.
struct BoardService {
    BoardStore& store;
    const BoardRules& rules;
    VerificationPool& verifier;
    RateLimits& per_player;
    RateLimits& per_address;
    // Behind a reverse proxy on this machine, a client's address is the last one the proxy put
    // in X-Forwarded-For; otherwise it is the connection's.
    bool behind_proxy = false;
    std::function<std::int64_t()> now;  // seconds since 1970, UTC
    std::function<void(const std::string&)> log;
};
