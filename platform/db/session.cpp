#include "platform/db/session.h"

#include "platform/db/database.h"
#include "platform/db/database_error.h"

namespace platform::db {

Session::Session(const QString& name, const QString& connectionPrefix)
    : m_name(name)
    , m_connectionPrefix(connectionPrefix)
{ }

Session::~Session()
{
    // Databases normally die first; one that outlives its session (a static
    // session destroyed at exit before the module's objects) must not reach
    // back into it.
    for (Database* db : m_databases)
        db->m_session = nullptr;
    m_databases.clear();
}

Database* Session::findDatabase(const QString& databaseName) const
{
    for (Database* db : m_databases) {
        if (db->databaseName().compare(databaseName, Qt::CaseInsensitive) == 0)
            return db;
    }
    return nullptr;
}

Database& Session::database(const QString& databaseName) const
{
    Database* db = findDatabase(databaseName);
    if (!db)
        throw DatabaseError(QStringLiteral("Database '%1' not found").arg(databaseName));
    return *db;
}

void Session::add(Database* database) { m_databases.append(database); }

void Session::remove(Database* database) { m_databases.removeAll(database); }

} // namespace platform::db
