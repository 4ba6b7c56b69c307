#pragma once

#include "platform/db/db_export.h"

#include <QString>

struct sqlite3;

namespace platform::db {
class Connection;
}

// Per-connection state of the SQLite stand-in of the ERP server, kept with
// the raw handle inside platform_db (one copy per process, shared by the host
// and the modules that use the same connection). The ERP server functions
// registered by erp/ read it through the sqlite3* of their context
// (sqlite3_context_db_handle).
namespace platform::db::sqlite {

// The six ERP schemas, attached in this order.
inline constexpr const char* kSchemas[]
    = { "KORVO", "KORVO_FIS", "KORVO_MAT", "KORVO_FIN", "KORVO_VEN", "KORVO_PEC" };

// Every file of a stand-in database carries this SQLite application id
// (PRAGMA application_id, "KRVO"), written when the database is created
// (erp::create, korvo-erp create). Opening refuses a file without it: another
// application's SQLite file is never taken, nor changed, for one of ours.
inline constexpr int kStandInApplicationId = 0x4B52564F;

// The SQLite URI that opens an existing file read-write and never creates it.
PLATFORM_DB_EXPORT QString existingFileUri(const QString& path);

// Server clock: the local wall clock plus an offset in days (tests move it).
PLATFORM_DB_EXPORT void setClockOffset(Connection& connection, double days);
PLATFORM_DB_EXPORT void setClockOffset(sqlite3* db, double days);
PLATFORM_DB_EXPORT double clockOffset(sqlite3* db);
// SYSDATE of the connection: local now as a day number since 1899-12-30,
// plus the offset.
PLATFORM_DB_EXPORT double sysdate(sqlite3* db);

// What USER answers.
PLATFORM_DB_EXPORT void setUser(Connection& connection, const QString& user);
PLATFORM_DB_EXPORT void setUser(sqlite3* db, const QString& user);
PLATFORM_DB_EXPORT QString user(sqlite3* db);

// Language of month and day names in TO_CHAR/TO_DATE: "PORTUGUESE"
// (default), "ENGLISH" or "SPANISH". Unknown names throw DatabaseError.
PLATFORM_DB_EXPORT void setDateLanguage(Connection& connection, const QString& language);
PLATFORM_DB_EXPORT void setDateLanguage(sqlite3* db, const QString& language);
PLATFORM_DB_EXPORT QString dateLanguage(sqlite3* db);

// The session's date format (NLS_DATE_FORMAT), through which a date and text
// meet when a statement says nothing. Every stand-in session starts with the
// ERP's, "DD/MM/YYYY", as the ERP's own sessions are set up.
PLATFORM_DB_EXPORT void setDateFormat(sqlite3* db, const QString& format);
PLATFORM_DB_EXPORT QString dateFormat(sqlite3* db);

// Tables the ERP keeps per session (Oracle global temporary tables): the
// schema file holds the table's definition, and every connection set up after
// the table is registered gets its own empty copy, a TEMP table named like a
// flat routine (KORVO.CLAUSULA_IN -> temp.KORVO_CLAUSULA_IN). The dialect
// adapter sends every statement that names the table to the copy, so two
// connections never see each other's rows, while the host and the modules
// that share one connection share them. erp/ registers the ERP's tables.
PLATFORM_DB_EXPORT void registerSessionTable(const QString& dottedName);
// "temp.KORVO_CLAUSULA_IN" for a registered "korvo.clausula_in" (any case),
// empty for any other name.
PLATFORM_DB_EXPORT QString sessionTableCopy(const QString& dottedName);
// Plain SQLite text (a script, a test's check) with every SCHEMA.TABLE that
// names a registered session table turned into its copy; text in literals,
// quoted names and comments is left alone.
PLATFORM_DB_EXPORT QString withSessionTableCopies(const QString& sql);

// Runs the stand-in set-up on a raw handle (attaches the schema files next
// to `mainPath`, creates DUAL and the connection's copies of the session
// tables, registers the Oracle functions). openSqlite()
// calls it; exposed for tools that hold a handle of their own, which must be
// opened with SQLITE_OPEN_URI. For a file database the main file and the six
// schema files must exist and carry kStandInApplicationId: a missing or
// foreign file is refused with a DatabaseError that names it, and nothing is
// created.
PLATFORM_DB_EXPORT void setUpConnection(sqlite3* db, const QString& mainPath, const QString& user);
// Forgets the state of a handle that is about to close.
PLATFORM_DB_EXPORT void releaseConnection(sqlite3* db);

} // namespace platform::db::sqlite
