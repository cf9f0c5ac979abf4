/*
 * Lends out connections opened up front: take() blocks until one is idle, and the Lease's
 * destructor returns it through give_back(), which wakes one waiting thread.
 */
#include "connection_pool.h"

ConnectionPool::ConnectionPool(Opener open, std::size_t size) : open_(std::move(open)) {
    for (std::size_t i = 0; i < size; ++i) {
        idle_.push_back(open_());
    }
    dialect_ = idle_.front()->dialect();
}

ConnectionPool::Lease ConnectionPool::take() {
    std::unique_ptr<SqlConnection> connection;
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [this] { return !idle_.empty(); });
        connection = std::move(idle_.back());
        idle_.pop_back();
    }
    if (!connection->healthy()) {
        // This lease hands the broken connection back as the exception leaves, so the pool keeps
        // its size and a later take() can try it again.
        Lease broken(*this, std::move(connection));
        throw SqlError("the database cannot be reached", false);
    }
    return Lease(*this, std::move(connection));
}

void ConnectionPool::give_back(std::unique_ptr<SqlConnection> connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    freed_.notify_one();
}
