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

    struct SessionTableRegistry
    {
        QMutex mutex;
        QSet<QString> names; // upper-case SCHEMA.TABLE
    };

    SessionTableRegistry& registry()
    {
        static SessionTableRegistry r;
        return r;
    }

    QStringList registeredNames()
    {
        SessionTableRegistry& r = registry();
        QMutexLocker lock(&r.mutex);
        QStringList names = r.names.values();
        names.sort();
        return names;
    }

    // The schema file's own CREATE TABLE text of SCHEMA.TABLE, or empty when
    // the schema is not attached or has no such table.
    QString definitionOf(sqlite3* db, const QString& schema, const QString& table)
    {
        if (!sqlite3_db_filename(db, schema.toUtf8().constData()))
            return {};
        const QByteArray sql = "SELECT sql FROM \"" + schema.toUtf8()
            + "\".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE";
        sqlite3_stmt* statement = nullptr;
        QString text;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
            const QByteArray name = table.toUtf8();
            sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW)
                text = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return text;
    }

} // namespace

namespace sqlite {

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

    QString withSessionTableCopies(const QString& sql)
    {
        using namespace detail;
        const std::vector<Token> tokens = tokenize(sql);
        const int count = int(tokens.size());
        auto significant = [&](int i, int step) {
            for (i += step; i >= 0 && i < count; i += step) {
                if (isSignificant(tokens[size_t(i)]))
                    return i;
            }
            return -1;
        };
        auto isDot = [&](int i) {
            return i >= 0 && tokens[size_t(i)].kind == TokenKind::Symbol
                && tokenText(sql, tokens[size_t(i)]) == QLatin1String(".");
        };
        auto isName = [&](int i) {
            return i >= 0 && tokens[size_t(i)].kind == TokenKind::Identifier;
        };
        QString out;
        out.reserve(sql.size());
        for (int i = 0; i < count; ++i) {
            const QStringView text = tokenText(sql, tokens[size_t(i)]);
            const int dot = significant(i, 1);
            const int table = isDot(dot) ? significant(dot, 1) : -1;
            // SCHEMA.TABLE, not the TABLE.COLUMN end of a longer chain.
            if (isName(i) && isName(table) && !isDot(significant(i, -1))) {
                const QString copy = sessionTableCopy(
                    text.toString() + QLatin1Char('.')
                    + tokenText(sql, tokens[size_t(table)]).toString());
                if (!copy.isEmpty()) {
                    out += copy;
                    i = table;
                    continue;
                }
            }
            out += text;
        }
        return out;
    }

} // namespace sqlite

namespace detail {

    void createSessionTableCopies(sqlite3* db)
    {
        for (const QString& name : registeredNames()) {
            const qsizetype dot = name.indexOf(QLatin1Char('.'));
            const QString definition = definitionOf(db, name.left(dot), name.mid(dot + 1));
            // The columns and constraints as the schema file declares them:
            // the copy answers the same declared types (DATE) as the table.
            const qsizetype open = definition.indexOf(QLatin1Char('('));
            if (open < 0)
                continue;
            const QString copy = sqlite::sessionTableCopy(name);
            const QByteArray sql = (QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ")
                + copy.mid(copy.indexOf(QLatin1Char('.')) + 1) + QLatin1Char(' ')
                + definition.mid(open))
                                       .toUtf8();
            char* message = nullptr;
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
                const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
                sqlite3_free(message);
                throw DatabaseError(
                    QStringLiteral("The session's copy of %1 cannot be made: %2").arg(name, text));
            }
        }
    }

} // namespace detail

} // namespace platform::db
