#include "platform/db/connection.h"

#include "platform/db/database_error.h"
#include "platform/db/sqlite_stand_in.h"
#include "platform/runtime/settings.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>
#include <atomic>
#include <sqlite3.h>

namespace platform::db {

namespace {

    // The counter is atomic, so two threads cannot draw the same number; the first name is
    // "korvo_db#1".
    QString generatedName()
    {
        static std::atomic<int> counter { 0 };
        return QStringLiteral("korvo_db#%1").arg(++counter);
    }

    // Driver text only; a password given to the driver must not come back in it.
    QString driverMessage(const QSqlError& e, const QString& secret)
    {
        QString text = e.databaseText().isEmpty() ? e.driverText() : e.databaseText();
        // An empty secret is skipped, since an empty search text would match everywhere. With the
        // password "abc1", "login abc1 failed" becomes "login ******** failed".
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("********"));
        return text;
    }

} // namespace

Connection::~Connection() { close(); }

QSqlDatabase Connection::qtDatabase() const
{
    // The false keeps Qt from opening a closed connection, so isOpen() can ask without changing
    // the answer.
    return QSqlDatabase::database(m_connectionName, false);
}

bool Connection::isOpen() const { return !m_connectionName.isEmpty() && qtDatabase().isOpen(); }

void Connection::close()
{
    // An empty name means nothing is registered. This makes a second close harmless, as when the
    // destructor follows an explicit one.
    if (m_connectionName.isEmpty())
        return;
    // Has to come before db.close(), which ends the life of the SQLite handle.
    if (m_sqlite)
        sqlite::releaseConnection(m_sqlite);
    m_sqlite = nullptr;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

std::unique_ptr<Connection> openSqlite(
    const QString& path, const QString& user, const QString& connectionName)
{
    // Opening never creates a file: a missing stand-in is an error that names
    // it, and only korvo-erp create makes one.
    const bool memory = path.isEmpty() || path == QLatin1String(":memory:");
    if (!memory && !QFileInfo(path).isFile())
        throw DatabaseError(
            QStringLiteral("No stand-in database at %1 (korvo-erp create makes one)").arg(path));
    // The constructor is private to the two friend functions, so std::make_unique cannot be used.
    std::unique_ptr<Connection> c(new Connection);
    c->m_driver = Connection::Driver::Sqlite;
    c->m_path = path;
    c->m_connectionName = connectionName.isEmpty() ? generatedName() : connectionName;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->m_connectionName);
        // URIs for the main file and the schema files the set-up attaches:
        // mode=rw opens only what exists.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        db.setDatabaseName(memory ? QStringLiteral(":memory:") : sqlite::existingFileUri(path));
        if (!db.open()) {
            const QString message = driverMessage(db.lastError(), QString());
            // The error text is read first, then the local copy is dropped so that close() can
            // remove the name.
            db = QSqlDatabase();
            c->close();
            throw DatabaseError(memory ? message : QStringLiteral("%1: %2").arg(path, message));
        }
        const QVariant h = db.driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
            db = QSqlDatabase();
            c->close();
            throw DatabaseError(QStringLiteral("The SQLite driver gave no database handle"));
        }
        c->m_sqlite = *static_cast<sqlite3* const*>(h.constData());
    }
    QString who = user;
    if (who.isEmpty())
        who = platform::runtime::setting(QStringLiteral("KORVO_DB_USER"))
                  .value_or(QStringLiteral("KORVO"));
    try {
        sqlite::setUpConnection(c->m_sqlite, path, who);
    } catch (...) {
        // By now m_sqlite is set, so close() also releases what the set-up attached to the handle.
        // The set-up's own error reaches the caller.
        c->close();
        throw;
    }
    return c;
}

std::unique_ptr<Connection> openOdbc(
    const QString& dsn, const QString& user, const QString& password, const QString& connectionName)
{
    std::unique_ptr<Connection> c(new Connection);
    c->m_driver = Connection::Driver::Odbc;
    c->m_connectionName = connectionName.isEmpty() ? generatedName() : connectionName;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), c->m_connectionName);
    db.setDatabaseName(dsn);
    // User and password are set only when given, as a full connection string in dsn can carry its
    // own.
    if (!user.isEmpty())
        db.setUserName(user);
    if (!password.isEmpty())
        db.setPassword(password);
    if (!db.open()) {
        const QString message = driverMessage(db.lastError(), password);
        db = QSqlDatabase();
        c->close();
        throw DatabaseError(message);
    }
    return c;
}

} // namespace platform::db
