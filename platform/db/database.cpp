/*
 * Gives queries their connection and closes them before it goes away. m_connection is the one in
 * use, whoever opened it, while m_owned is filled only when the database connected by itself; a
 * connection with no owner here belongs to the host. Queries register themselves, and each way of
 * letting go closes them first, while the connection still exists.
 */
#include "platform/db/database.h"

#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/runtime/settings.h"

#include <atomic>

namespace platform::db {

namespace {

    // The counter is shared by all sessions of the process. For the prefix "host/" and the
    // database name "Host" the first call gives "host/Host#1".
    QString nextConnectionName(const Session& session, const QString& databaseName)
    {
        static std::atomic<int> counter { 0 };
        return session.connectionPrefix()
            + QStringLiteral("%1#%2").arg(databaseName).arg(++counter);
    }

    std::unique_ptr<Connection> openFromSettings(
        const Session& session, const QString& databaseName)
    {
        using platform::runtime::setting;
        const QString name = nextConnectionName(session, databaseName);
        // ODBC wins when both kinds of setting are present. An empty value counts as not set, for
        // the data source and for the SQLite path alike.
        if (const auto dsn = setting(QStringLiteral("KORVO_ODBC_DSN")); dsn && !dsn->isEmpty()) {
            return openOdbc(*dsn, setting(QStringLiteral("KORVO_ODBC_USER")).value_or(QString()),
                setting(QStringLiteral("KORVO_ODBC_PASSWORD")).value_or(QString()), name);
        }
        const auto path = setting(QStringLiteral("KORVO_DB"));
        if (!path || path->isEmpty()) {
            throw DatabaseError(QStringLiteral(
                "Database '%1' cannot connect by itself: set KORVO_DB (SQLite stand-in file) or "
                "KORVO_ODBC_DSN (ODBC data source), in the environment or in the KORVO_CONFIG file")
                                    .arg(databaseName));
        }
        // The empty user leaves the choice to openSqlite, which looks up KORVO_DB_USER.
        return openSqlite(*path, QString(), name);
    }

} // namespace

Database::Database(Session& session, const QString& databaseName, const QString& driverName)
    : m_session(&session)
    , m_databaseName(databaseName)
    , m_driverName(driverName)
{
    m_session->add(this);
}

Database::~Database()
{
    close();
    // Queries still registered after close() must drop their pointer to this object.
    for (Query* q : m_dataSets)
        q->forgetDatabase();
    if (m_session)
        m_session->remove(this);
}

QString Database::paramValue(const QString& name) const
{
    for (const QString& line : m_params) {
        // Splits at the first '=' only, so "A=b=c" gives "b=c" for A. The key is trimmed, the
        // value is not. A line without '=' gives an empty string that is not null, which tells it
        // from a missing line.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QStringLiteral("") : line.mid(eq + 1);
    }
    return QString();
}

void Database::open()
{
    // Also ends the recursion: a query run by the after-connect handler comes back here and finds
    // the connection already set.
    if (m_connection)
        return;
    m_owned = openFromSettings(*m_session, m_databaseName);
    m_connection = m_owned.get();
    if (!m_afterConnect)
        return;
    // The handler runs its own queries on this database, which must see it
    // connected; when it fails the connection is not kept.
    m_connecting = true;
    try {
        m_afterConnect(*this);
    } catch (...) {
        m_connecting = false;
        close();
        throw;
    }
    m_connecting = false;
}

void Database::close()
{
    closeDataSets();
    // Cleared before the owned connection is destroyed, so connected() does not report one that is
    // gone.
    m_connection = nullptr;
    m_owned.reset();
}

void Database::attach(DBHandle handle)
{
    // Attaching the same host handle again keeps its queries open; another handle closes them
    // first.
    if (m_connection == handle && !m_owned)
        return;
    close();
    m_connection = handle;
}

void Database::detach()
{
    if (m_owned)
        return; // a connection of its own is not a host handle
    closeDataSets();
    m_connection = nullptr;
}

Connection& Database::connection()
{
    // Connects on demand; an error from open() passes through to the caller.
    open();
    return *m_connection;
}

void Database::closeDataSets()
{
    // close() unregisters, so work on a copy.
    const QList<Query*> open = m_dataSets;
    for (Query* q : open)
        q->close();
}

void Database::registerDataSet(Query* query)
{
    // Listed once however often it registers, so closeDataSets() closes it once.
    if (!m_dataSets.contains(query))
        m_dataSets.append(query);
}

void Database::unregisterDataSet(Query* query) { m_dataSets.removeAll(query); }

} // namespace platform::db
