/*
 * Runs the shared SQL on one SQLite file. Each query takes its statement from a cache keyed by the
 * SQL text, binds the values, steps through every row and resets the statement for its next use.
 * Failures leave as SqlError, with duplicate keys marked.
 */
#include "sqlite_connection.h"

#include <sqlite3.h>

#include <cstdio>

namespace {

// How long a writer waits for another connection's transaction before the request fails.
constexpr int kBusyTimeoutMs = 10000;

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    // NOMUTEX turns off SQLite's own locking of the connection, and the statement cache has no
    // lock either, so only one thread at a time may use this object.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        std::string message = "cannot open " + file.string() + ": " + sqlite3_errstr(code);
        // SQLite can hand back a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError(message, false);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    query("PRAGMA journal_mode=WAL");
    query("PRAGMA synchronous=FULL");
    // SQLite keeps this setting per connection, so every open has to repeat it.
    query("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& [sql, statement] : statements_) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

void SqliteConnection::fail(const std::string& what, int code) {
    std::string message = what + ": " + sqlite3_errmsg(db_);
    // Expects an extended result code; the plain SQLITE_CONSTRAINT would not tell a duplicate key
    // from other constraints.
    bool unique = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
    throw SqlError(message, unique);
}

sqlite3_stmt* SqliteConnection::prepared(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) {
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    int code =
        sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK) {
        fail("cannot prepare a statement", code);
    }
    statements_.emplace(sql, statement);
    return statement;
}

SqlRows SqliteConnection::query(const std::string& sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* statement = prepared(sql);
    sqlite3_reset(statement);
    // A reset keeps the old bindings; without this, a parameter given no value would reuse the
    // last call's.
    sqlite3_clear_bindings(statement);
    for (std::size_t i = 0; i < params.size(); ++i) {
        // The same text serves PostgreSQL: $N is a named parameter to SQLite, found by its name.
        char name[24];
        std::snprintf(name, sizeof name, "$%zu", i + 1);
        int index = sqlite3_bind_parameter_index(statement, name);
        if (index == 0) {
            continue;
        }
        const SqlValue& value = params[i];
        int code = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            code = sqlite3_bind_int64(statement, index, *number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // TRANSIENT makes SQLite copy the bytes, since the cached statement outlives `params`.
            code = sqlite3_bind_text64(statement, index, text->data(), text->size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
        } else if (const auto* blob = std::get_if<SqlBytes>(&value)) {
            code = sqlite3_bind_blob64(statement, index, blob->bytes.data(), blob->bytes.size(),
                                       SQLITE_TRANSIENT);
        } else {
            code = sqlite3_bind_null(statement, index);
        }
        if (code != SQLITE_OK) {
            fail("cannot bind a value", code);
        }
    }
    SqlRows rows;
    for (;;) {
        int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) {
            break;
        }
        if (code != SQLITE_ROW) {
            // Read before the reset, while the failed step is still the connection's latest call.
            int extended = sqlite3_extended_errcode(db_);
            sqlite3_reset(statement);
            fail("a statement failed", extended);
        }
        SqlRow row;
        int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                row.columns.emplace_back(std::nullopt);
                continue;
            }
            // The blob call comes before the size: it turns a number into text, so an integer 42
            // arrives as "42" with size 2, which SqlRow::integer can parse.
            const void* data = sqlite3_column_blob(statement, c);
            int size = sqlite3_column_bytes(statement, c);
            row.columns.emplace_back(
                std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    return rows;
}

void SqliteConnection::begin_write() {
    query("BEGIN IMMEDIATE");
}
