#include "rate_limits.h"

#include <iterator>

namespace {

// Past this many keys, the windows of minutes gone are dropped: memory stays bounded by the
// keys of one minute.
constexpr std::size_t kPruneAt = 4096;
constexpr std::int64_t kSecondsPerMinute = 60;

}  // namespace

bool RateLimits::allow(const std::string& key, std::int64_t now) {
    std::int64_t minute = now / kSecondsPerMinute;
    std::lock_guard lock(mutex_);
    if (windows_.size() >= kPruneAt) {
        for (auto it = windows_.begin(); it != windows_.end();) {
            it = it->second.minute == minute ? std::next(it) : windows_.erase(it);
        }
    }
    Window& window = windows_[key];
    if (window.minute != minute) {
        window = Window{minute, 0};
    }
    if (window.count >= per_minute_) {
        return false;
    }
    ++window.count;
    return true;
}
