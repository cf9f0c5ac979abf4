/*
 * Strict readers for result columns, and a rollback that cannot throw.
 */
#include "sql_connection.h"

#include <charconv>

std::int64_t SqlRow::integer(std::size_t column) const {
    const std::string& value = text(column);
    std::int64_t number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must fill the column: "12a" stops at the a, and empty text is an error.
    if (error != std::errc() || end != value.data() + value.size()) {
        throw SqlError("not a number in column " + std::to_string(column), false);
    }
    return number;
}

const std::string& SqlRow::text(std::size_t column) const {
    const std::optional<std::string>& value = columns.at(column);
    if (!value) {
        throw SqlError("null in column " + std::to_string(column), false);
    }
    return *value;
}

// Being noexcept, it can run while another error is being handled.
void SqlConnection::rollback() noexcept {
    try {
        query("ROLLBACK");
    } catch (const SqlError&) {
        return;
    }
}
