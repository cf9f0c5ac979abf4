#pragma once

#include "sql_connection.h"

// Brings the database to the schema this server reads, at start, in one transaction: SQLite and
// PostgreSQL get the same tables from the same list of steps, and several servers starting on
// one PostgreSQL at once apply each step once. Answers the schema's version.
int migrate(SqlConnection& db, std::int64_t now);
