/*
 * Scores replays on a fixed set of threads behind a bounded queue, while each caller blocks for
 * its own answer.
 */
#include "verification_pool.h"

VerificationPool::VerificationPool(Score score, int workers, int queue_length)
    : score_(std::move(score)), queue_length_(static_cast<std::size_t>(queue_length)) {
    for (int i = 0; i < workers; ++i) {
        workers_.emplace_back([this] { work(); });
    }
}

// Workers finish the queued jobs before they exit, so waiting callers still get answers.
VerificationPool::~VerificationPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

std::optional<ScoringAnswer> VerificationPool::score(std::string replay) {
    std::future<ScoringAnswer> answer;
    {
        std::lock_guard lock(mutex_);
        // Jobs being played have left the queue: 2 workers and a length of 32 allow 34 at once.
        if (jobs_.size() >= queue_length_) {
            return std::nullopt;
        }
        jobs_.push_back(Job{std::move(replay), {}});
        // Taken under the lock, before a worker can move the job away.
        answer = jobs_.back().answer.get_future();
    }
    queued_.notify_one();
    return answer.get();
}

void VerificationPool::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job.answer.set_value(score_(job.replay));
        } catch (...) {
            // Rethrown to the caller by answer.get().
            job.answer.set_exception(std::current_exception());
        }
    }
}
