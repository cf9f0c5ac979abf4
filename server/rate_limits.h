#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

// Submissions a minute per key (a player's token hash, an address), counted in this server's
// memory: each server of several counts its own.
class RateLimits {
  public:
    explicit RateLimits(int per_minute) : per_minute_(per_minute) {}
    // Counts one more for `key` at `now` (seconds); false once the minute's allowance is spent.
    bool allow(const std::string& key, std::int64_t now);

  private:
    struct Window {
        std::int64_t minute = 0;
        int count = 0;
    };
    int per_minute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
};
