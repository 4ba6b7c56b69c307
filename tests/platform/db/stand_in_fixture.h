#pragma once

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

#include <QStringList>
#include <memory>

struct sqlite3;

// An in-memory SQLite stand-in with the few ERP tables the engine's own
// statements touch, and small doubles of the ERP server routines (the real
// ones live in erp/ and have their own tests). Each instance is one session
// with its "Data_Base" attached to the connection.
class StandIn
{
public:
    explicit StandIn(const QString& path = QStringLiteral(":memory:"));
    ~StandIn();

    platform::db::Connection& connection() { return *m_connection; }
    sqlite3* handle() { return m_connection->sqliteHandle(); }
    platform::db::Session& session() { return m_session; }
    platform::db::Database& database() { return m_database; }

    // Runs plain SQLite SQL on the raw handle (fixture set-up, checks).
    void exec(const char* sql);
    // First column of the first row as text (null -> "<null>").
    QString scalar(const char* sql);

    // Calls of the server doubles, in order ("SET_ROLE", "SET_NLS_PARAMETERS",
    // "SET_EMPRESA(5)", ...).
    QStringList calls() const;
    // SET ROLE is refused unless it presents this password.
    static void setExpectedRolePassword(const QString& password);

private:
    std::unique_ptr<platform::db::Connection> m_connection;
    platform::db::Session m_session;
    platform::db::Database m_database;
};

// Registers the server doubles on a handle (done by StandIn; exposed for
// connections a test opens by other roads).
void registerServerDoubles(sqlite3* db);
void createMinimalSchema(sqlite3* db);

// Makes the seven empty files of a stand-in database at `path` (the main file
// and one per schema, each marked as a stand-in's), as korvo-erp create
// would without the ERP tables: opening never creates them.
void createStandInFiles(const QString& path);
