#include "platform/db/sqlite_stand_in.h"

#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "platform/db/oracle_functions_p.h"
#include "platform/db/session_tables_p.h"
#include "platform/runtime/date_serial.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace platform::db::sqlite {

using detail::ConnectionState;

namespace {

    struct StateRegistry
    {
        QMutex mutex;
        QHash<sqlite3*, std::shared_ptr<ConnectionState>> states;
    };

    StateRegistry& registry()
    {
        static StateRegistry r;
        return r;
    }

    // The pointer is lent: it stays good until releaseConnection removes the entry or a new set-up
    // of the same handle replaces it. The lock covers the look-up, not the use of the state
    // afterwards.
    ConnectionState* stateOf(sqlite3* db)
    {
        StateRegistry& r = registry();
        QMutexLocker lock(&r.mutex);
        const auto it = r.states.constFind(db);
        return it == r.states.constEnd() ? nullptr : it->get();
    }

    ConnectionState& requireState(sqlite3* db)
    {
        ConnectionState* s = stateOf(db);
        if (!s)
            throw DatabaseError(QStringLiteral("Not a connection of the SQLite stand-in"));
        return *s;
    }

    // A connection without an SQLite handle runs on another driver and has no state to change.
    sqlite3* handleOf(Connection& connection)
    {
        if (!connection.sqliteHandle())
            throw DatabaseError(QStringLiteral("Not a connection of the SQLite stand-in"));
        return connection.sqliteHandle();
    }

    // Runs several statements separated by semicolons, which the DUAL and cache set-up need. The
    // message is copied before its buffer is freed.
    void exec(sqlite3* db, const char* sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
            sqlite3_free(message);
            throw DatabaseError(text);
        }
    }

    // The file is bound as a value, so quotes in a path need no escaping. The schema is an
    // identifier and becomes part of the text, so it has to be a plain name.
    void attach(sqlite3* db, const QString& file, const char* schema)
    {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QByteArray("ATTACH DATABASE ?1 AS ") + schema;
        int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray path = file.toUtf8();
            sqlite3_bind_text(st, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE && rc != SQLITE_OK)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), rc);
    }

    // The result is ignored on purpose: this runs while another error is on its way to the caller
    // and must not replace it.
    void detach(sqlite3* db, const char* schema)
    {
        const QByteArray sql = QByteArray("DETACH DATABASE ") + schema;
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }

    // The application id of an open database of the connection; reading it
    // is also the first read of the file, where a file that is no SQLite
    // database fails.
    int applicationId(sqlite3* db, const char* schema)
    {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QByteArray("PRAGMA \"") + schema + "\".application_id";
        int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        int id = 0;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW)
                id = sqlite3_column_int(st, 0);
        }
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW)
            throw DatabaseError(message, rc);
        return id;
    }

    // Refuses a file of the database that is not one of a stand-in.
    void requireStandInFile(sqlite3* db, const char* schema, const QString& file)
    {
        int id = 0;
        // A read failure is thrown again with the file's name in front, keeping SQLite's code; a
        // readable file with another id gets its own message below.
        try {
            id = applicationId(db, schema);
        } catch (const DatabaseError& error) {
            throw DatabaseError(
                QStringLiteral("%1 cannot be read as a file of the stand-in database: %2")
                    .arg(file, error.message()),
                error.nativeCode());
        }
        if (id != kStandInApplicationId)
            throw DatabaseError(QStringLiteral("%1 is not a file of a stand-in database of the "
                                               "ERP (korvo-erp create makes one)")
                                    .arg(file));
    }

    // Testing for the file first gives a message that names the missing schema, where SQLite would
    // report a general open error.
    void attachSchemaFile(sqlite3* db, const QString& file, const char* schema)
    {
        if (!QFileInfo(file).isFile())
            throw DatabaseError(
                QStringLiteral("The file of schema %1 of the stand-in database is missing: %2")
                    .arg(QLatin1String(schema), file));
        try {
            // SQLite reads the name as a URI when the handle was opened with SQLITE_OPEN_URI or
            // URI names are enabled for the process; set-up with schema files depends on that.
            attach(db, existingFileUri(file), schema);
        } catch (const DatabaseError& error) {
            throw DatabaseError(
                QStringLiteral("%1 cannot be opened: %2").arg(file, error.message()),
                error.nativeCode());
        }
        // The id can be read only through the connection, so the file is attached first and
        // detached again if it is refused.
        try {
            requireStandInFile(db, schema, file);
        } catch (...) {
            detach(db, schema);
            throw;
        }
    }

    bool isAttached(sqlite3* db, const char* schema)
    {
        return sqlite3_db_filename(db, schema) != nullptr;
    }

    // The page cache and the memory map of each schema file, sized to the
    // file. With SQLite's defaults (a cache of about 2 MB and no map) the
    // report's index look-ups in tables of a million notes turn into a pread
    // call each once the cache is full; mapped, a page is read where it lies.
    // The map is address space, not memory: pages are read as they are
    // touched. Files that grow past their map are read as before.
    void sizePageCaches(sqlite3* db)
    {
        constexpr qint64 kMiB = 1024 * 1024;
        for (const char* schema : kSchemas) {
            const char* file = sqlite3_db_filename(db, schema);
            if (!file || !*file)
                continue; // in memory
            const qint64 bytes = QFileInfo(QString::fromUtf8(file)).size();
            // Half as much again leaves room for growth. A file of 100 MiB gets a map of 150 MiB
            // and a cache of 25 MiB; one of 1 MiB gets the lower limits, 16 MiB and 2 MiB. The
            // cache reaches its limit of 64 MiB with a file of 256 MiB.
            const qint64 map = std::clamp(bytes + bytes / 2, 16 * kMiB, 2047 * kMiB);
            const qint64 cacheKiB = std::clamp(bytes / 4, 2 * kMiB, 64 * kMiB) / 1024;
            // A negative cache_size counts KiB, a positive one pages. The 100 MiB file above
            // therefore gets -25600.
            const QByteArray sql = QByteArray("PRAGMA ") + schema
                + ".mmap_size = " + QByteArray::number(map) + "; PRAGMA " + schema
                + ".cache_size = " + QByteArray::number(-cacheKiB);
            exec(db, sql.constData());
        }
    }

} // namespace

// Order matters here: the main file is checked before others are attached, and the session copies
// and cache sizes need the attached schemas. On failure the state is removed and the error passed
// on; the handle is not closed.
void setUpConnection(sqlite3* db, const QString& mainPath, const QString& user)
{
    auto state = std::make_shared<ConnectionState>();
    state->user = user;
    {
        StateRegistry& r = registry();
        QMutexLocker lock(&r.mutex);
        // Done before the steps that may throw, so that the catch below has one thing to undo. An
        // entry left under the same handle is replaced.
        r.states.insert(db, state);
    }
    try {
        // Oracle fails on an unknown double-quoted name instead of reading it
        // as a string.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        // LIKE tells upper from lower case in Oracle, while SQLite by default ignores the case of
        // ASCII letters.
        exec(db, "PRAGMA case_sensitive_like = ON");
        const bool memory = mainPath.isEmpty() || mainPath == QLatin1String(":memory:");
        if (!memory)
            requireStandInFile(db, "main", mainPath);
        // A schema's file is the main path with a dot and the schema name added: "erp.db" and
        // schema X give "erp.db.X". In memory, each attached ":memory:" is a separate empty
        // database. Schemas already attached are kept.
        for (const char* schema : kSchemas) {
            if (isAttached(db, schema))
                continue;
            if (memory)
                attach(db, QStringLiteral(":memory:"), schema);
            else
                attachSchemaFile(db, mainPath + QLatin1Char('.') + QLatin1String(schema), schema);
        }
        // DUAL must hold exactly one row, or every SELECT from it would repeat its result. The NOT
        // EXISTS test keeps it at one when set-up runs again on the same handle.
        exec(db,
            "CREATE TEMP TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1));"
            "INSERT INTO temp.DUAL (DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM temp.DUAL);");
        detail::createSessionTableCopies(db);
        // A plain pointer is passed; the registry's shared_ptr keeps the state alive after this
        // function returns.
        detail::registerOracleFunctions(db, state.get());
        sizePageCaches(db);
    } catch (...) {
        releaseConnection(db);
        throw;
    }
}

QString existingFileUri(const QString& path)
{
    // Percent-encoded, so that '?', '#' and '%' in a name stay part of it.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // "/data/a#1.db" becomes "file:/data/a%231.db?mode=rw". With mode=rw SQLite fails on a missing
    // file instead of creating an empty one.
    return QStringLiteral("file:")
        + QString::fromLatin1(QUrl::toPercentEncoding(absolute, QByteArrayLiteral("/")))
        + QStringLiteral("?mode=rw");
}

// Does nothing for a handle that has no state. Pointers obtained from stateOf must not be used
// after this.
void releaseConnection(sqlite3* db)
{
    StateRegistry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.states.remove(db);
}

void setClockOffset(Connection& connection, double days)
{
    setClockOffset(handleOf(connection), days);
}

// The offset is in days and may be negative: 0.5 puts sysdate twelve hours ahead of the real
// clock.
void setClockOffset(sqlite3* db, double days) { requireState(db).clockOffset = days; }

double clockOffset(sqlite3* db)
{
    const ConnectionState* s = stateOf(db);
    return s ? s->clockOffset : 0.0;
}

// Computed afresh at each call, so the shifted clock keeps running rather than standing still.
double sysdate(sqlite3* db) { return platform::runtime::nowSerial() + clockOffset(db); }

void setUser(Connection& connection, const QString& user) { setUser(handleOf(connection), user); }

void setUser(sqlite3* db, const QString& user) { requireState(db).user = user; }

QString user(sqlite3* db)
{
    const ConnectionState* s = stateOf(db);
    return s ? s->user : QString();
}

void setDateLanguage(Connection& connection, const QString& language)
{
    setDateLanguage(handleOf(connection), language);
}

void setDateLanguage(sqlite3* db, const QString& language)
{
    // Checked before the state is touched, so a refused language leaves the previous one in force.
    if (!detail::isLanguageKnown(language))
        throw DatabaseError(QStringLiteral(
            "ORA-12705: Cannot access NLS data files or invalid environment specified (%1)")
                                .arg(language));
    // Kept in upper case, so dateLanguage answers one spelling however it was set.
    requireState(db).dateLanguage = language.toUpper();
}

QString dateLanguage(sqlite3* db)
{
    const ConnectionState* s = stateOf(db);
    return s ? s->dateLanguage : QStringLiteral("PORTUGUESE");
}

// Stored as given, without the check and the change of case that the language gets.
void setDateFormat(sqlite3* db, const QString& format) { requireState(db).dateFormat = format; }

QString dateFormat(sqlite3* db)
{
    const ConnectionState* s = stateOf(db);
    // The default comes from a fresh ConnectionState, so it is the format a newly set-up
    // connection starts with.
    return s ? s->dateFormat : ConnectionState().dateFormat;
}

} // namespace platform::db::sqlite
