#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// One database connection, SQLite or PostgreSQL, seen the same way: statements are written once
// with $1, $2... placeholders and every value a client sent travels as a bound parameter.

struct SqlBytes {
    std::string bytes;
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string, SqlBytes>;

struct SqlRow {
    std::vector<std::optional<std::string>> columns;  // text, or the raw bytes of a blob

    std::int64_t integer(std::size_t column) const;
    const std::string& text(std::size_t column) const;
    bool is_null(std::size_t column) const { return !columns.at(column).has_value(); }
};

using SqlRows = std::vector<SqlRow>;

enum class SqlDialect { sqlite, postgresql };

// The database refused a statement or went away; `unique_violation` tells a duplicate key.
struct SqlError : std::runtime_error {
    SqlError(const std::string& message, bool unique)
        : std::runtime_error(message), unique_violation(unique) {}
    bool unique_violation = false;
};

class SqlConnection {
  public:
    virtual ~SqlConnection() = default;
    virtual SqlDialect dialect() const = 0;
    virtual SqlRows query(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // Starts a transaction that writes: SQLite takes its write lock at once, so two writers
    // never meet half-way through.
    virtual void begin_write() = 0;
    void commit() { query("COMMIT"); }
    // Undoes what the transaction did; a connection that broke on the way has nothing to undo.
    void rollback() noexcept;
    // Whether the connection still answers; a dropped one is opened again before its next use.
    virtual bool healthy() = 0;
};
