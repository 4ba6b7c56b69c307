#pragma once
// A fresh stand-in ERP database in a private temporary folder, with the ERP
// server functions installed and a connection open on it, for tests that
// need the real SQLite stand-in.

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

struct sqlite3;

namespace korvo::testing {

class StandInDatabase
{
public:
    // Creates the database and loads the named fixtures in order. `user` is
    // what USER answers on the connection (empty: the connection's default).
    explicit StandInDatabase(
        const QStringList& fixtures = { QStringLiteral("reference"), QStringLiteral("base") },
        const QString& user = QString());
    ~StandInDatabase();

    QString path() const { return m_path; }
    platform::db::Connection& connection() { return *m_connection; }
    platform::db::DBHandle handle() { return m_connection.get(); }
    sqlite3* raw() { return m_connection->sqliteHandle(); }

    void load(const QString& fixture);
    // Runs plain SQLite SQL on the raw handle (set-up and checks); the
    // session tables it names are this connection's copies.
    void exec(const QString& sql);
    // The first column of the first row as text ("" for NULL / no row), with
    // the session tables read as exec writes them.
    QString scalar(const QString& sql);
    // Another connection on the same files.
    std::unique_ptr<platform::db::Connection> openAnother();

    // A plain SQLite handle on one file, without the stand-in's set-up (for
    // looking at or tampering with a file as another program would).
    struct RawClose
    {
        void operator()(sqlite3* db) const;
    };
    static std::unique_ptr<sqlite3, RawClose> rawOpen(const QString& file);

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<platform::db::Connection> m_connection;
};

} // namespace korvo::testing
