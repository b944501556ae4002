// Read-only queries of the SQLite catalogues (OpenNGC and the city database).  Used by the
// deep-sky and city builders.
#pragma once

#include "Output.h"

#include <sqlite3.h>

#include <functional>
#include <string>

// Runs `query` on the database at `path` and hands every result row to `row`; false (with the
// problem reported) when the database cannot be opened or the query not prepared.
bool for_each_row(const std::string& path, const char* query, const std::function<void(sqlite3_stmt*)>& row,
                  Report& report);

// A column's text, "" for NULL.
std::string column_text(sqlite3_stmt* statement, int column);
