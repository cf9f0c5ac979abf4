/*
 * Queues replays and sends them in order on one worker thread, with the queue, counters and
 * outcomes shared under one mutex. send wakes the worker, run stores what send_derby answers, and
 * take_outcomes empties that store. finish sets the stop flag, which run heeds once the queue is
 * empty, then joins.
 */
#include "platform/board/board_sender.h"

BoardSender::BoardSender(BoardLink link) : link_(std::move(link)), thread_([this] { run(); }) {}

BoardSender::~BoardSender() {
    finish();
}

int BoardSender::send(std::string replay) {
    std::lock_guard lock(mutex_);
    waiting_.emplace_back(++handed_, std::move(replay));
    wake_.notify_one();
    return handed_;
}

std::vector<BoardSender::Outcome> BoardSender::take_outcomes() {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

bool BoardSender::busy() const {
    std::lock_guard lock(mutex_);
    return answered_ < handed_;
}

std::vector<BoardSender::Outcome> BoardSender::finish() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_one();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    return take_outcomes();
}

void BoardSender::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) {
            return;
        }
        auto [derby, replay] = std::move(waiting_.front());
        waiting_.pop_front();
        // Unlocked for the requests, so a frame calling send or take_outcomes does not wait on the
        // network.
        lock.unlock();
        SentDerby sent = send_derby(link_, replay);
        lock.lock();
        done_.push_back({derby, std::move(sent)});
        ++answered_;
    }
}
