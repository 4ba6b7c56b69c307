#pragma once

// Private to platform/db: not API.

#include <QString>
#include <QStringList>

struct sqlite3;

namespace platform::db::detail {

// Gives a connection its own empty copy of every registered session table
// whose schema is attached and defines it (sqlite_stand_in.h). Run by the
// connection's set-up, after the schemas are attached.
// Throws DatabaseError naming the table when a copy cannot be made.
void createSessionTableCopies(sqlite3* db);

// A dotted chain of names (TokenView::chainAt) as the stand-in reaches it: its
// SCHEMA.TABLE head turned into the connection's copy when that names a
// registered session table, the names after it kept (".COLUMN"). Empty when
// the chain names no session table. The one rewrite of both the dialect
// adapter and withSessionTableCopies.
QString onSessionTableCopy(const QStringList& names);

} // namespace platform::db::detail
