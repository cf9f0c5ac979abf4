#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "sql_connection.h"

struct sqlite3;
struct sqlite3_stmt;

// One file, written ahead (WAL) and synced at every commit: an entry acknowledged is on disk,
// and a process killed at any moment leaves the last committed state.
class SqliteConnection : public SqlConnection {
  public:
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlDialect dialect() const override { return SqlDialect::sqlite; }
    SqlRows query(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void begin_write() override;
    bool healthy() override { return db_ != nullptr; }

  private:
    sqlite3_stmt* prepared(const std::string& sql);
    [[noreturn]] void fail(const std::string& what, int code);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
};
