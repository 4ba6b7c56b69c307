#pragma once
// Another application's SQLite file (one table, one row, no stand-in mark),
// for the tests that prove the stand-in never opens, changes or replaces one.

#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace korvo::testing {

inline void writeForeignDatabase(const QString& file)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

} // namespace korvo::testing
