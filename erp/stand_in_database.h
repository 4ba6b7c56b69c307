#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// The stand-in of the ERP's Oracle database as files: the main file P holds
// DUAL, and each ERP schema S lives in its own file P + "." + S (x.db.KORVO_FIS),
// which a connection attaches under the schema's name (platform::db::openSqlite
// does). The schema scripts (erp/schema) and the fixtures (erp/fixtures) are
// compiled in.
namespace erp {

// KORVO, KORVO_FIS, KORVO_MAT, KORVO_FIN, KORVO_VEN, KORVO_PEC.
QStringList schemaNames();
// The file of one schema of the database at mainPath.
QString schemaFilePath(const QString& mainPath, const QString& schema);
// The script that creates a schema's tables, views and indexes.
QString schemaSql(const QString& schema);

// Creates an empty stand-in database at `path`: DUAL with its one row in the
// main file, every schema file with its tables, each file marked with the
// stand-in's application id. The only place that makes the files. An earlier
// stand-in at that path is replaced when `replaceStandIn` is set and refused
// otherwise; a file there that is not a stand-in's (another application's
// SQLite file, anything else) is never replaced. Throws
// platform::runtime::Exception naming the file.
void create(const QString& path, bool replaceStandIn = false);

// Names of the compiled-in fixtures (the file names of erp/fixtures without
// ".sql"), sorted.
QStringList fixtureNames();
// A fixture's script; throws platform::runtime::Exception for an unknown name.
QString fixtureSql(const QString& name);
// Runs a fixture on a connection that has the schemas attached (fixtures are
// plain SQLite SQL: dates are written as julianday('yyyy-mm-dd') - 2415018.5).
// Fixtures that fill session state must run on the connection that uses it.
void loadFixture(sqlite3* db, const QString& name);
// Runs a script of SQLite statements as a whole (a savepoint: on an error
// nothing of it stays); throws platform::runtime::Exception with SQLite's
// message. The session tables (KORVO.KORVO_SESSION, KORVO.CLAUSULA_IN) it
// names are this connection's own copies, as in a module's statements.
// The files are not synced while it runs (test and demo data).
void runScript(sqlite3* db, const QString& sql);

// Turns off the syncs of every database of this connection: commits no longer
// wait for the disk, and a crash of the machine may corrupt the files. For
// test and benchmark connections on throw-away databases only.
void relaxDurability(sqlite3* db);

} // namespace erp
