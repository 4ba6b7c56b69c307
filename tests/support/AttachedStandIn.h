#pragma once
// A fresh stand-in ERP database reached through a database of a private
// session, the way a module reaches the host's connection. The connection
// answers USER as "KORVO" whatever the environment says.

#include "tests/support/StandInDatabase.h"

#include "platform/db/database.h"
#include "platform/db/session.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace korvo::testing {

class AttachedStandIn
{
public:
    // Loads `fixtures` in order; `sessionName` names the private session.
    AttachedStandIn(const QString& sessionName, const QStringList& fixtures);

    platform::db::Connection& connection() { return m_db.connection(); }
    platform::db::DBHandle handle() { return m_db.handle(); }
    platform::db::Database& database() { return *m_database; }
    platform::db::Session& session() { return *m_session; }
    QString path() const { return m_db.path(); }

    // Runs a statement through the engine (Oracle SQL, adapter on SQLite).
    void exec(const QString& sql);
    // Runs plain SQLite SQL on the raw handle (set-up of bulk rows).
    void execRaw(const QString& sql) { m_db.exec(sql); }

private:
    // Declared in the order they are needed; they go in reverse.
    StandInDatabase m_db;
    std::unique_ptr<platform::db::Session> m_session;
    std::unique_ptr<platform::db::Database> m_database;
};

} // namespace korvo::testing
