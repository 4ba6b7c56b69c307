#pragma once

#include "platform/db/db_export.h"

#include <QList>
#include <QString>

namespace platform::db {

class Database;

// A registry of databases by name. Each module owns its own Session (the
// modules' one is named "Default"), so two modules loaded in one process each
// find their own "Data_Base". Names are matched without regard to case.
// `connectionPrefix` is put before the Qt connection names of the databases
// that connect by themselves, keeping the process-wide Qt registry apart per
// module (e.g. "ruralacq_report/"). A database may outlive its session only
// to be destroyed.
class PLATFORM_DB_EXPORT Session
{
public:
    explicit Session(const QString& name = QStringLiteral("Default"),
        const QString& connectionPrefix = QString());
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    QString name() const { return m_name; }
    QString connectionPrefix() const { return m_connectionPrefix; }

    // nullptr when no database of that name (any case) belongs to the session.
    Database* findDatabase(const QString& databaseName) const;
    // Throws DatabaseError "Database 'x' not found" when missing.
    Database& database(const QString& databaseName) const;
    QList<Database*> databases() const { return m_databases; }

private:
    friend class Database;
    void add(Database* database);
    void remove(Database* database);

    QString m_name;
    QString m_connectionPrefix;
    QList<Database*> m_databases;
};

} // namespace platform::db
