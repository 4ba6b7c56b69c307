#pragma once

#include "platform/db/connection.h"
#include "platform/db/db_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform::db {

class Query;
class Session;

// A named database of a session (the BDE database component): the place
// queries find their connection through.
//
// It is connected in one of two ways:
//  - attach(handle): adopts a connection someone else opened (the host's).
//    No login and no after-connect handler. The connection stays the
//    owner's; detach() or destruction only lets go of it.
//  - open() (also run on demand when a query opens while not connected):
//    opens a connection of its own from the settings, then runs the
//    after-connect handler. SQLite path: setting KORVO_DB; ODBC: setting
//    KORVO_ODBC_DSN with KORVO_ODBC_USER / KORVO_ODBC_PASSWORD (settings are
//    read through platform::runtime::setting: environment, then the
//    KORVO_CONFIG file). When the handler throws, the connection is closed
//    again and the error goes to the caller.
class PLATFORM_DB_EXPORT Database
{
public:
    explicit Database(Session& session, const QString& databaseName = QStringLiteral("Data_Base"),
        const QString& driverName = QStringLiteral("ORACLE"));
    ~Database(); // closes its datasets, lets go of / closes its connection
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Session& session() const { return *m_session; }
    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& name) { m_databaseName = name; }
    // Driver tag of the original configuration ("ORACLE"); informative only:
    // the connection in use decides the dialect.
    QString driverName() const { return m_driverName; }
    void setDriverName(const QString& name) { m_driverName = name; }
    bool loginPrompt() const { return m_loginPrompt; }
    void setLoginPrompt(bool on) { m_loginPrompt = on; }

    // Connection parameters as name=value lines; replaced as a whole by the
    // host's list. Kept opaque except for paramValue lookups.
    QStringList& params() { return m_params; }
    const QStringList& params() const { return m_params; }
    // Value of the first line named `name` (case-insensitive); null QString
    // when there is no such line.
    QString paramValue(const QString& name) const;

    bool connected() const { return m_connection != nullptr; }
    void open(); // self-connect (no-op when connected)
    void close(); // closes datasets; lets go of / closes the connection
    void setConnected(bool on) { on ? open() : close(); }

    void setAfterConnect(std::function<void(Database&)> handler)
    {
        m_afterConnect = std::move(handler);
    }

    void attach(DBHandle handle); // closes a connection of its own first
    void detach(); // closes datasets, lets go of the attached handle
    // The connection in use; nullptr when not connected.
    DBHandle handle() const { return m_connection; }
    bool isAttached() const { return m_connection && !m_owned; }
    // The connection, self-connecting first when needed.
    Connection& connection();

    // Closes every open query of this database.
    void closeDataSets();
    int dataSetCount() const { return int(m_dataSets.size()); }

private:
    friend class Query;
    friend class Session;
    void registerDataSet(Query* query);
    void unregisterDataSet(Query* query);

    Session* m_session; // null once the session is gone
    QString m_databaseName;
    QString m_driverName;
    bool m_loginPrompt = false;
    QStringList m_params;
    std::function<void(Database&)> m_afterConnect;
    Connection* m_connection = nullptr;
    std::unique_ptr<Connection> m_owned;
    bool m_connecting = false;
    QList<Query*> m_dataSets;
};

} // namespace platform::db
