#pragma once

#include <map>
#include <string>

#include "sql_connection.h"

struct pg_conn;

// One connection to PostgreSQL, for several servers on one database. Statements are prepared
// once per connection; a connection that dropped is opened again before its next use.
class PostgresConnection : public SqlConnection {
  public:
    explicit PostgresConnection(const std::string& address);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    SqlDialect dialect() const override { return SqlDialect::postgresql; }
    SqlRows query(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void begin_write() override { query("BEGIN"); }
    bool healthy() override;

  private:
    const std::string& prepared(const std::string& sql, int params);

    pg_conn* connection_ = nullptr;
    std::map<std::string, std::string> statements_;  // text to its prepared name
};
