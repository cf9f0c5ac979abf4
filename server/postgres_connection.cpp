/*
 * Runs SQL over one libpq connection and turns failures into SqlError. query() sends parameters
 * separately from the SQL text, using a statement that prepared() creates on first use and
 * remembers by its text. healthy() reconnects a dropped connection and forgets those statements,
 * so it has to run before a connection that may have dropped is used again.
 */
#include "postgres_connection.h"

#include <libpq-fe.h>

#include <memory>

namespace {

constexpr unsigned kByteaType = 17;
constexpr int kTextFormat = 0;
constexpr int kBinaryFormat = 1;
constexpr const char* kUniqueViolation = "23505";

// Keeps the first line of libpq's messages, which may span several and end in a newline; null
// gives an empty string.
std::string first_line(const char* message) {
    std::string text = message ? message : "";
    std::size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// A null result counts as a failure too: libpq reports it as a fatal error, and the message then
// comes from the connection. The flag given to SqlError tells a broken unique constraint from
// other failures.
void check(PGconn* connection, const Result& result, const std::string& what) {
    ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return;
    }
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    bool unique = state && std::string(state) == kUniqueViolation;
    const char* message = result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection);
    throw SqlError(what + ": " + first_line(message), unique);
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& address) {
    connection_ = PQconnectdb(address.c_str());
    if (PQstatus(connection_) != CONNECTION_OK) {
        // The address may hold a password: the message says why, never the address.
        std::string message = first_line(PQerrorMessage(connection_));
        // The destructor does not run when a constructor throws, so the connection is released
        // here. The message had to be copied first, as it belongs to the connection.
        PQfinish(connection_);
        connection_ = nullptr;
        throw SqlError("cannot reach PostgreSQL: " + message, false);
    }
    query("SET client_min_messages TO warning");
}

PostgresConnection::~PostgresConnection() {
    PQfinish(connection_);
}

bool PostgresConnection::healthy() {
    if (PQstatus(connection_) == CONNECTION_OK) {
        return true;
    }
    // Prepared statements live in the server's session and are gone after a reset; a kept name
    // would refer to nothing in the new session.
    statements_.clear();
    PQreset(connection_);
    if (PQstatus(connection_) != CONNECTION_OK) {
        return false;
    }
    // This setting belongs to the session too, so it is made again after reconnecting.
    query("SET client_min_messages TO warning");
    return true;
}

const std::string& PostgresConnection::prepared(const std::string& sql, int params) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) {
        return found->second;
    }
    // Names run board_1, board_2 and so on. They stay unique within a session because entries are
    // only ever removed all together.
    std::string name = "board_" + std::to_string(statements_.size() + 1);
    Result result(PQprepare(connection_, name.c_str(), sql.c_str(), params, nullptr));
    check(connection_, result, "cannot prepare a statement");
    // Remembered only after check() has passed, so a statement that failed to prepare is tried
    // afresh next time. The returned reference stays valid until statements_ is cleared.
    return statements_.emplace(sql, name).first->second;
}

SqlRows PostgresConnection::query(const std::string& sql, const std::vector<SqlValue>& params) {
    // Sized in full up front: `values` points into these strings, and growing the vector could
    // move them.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    std::vector<int> lengths(params.size(), 0);
    std::vector<int> formats(params.size(), kTextFormat);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const SqlValue& value = params[i];
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            texts[i] = std::to_string(*number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // A text parameter ends at its first NUL in libpq: such text never reaches it cut.
            if (text->find('\0') != std::string::npos) {
                throw SqlError("a text value holds a NUL", false);
            }
            texts[i] = *text;
        } else if (const auto* blob = std::get_if<SqlBytes>(&value)) {
            // Bytes are not copied: the pointer goes into the caller's params, which outlive the
            // call. The binary format makes libpq use the length, so NULs inside are kept.
            values[i] = blob->bytes.data();
            lengths[i] = static_cast<int>(blob->bytes.size());
            formats[i] = kBinaryFormat;
            continue;
        } else {
            // The pointer stays null, which libpq sends as SQL NULL.
            continue;
        }
        values[i] = texts[i].c_str();
        lengths[i] = static_cast<int>(texts[i].size());
    }
    Result result;
    // Without parameters the text is run directly, so statements such as BEGIN and SET take no
    // place in statements_.
    if (params.empty()) {
        result.reset(PQexec(connection_, sql.c_str()));
    } else {
        const std::string& name = prepared(sql, static_cast<int>(params.size()));
        result.reset(PQexecPrepared(connection_, name.c_str(), static_cast<int>(params.size()),
                                    values.data(), lengths.data(), formats.data(), kTextFormat));
    }
    check(connection_, result, "a statement failed");
    SqlRows rows;
    int count = PQntuples(result.get());
    int columns = PQnfields(result.get());
    rows.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        SqlRow row;
        for (int c = 0; c < columns; ++c) {
            // Asked first because PQgetvalue gives an empty string for NULL, which would look like
            // an empty text.
            if (PQgetisnull(result.get(), r, c)) {
                row.columns.emplace_back(std::nullopt);
                continue;
            }
            const char* text = PQgetvalue(result.get(), r, c);
            if (PQftype(result.get(), c) != kByteaType) {
                row.columns.emplace_back(std::string(text, PQgetlength(result.get(), r, c)));
                continue;
            }
            // Results are asked for in text format, where bytea arrives escaped. PQunescapeBytea
            // allocates the decoded bytes, which are copied and then freed with PQfreemem.
            std::size_t size = 0;
            unsigned char* bytes =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            row.columns.emplace_back(std::string(reinterpret_cast<char*>(bytes), size));
            PQfreemem(bytes);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
