// SQLite row iteration.
#include "Sqlite.h"

// Opens the database read-only, steps through the query and lends the live statement to the
// callback, which should read its columns during the call and leave finalizing to this function.
bool for_each_row(const std::string& path, const char* query, const std::function<void(sqlite3_stmt*)>& row,
                  Report& report)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        report.fail("cannot open " + path);
        // A failed open usually still yields a handle that must be closed; closing null does
        // nothing.
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is read before closing.
        report.fail(path + ": " + sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
        row(statement);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return true;
}

std::string column_text(sqlite3_stmt* statement, int column)
{
    const unsigned char* value = sqlite3_column_text(statement, column);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}
