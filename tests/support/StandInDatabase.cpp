/*
 * Builds a database file in the temporary folder, opens a connection on it and loads the fixtures
 * through that connection's raw handle. The SQL helpers use the same handle, while rawOpen gives a
 * separate one that its holder closes.
 */
#include "tests/support/StandInDatabase.h"

#include "erp/server.h"
#include "erp/stand_in_database.h"
#include "platform/db/sqlite_stand_in.h"

#include <sqlite3.h>

#include <stdexcept>

namespace korvo::testing {

StandInDatabase::StandInDatabase(const QStringList& fixtures, const QString& user)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    erp::installServer();
    m_path = m_dir.filePath(QStringLiteral("erp.db"));
    erp::create(m_path);
    // load() reaches the database through m_connection, so this must come before the first
    // fixture.
    m_connection = platform::db::openSqlite(m_path, user);
    for (const QString& fixture : fixtures)
        load(fixture);
}

// Members go in reverse order: the connection first, then the folder holding its file.
StandInDatabase::~StandInDatabase() = default;

void StandInDatabase::load(const QString& fixture) { erp::loadFixture(raw(), fixture); }

void StandInDatabase::exec(const QString& sql) { erp::runScript(raw(), sql); }

QString StandInDatabase::scalar(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = platform::db::sqlite::withSessionTableCopies(sql).toUtf8();
    if (sqlite3_prepare_v2(raw(), text.constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(raw()));
    QString result;
    // Any step result other than a row leaves the text empty. The text is copied here because
    // finalizing the statement frees the column's buffer.
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
        result
            = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return result;
}

std::unique_ptr<platform::db::Connection> StandInDatabase::openAnother()
{
    return platform::db::openSqlite(m_path);
}

void StandInDatabase::RawClose::operator()(sqlite3* db) const { sqlite3_close(db); }

std::unique_ptr<sqlite3, StandInDatabase::RawClose> StandInDatabase::rawOpen(const QString& file)
{
    sqlite3* db = nullptr;
    // Without the create flag, a missing file is an error instead of a new empty database.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.toStdString());
    }
    return std::unique_ptr<sqlite3, RawClose>(db);
}

} // namespace korvo::testing
