#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "sql_connection.h"

// A few connections shared by the request threads, each used by one thread at a time.
class ConnectionPool {
  public:
    using Opener = std::function<std::unique_ptr<SqlConnection>()>;
    ConnectionPool(Opener open, std::size_t size);

    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease() { pool_.give_back(std::move(connection_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection& operator*() const { return *connection_; }
        SqlConnection* operator->() const { return connection_.get(); }

      private:
        ConnectionPool& pool_;
        std::unique_ptr<SqlConnection> connection_;
    };

    // Waits for a free connection; one that lost its database is opened again, and throws
    // SqlError when it cannot be.
    Lease take();
    SqlDialect dialect() const { return dialect_; }

  private:
    void give_back(std::unique_ptr<SqlConnection> connection);

    Opener open_;
    SqlDialect dialect_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};
