#pragma once

// Private to platform/db: not API.

struct sqlite3;

namespace platform::db::detail {

// Gives a connection its own empty copy of every registered session table
// whose schema is attached and defines it (sqlite_stand_in.h). Run by the
// connection's set-up, after the schemas are attached.
void createSessionTableCopies(sqlite3* db);

} // namespace platform::db::detail
