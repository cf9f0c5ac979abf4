#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "scoring.h"

// Derbies are played again on a few threads with a bounded queue: a flood of submissions waits
// no longer than the queue's length, and past it is told to come back (503).
class VerificationPool {
  public:
    using Score = std::function<ScoringAnswer(std::string_view)>;
    VerificationPool(Score score, int workers, int queue_length);
    ~VerificationPool();
    VerificationPool(const VerificationPool&) = delete;
    VerificationPool& operator=(const VerificationPool&) = delete;

    // The derby's answer, or nothing when the queue is full.
    std::optional<ScoringAnswer> score(std::string replay);

  private:
    struct Job {
        std::string replay;
        std::promise<ScoringAnswer> answer;
    };
    void work();

    Score score_;
    std::size_t queue_length_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
