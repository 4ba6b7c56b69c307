/*
 * Keeps a process-wide set of SCHEMA.TABLE names and gives each connection an empty temp table for
 * every one of them that its attached schemas define. Statements reach the copy because
 * SCHEMA.TABLE in their text becomes temp.SCHEMA_TABLE; creation and rewriting both take that name
 * from sessionTableCopy, so they cannot drift apart. Register names before setting up a
 * connection: the copies are made once, from the names known at that moment, while the rewrite
 * follows the set as it stands at each call.
 */
#include "platform/db/session_tables_p.h"

#include "platform/db/database_error.h"
#include "platform/db/sql_tokenizer_p.h"
#include "platform/db/sqlite_stand_in.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

namespace platform::db {

namespace {

    // The names are read and changed with the mutex held, since connections on different threads
    // share this one set.
    struct SessionTableRegistry
    {
        QMutex mutex;
        QSet<QString> names; // upper-case SCHEMA.TABLE
    };

    // Built on first use, so a registration made while another file's static objects are being
    // constructed still finds a live registry.
    SessionTableRegistry& registry()
    {
        static SessionTableRegistry r;
        return r;
    }

    // Hands out a snapshot so that no lock is held while SQL runs. createSessionTableCopies calls
    // sessionTableCopy for each name, which takes the same non-recursive mutex and would deadlock
    // otherwise. Sorting gives a fixed order of creation, which a QSet does not have.
    QStringList registeredNames()
    {
        SessionTableRegistry& r = registry();
        QMutexLocker lock(&r.mutex);
        QStringList names = r.names.values();
        names.sort();
        return names;
    }

    struct Definition
    {
        QString name;
        QString sql; // as the schema file keeps it
    };

    [[noreturn]] void copyFails(const QString& name, const QString& why)
    {
        throw DatabaseError(
            QStringLiteral("The session's copy of %1 cannot be made: %2").arg(name, why));
    }

    // The schema file's own CREATE text of SCHEMA.TABLE (`type` "table") or
    // of its indexes ("index"); nothing when the schema is not attached or
    // has no such table. A definition that cannot be read fails here, naming
    // the table, rather than later as "no such table".
    QList<Definition> definitionsOf(
        sqlite3* db, const QString& schema, const char* type, const QString& table)
    {
        // A null file name is taken as "not attached". An in-memory schema has an empty name
        // rather than a null one, so it goes on to the query.
        if (!sqlite3_db_filename(db, schema.toUtf8().constData()))
            return {};
        // A schema name cannot be bound, so it is quoted into the text; the type and table are
        // bound. NOCASE is needed because registered names are upper case and the file may spell
        // them otherwise. Rows with null sql are the automatic indexes of PRIMARY KEY and UNIQUE
        // constraints, which SQLite makes again from the copied column list.
        const QByteArray sql = "SELECT name, sql FROM \"" + schema.toUtf8()
            + "\".sqlite_master WHERE type = ?1 AND tbl_name = ?2 COLLATE NOCASE"
              " AND sql IS NOT NULL ORDER BY name";
        sqlite3_stmt* statement = nullptr;
        QList<Definition> definitions;
        int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray name = table.toUtf8();
            sqlite3_bind_text(statement, 1, type, -1, SQLITE_STATIC);
            sqlite3_bind_text(statement, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
                definitions.append({ QString::fromUtf8(reinterpret_cast<const char*>(
                                         sqlite3_column_text(statement, 0))),
                    QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))) });
        }
        // Read before sqlite3_finalize, which can change the connection's error text.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        // A full read ends in SQLITE_DONE, so this one test catches both a failed prepare and a
        // step that broke off midway.
        if (rc != SQLITE_DONE)
            copyFails(schema + QLatin1Char('.') + table,
                QStringLiteral("its definition cannot be read from schema %1: %2")
                    .arg(schema, message));
        return definitions;
    }

    // The text is copied out and SQLite's buffer freed before copyFails, which throws and does not
    // return.
    void execCopy(sqlite3* db, const QString& name, const QString& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
            sqlite3_free(message);
            copyFails(name, text);
        }
    }

} // namespace

namespace sqlite {

    // Requires exactly one dot, because createSessionTableCopies splits the name there. "
    // erp.notes " is kept as "ERP.NOTES"; registering it again changes nothing.
    void registerSessionTable(const QString& dottedName)
    {
        const QString name = dottedName.trimmed().toUpper();
        if (name.count(QLatin1Char('.')) != 1)
            throw DatabaseError(
                QStringLiteral("A session table is named SCHEMA.TABLE: %1").arg(dottedName));
        SessionTableRegistry& r = registry();
        QMutexLocker lock(&r.mutex);
        r.names.insert(name);
    }

    // Empty for a name that is not registered, which callers read as "leave it alone". "erp.notes"
    // gives "temp.ERP_NOTES"; keeping the schema in the name separates tables of the same name in
    // two schemas.
    QString sessionTableCopy(const QString& dottedName)
    {
        const QString name = dottedName.trimmed().toUpper();
        {
            SessionTableRegistry& r = registry();
            QMutexLocker lock(&r.mutex);
            if (!r.names.contains(name))
                return {};
        }
        return QStringLiteral("temp.") + QString(name).replace(QLatin1Char('.'), QLatin1Char('_'));
    }

    // Works on tokens, so a table name inside a literal or comment is left as it is. "FROM
    // erp.notes n" becomes "FROM temp.ERP_NOTES n".
    QString withSessionTableCopies(const QString& sql)
    {
        using namespace detail;
        const TokenView v(sql);
        const int count = v.size();
        QString out;
        out.reserve(sql.size());
        for (int i = 0; i < count; ++i) {
            // A chain begins at a name that follows no dot: the TABLE.COLUMN
            // end of SCHEMA.TABLE.COLUMN is no SCHEMA.TABLE.
            if (v.at(i).kind == TokenKind::Identifier && !v.isSymbol(v.prevSig(i, 0), ".")) {
                const NameChain chain = v.chainAt(i, count);
                if (const QString copy = onSessionTableCopy(chain.names); !copy.isEmpty()) {
                    out += copy;
                    // Skips the whole chain, including spaces and comments around its dots; the
                    // loop's ++i then moves to the token after it.
                    i = chain.last;
                    continue;
                }
            }
            out += v.text(i);
        }
        return out;
    }

} // namespace sqlite

namespace detail {

    // The first two names decide: {erp, notes, id} gives "temp.ERP_NOTES.id". A lone name is never
    // a session table.
    QString onSessionTableCopy(const QStringList& names)
    {
        if (names.size() < 2)
            return {};
        QString copy = sqlite::sessionTableCopy(names[0] + QLatin1Char('.') + names[1]);
        if (copy.isEmpty())
            return {};
        for (qsizetype k = 2; k < names.size(); ++k)
            copy += QLatin1Char('.') + names[k];
        return copy;
    }

    void createSessionTableCopies(sqlite3* db)
    {
        for (const QString& name : registeredNames()) {
            const qsizetype dot = name.indexOf(QLatin1Char('.'));
            const QString schema = name.left(dot);
            const QString table = name.mid(dot + 1);
            const auto tables = definitionsOf(db, schema, "table", table);
            if (tables.isEmpty())
                continue;
            // The columns, constraints and indexes as the schema file declares
            // them: the copy answers the same declared types (DATE) and the
            // report statements reach it through the same index.
            const QString copy = sqlite::sessionTableCopy(name).mid(qsizetype(sizeof "temp.") - 1);
            const QString& definition = tables.first().sql;
            // Everything from the first bracket on is reused, so "CREATE TABLE NOTES (ID NUMBER)"
            // yields "CREATE TEMP TABLE IF NOT EXISTS ERP_NOTES (ID NUMBER)".
            const qsizetype columns = definition.indexOf(QLatin1Char('('));
            if (columns < 0)
                copyFails(
                    name, QStringLiteral("its definition has no column list: %1").arg(definition));
            execCopy(db, name,
                QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + copy + QLatin1Char(' ')
                    + definition.mid(columns));
            for (const Definition& index : definitionsOf(db, schema, "index", table)) {
                const qsizetype indexColumns = index.sql.indexOf(QLatin1Char('('));
                if (indexColumns < 0)
                    continue;
                // UNIQUE stands before the bracket and is cut off with the old name, so it has to
                // be carried over separately.
                const bool unique
                    = index.sql.startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive);
                // The schema prefix keeps equal index names of two schemas apart within temp. The
                // table after ON stays unqualified, as SQLite's syntax demands. One arg() call
                // with all the values matters: a "%1" inside the index text is then not taken for
                // a placeholder.
                execCopy(db, name,
                    QStringLiteral("CREATE %1INDEX IF NOT EXISTS temp.%2_%3 ON %4 %5")
                        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), schema, index.name,
                            copy, index.sql.mid(indexColumns)));
            }
        }
    }

} // namespace detail

} // namespace platform::db
