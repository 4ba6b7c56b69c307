#pragma once

#include "platform/db/db_export.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

struct sqlite3;

namespace platform::db {

// One open connection of the engine. The host opens one and passes its
// pointer (a DBHandle) to a module, which attaches it to its database; a
// database that connects by itself owns one. Not copyable; closes on
// destruction. Used on one thread.
//
// SQLite connections get the Oracle stand-in set-up when opened (see
// oracle_adapter.h): the six schemas attached, DUAL, Oracle functions,
// case-sensitive LIKE, double-quoted strings off. ODBC connections get
// the statement text unchanged.
class PLATFORM_DB_EXPORT Connection
{
public:
    enum class Driver { Sqlite, Odbc };

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Driver driver() const { return m_driver; }
    bool isSqlite() const { return m_driver == Driver::Sqlite; }
    // The Qt connection name (unique per process, prefixed by its owner).
    QString connectionName() const { return m_connectionName; }
    QSqlDatabase qtDatabase() const;
    // The raw SQLite handle; nullptr on ODBC.
    sqlite3* sqliteHandle() const { return m_sqlite; }
    // SQLite: the main database file path (":memory:" for a private one).
    QString path() const { return m_path; }
    bool isOpen() const;
    void close();

    // Statements run through this connection since it was opened (every
    // prepared-and-run statement counts once; a PL/SQL block split into three
    // statements counts three). Tests use it to prove that nothing ran.
    quint64 statementCount() const { return m_statementCount; }
    void countStatement() { ++m_statementCount; }

private:
    friend PLATFORM_DB_EXPORT std::unique_ptr<Connection> openSqlite(
        const QString&, const QString&, const QString&);
    friend PLATFORM_DB_EXPORT std::unique_ptr<Connection> openOdbc(
        const QString&, const QString&, const QString&, const QString&);
    Connection() = default;

    Driver m_driver = Driver::Sqlite;
    QString m_connectionName;
    QString m_path;
    sqlite3* m_sqlite = nullptr;
    quint64 m_statementCount = 0;
};

// What a module receives from the host: the engine's connection object.
using DBHandle = Connection*;

// Opens the SQLite stand-in at `path`: the main file plus one file per ERP
// schema, path + "." + schema (e.g. x.db.KORVO_FIS), attached under the
// schema's name. Every file must exist and be a stand-in's (see
// sqlite::kStandInApplicationId); nothing is created. ":memory:" gives
// private in-memory databases. `user` is what USER answers on this connection (default: the
// setting KORVO_DB_USER, else "KORVO"). `connectionName` is the Qt
// connection name to use (default: a generated unique name). Throws
// DatabaseError.
PLATFORM_DB_EXPORT std::unique_ptr<Connection> openSqlite(const QString& path,
    const QString& user = QString(), const QString& connectionName = QString());

// Opens an ODBC connection. `dsn` is a data source name or a full ODBC
// connection string ("DRIVER=...;DATABASE=..."). Throws DatabaseError with
// the driver's text.
PLATFORM_DB_EXPORT std::unique_ptr<Connection> openOdbc(const QString& dsn,
    const QString& user = QString(), const QString& password = QString(),
    const QString& connectionName = QString());

} // namespace platform::db
