/*
 * Runs SQL text on SQLite or ODBC and holds the full result in memory, where a cursor and the
 * Field objects read it. The text passes through stages: ensureParsed finds the parameter names,
 * prepared turns it into positional statements for the connection's dialect, and run binds,
 * executes and reads the rows into a local Result. Only after every statement has succeeded are
 * the fields, cells and row count put in place. Fields hold no data: they look up the cell at the
 * query's current row. close must run while the database object is still alive, because it
 * unregisters the query there.
 */
#include "platform/db/query.h"

#include "platform/db/cell_store_p.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/date_text_comparisons_p.h"
#include "platform/db/oracle_adapter.h"
#include "platform/db/oracle_functions_p.h"
#include "platform/db/session.h"
#include "platform/db/sql_params.h"
#include "platform/runtime/date_serial.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstring>
#include <sqlite3.h>

namespace platform::db {

using platform::runtime::Value;
using platform::runtime::ValueKind;

// The statement text made ready for one dialect: one or more statements with
// '?' placeholders and the parameter name of each placeholder.
struct PreparedText
{
    // Only one of sqlUtf8 and sql is filled, depending on the dialect prepared was called for.
    struct Statement
    {
        QByteArray sqlUtf8; // SQLite
        QString sql; // ODBC
        // One entry for each '?', in order, so a name used twice is listed twice and bound twice.
        QStringList occurrences;
        // Values the adapter supplies with its statement. boundValue looks here before the query's
        // own parameters; for ODBC the list is empty.
        QList<QPair<QString, Value>> boundValues;
    };
    QVector<Statement> statements;
};

namespace {

    // A shared instance, so that cell can return a reference even when there is no cell to refer
    // to.
    const Value& nullValue()
    {
        static const Value v = Value::null();
        return v;
    }

    Value integerCell(qint64 v)
    {
        // Integers come back as 32-bit, or as doubles when too large: the system
        // treats 64-bit values as unsupported.
        if (v >= INT32_MIN && v <= INT32_MAX)
            return Value(int(v));
        // 2147483647 stays an integer, 2147483648 becomes a double. Beyond 2^53 a double no longer
        // holds every integer exactly.
        return Value(double(v));
    }

    // Looks for substrings, so lengths and prefixes do not matter: VARCHAR2(20) gives String,
    // TIMESTAMP gives Date, INTEGER gives Int32. The first match wins, which makes the order of
    // the tests part of the result. Anything unmatched, such as NUMBER(10), is read as Float64.
    ValueKind kindFromDeclaredType(const QString& declared)
    {
        const QString t = declared.toUpper();
        if (t.isEmpty())
            return ValueKind::Empty; // decided by the data
        if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
            return ValueKind::Date;
        if (t.contains(QLatin1String("INT")))
            return ValueKind::Int32;
        if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB"))
            || t.contains(QLatin1String("TEXT")))
            return ValueKind::String;
        if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("RAW")))
            return ValueKind::Blob;
        return ValueKind::Float64;
    }

    // Masks the statement's own bound values in an error text before it reaches the caller. Values
    // of one or two characters are left alone: replacing a "1" would blot out every 1 in the
    // message.
    QString scrub(QString message, const PreparedText::Statement& st)
    {
        for (const auto& [name, value] : st.boundValues) {
            const QString secret = value.asString();
            if (secret.size() >= 3)
                message.replace(secret, QStringLiteral("********"));
        }
        return message;
    }

} // namespace

// ---------------------------------------------------------------------------

Query::Query(Session& session, const QString& databaseName)
    : m_session(&session)
    , m_databaseName(databaseName)
{ }

// Pins the query to this database: resolveDatabase returns it without a lookup by name until
// setDatabaseName or forgetDatabase drops the pin.
Query::Query(Database& database)
    : m_session(&database.session())
    , m_fixedDatabase(&database)
    , m_databaseName(database.databaseName())
{ }

// Closing unregisters the query, so the database does not keep a pointer to a destroyed object.
Query::~Query() { close(); }

// The open result belongs to the old database, so it is closed before the name changes. A pinned
// database is dropped too, otherwise it would still win over the new name.
void Query::setDatabaseName(const QString& name)
{
    close();
    m_databaseName = name;
    m_fixedDatabase = nullptr;
}

// Parses lazily, by comparing the current text with the text parsed last. Values survive a change
// of text by name, ignoring case: going from ":ID" to ":id AND X = :X" keeps the value of ID and
// leaves X Empty. The Param objects themselves are replaced, so references and pointers obtained
// earlier do not outlive a change of text.
void Query::ensureParsed()
{
    const QString current = text();
    if (m_parsed && current == m_parsedText)
        return;
    // An open result came from the old text and must not be read as if it belonged to the new one.
    if (m_active)
        close();
    const ParsedParams parsed = parseParams(current);
    std::deque<Param> fresh;
    for (const QString& name : parsed.names) {
        Param p(name);
        for (const Param& old : m_params) {
            if (old.name().compare(name, Qt::CaseInsensitive) == 0) {
                p.setValue(old.value());
                break;
            }
        }
        fresh.push_back(p);
    }
    m_params.swap(fresh);
    m_parsedText = current;
    m_parsed = true;
    // The dialect text was built from the old statement; prepared makes it again on the next run.
    m_prepared.reset();
}

namespace {

    // The date columns of a derived table, as the stand-in declares them (or
    // as the query's type hints say), found by preparing it without running.
    QSet<QString> dateColumnsOf(
        sqlite3* h, const QString& innerOracleSql, const QHash<QString, ValueKind>& hints)
    {
        QVector<AdaptedStatement> adapted;
        try {
            adapted = OracleAdapter::adapt(innerOracleSql);
        } catch (const DatabaseError&) {
            return {}; // the run itself reports it
        }
        // Several statements, or none, cannot stand inside the SELECT built below.
        if (adapted.size() != 1)
            return {};
        // The line break before the parenthesis ends a trailing "--" comment in the inner text,
        // which would otherwise swallow the ")".
        const QByteArray sql
            = QByteArrayLiteral("SELECT * FROM (") + adapted.front().sql.toUtf8() + "\n)";
        sqlite3_stmt* stmt = nullptr;
        QSet<QString> dates;
        if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK
            && stmt) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
                const char* decl = sqlite3_column_decltype(stmt, c);
                // A hint beats the declared type, the same precedence run uses for the result
                // columns. An expression has no declared type, so without a hint it does not count
                // as a date here.
                const auto hint = hints.constFind(name.toUpper());
                const ValueKind kind = hint != hints.constEnd()
                    ? *hint
                    : kindFromDeclaredType(decl ? QString::fromUtf8(decl) : QString());
                if (kind == ValueKind::Date)
                    dates.insert(name);
            }
        }
        // sqlite3_finalize ignores a null statement, so a failed prepare can end here as well.
        sqlite3_finalize(stmt);
        return dates;
    }

} // namespace

// Builds the dialect text once and keeps it until the statement, a type hint or the dialect
// changes. Call ensureParsed first, since this reads m_parsedText. The new text is assembled in a
// local object and stored last, so an exception from the adapter leaves no half-built cache.
const PreparedText& Query::prepared(Connection& connection)
{
    const bool sqlite = connection.isSqlite();
    if (m_prepared && m_preparedForSqlite == sqlite)
        return *m_prepared;
    auto p = std::make_shared<PreparedText>();
    // Each adapted statement is parsed separately, so that its occurrences line up with its own
    // '?' marks and not with those of the whole text.
    auto add = [&](const QString& sql, const QList<QPair<QString, Value>>& bound) {
        const ParsedParams parsed = parseParams(sql);
        PreparedText::Statement st;
        if (sqlite)
            st.sqlUtf8 = parsed.positionalSql.toUtf8();
        else
            st.sql = parsed.positionalSql;
        st.occurrences = parsed.occurrences;
        st.boundValues = bound;
        p->statements.append(st);
    };
    if (sqlite) {
        sqlite3* h = connection.sqliteHandle();
        // Works on the Oracle text, so it has to come before the adapter. The callback is handed
        // the inner SELECT of a derived table and answers which of its columns are dates.
        const QString text = detail::rewriteDateTextComparisons(
            m_parsedText, [&](const QString& inner) { return dateColumnsOf(h, inner, m_hints); });
        for (const AdaptedStatement& a : OracleAdapter::adapt(text))
            add(a.sql, a.boundValues);
    } else {
        add(m_parsedText, {});
    }
    m_prepared = p;
    m_preparedForSqlite = sqlite;
    return *m_prepared;
}

int Query::paramCount()
{
    ensureParsed();
    return int(m_params.size());
}

// The reference is good until the statement text changes and is parsed again.
Param& Query::paramAt(int index)
{
    ensureParsed();
    if (index < 0 || index >= int(m_params.size()))
        throw DatabaseError(QStringLiteral("Parameter index %1 out of range").arg(index));
    return m_params[size_t(index)];
}

// Ignores case and returns null when the name is unknown; param is the variant that throws.
Param* Query::findParam(const QString& name)
{
    // A statement just written has not been searched for parameters yet.
    ensureParsed();
    for (Param& p : m_params) {
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

Param& Query::param(const QString& name)
{
    ensureParsed();
    if (Param* p = findParam(name))
        return *p;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

// Names are stored in upper case because the lookups convert the column name the same way. The
// hint takes effect at the next run; fields already open keep their kind.
void Query::setFieldTypeHint(const QString& fieldName, ValueKind kind)
{
    m_hints.insert(fieldName.toUpper(), kind);
    m_prepared.reset(); // a date column may read its filter differently now
}

Database& Query::resolveDatabase()
{
    if (m_fixedDatabase)
        return *m_fixedDatabase;
    return m_session->database(m_databaseName);
}

// Opening an open query runs it again. The callback comes after run has placed the cursor on the
// first row, so it can read fields; if run throws, it is not called and the query stays closed.
void Query::open()
{
    if (m_active)
        close();
    run(true);
    if (m_afterOpen)
        m_afterOpen(*this);
}

// Leaves the query closed. Rows that a statement may yield are not kept; only the affected count
// is.
void Query::execSQL()
{
    if (m_active)
        close();
    run(false);
}

// Drops the result but keeps the text, parameters and hints, so the query can be opened again. May
// be called repeatedly: the second call finds m_database null and unregisters nothing. Fields are
// destroyed here, so a Field pointer must not be used afterwards.
void Query::close()
{
    if (m_database)
        m_database->unregisterDataSet(this);
    m_database = nullptr;
    m_active = false;
    m_fields.clear();
    if (m_cells)
        m_cells->clear();
    m_rowCount = 0;
    m_row = 0;
    m_eof = true;
    m_bof = true;
}

// Closes first, while the database can still be told to unregister the query. A later run finds
// its database by name through the session.
void Query::forgetDatabase()
{
    close();
    m_fixedDatabase = nullptr;
}

namespace {

    // Collected while a statement runs; moved into the query when it succeeds.
    struct Result
    {
        QStringList names;
        QStringList declared;
        QVector<ValueKind> kinds; // Empty = from the data
        // Stored row by row: cell (r, c) is at r * columns + c, so with 3 columns row 2, column 1
        // is at index 7.
        std::unique_ptr<detail::CellStore> cells;
        int rows = 0;
        int affected = 0;
        bool hasRows = false;
    };

    // The statement's own values come first and match by exact name; the query's parameters
    // follow, ignoring case. A parameter left Empty throws, while one set to NULL passes through
    // and is bound as NULL.
    const Value& boundValue(Query& q, const PreparedText::Statement& st, const QString& name)
    {
        for (const auto& [n, v] : st.boundValues) {
            if (n == name)
                return v;
        }
        Param* p = q.findParam(name);
        if (!p)
            throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
        if (p->value().isEmpty())
            throw DatabaseError(QStringLiteral("No value for parameter '%1'").arg(name));
        return p->value();
    }

    // `index` counts from 1, as SQLite numbers its placeholders. SQLITE_TRANSIENT makes SQLite
    // copy text and blobs, which is needed because the byte arrays here are gone before the
    // statement is stepped.
    void bindSqlite(sqlite3_stmt* stmt, int index, const Value& v)
    {
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case ValueKind::Empty:
        case ValueKind::Null:
            rc = sqlite3_bind_null(stmt, index);
            break;
        case ValueKind::Int16:
        case ValueKind::Int32:
        case ValueKind::UInt8:
        case ValueKind::Int64:
        case ValueKind::Bool:
            rc = sqlite3_bind_int64(stmt, index, v.rawInteger());
            break;
        case ValueKind::Float32:
        case ValueKind::Float64:
        case ValueKind::Date:
            rc = sqlite3_bind_double(stmt, index, v.rawDouble());
            break;
        case ValueKind::Currency:
            // Currency is held as an integer scaled by 10000: a raw 125000 is bound as 12.5.
            rc = sqlite3_bind_double(stmt, index, double(v.rawInteger()) / 10000.0);
            break;
        case ValueKind::String: {
            if (v.rawString().isEmpty()) {
                rc = sqlite3_bind_null(stmt, index); // Oracle stores '' as NULL
            } else {
                const QByteArray utf8 = v.rawString().toUtf8();
                rc = sqlite3_bind_text(
                    stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
            break;
        }
        case ValueKind::Blob: {
            const QByteArray b = v.asBlob();
            rc = b.isEmpty()
                ? sqlite3_bind_null(stmt, index)
                : sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throw DatabaseError(QString::fromUtf8(sqlite3_errstr(rc)), rc);
    }

    // The ODBC counterpart of bindSqlite. Dates go as a QDateTime instead of a serial, and NULL is
    // a null variant that still carries the string type.
    QVariant odbcBindValue(const Value& v)
    {
        switch (v.kind()) {
        case ValueKind::Empty:
        case ValueKind::Null:
            return QVariant(QMetaType(QMetaType::QString));
        case ValueKind::Int16:
        case ValueKind::Int32:
        case ValueKind::UInt8:
            return QVariant(int(v.rawInteger()));
        case ValueKind::Int64:
            return QVariant(qlonglong(v.rawInteger()));
        case ValueKind::Bool:
            return QVariant(int(v.rawInteger() ? 1 : 0));
        case ValueKind::Float32:
        case ValueKind::Float64:
            return QVariant(v.rawDouble());
        case ValueKind::Currency:
            return QVariant(double(v.rawInteger()) / 10000.0);
        case ValueKind::Date:
            return QVariant(platform::runtime::serialToDateTime(v.rawDouble()));
        case ValueKind::String:
            return v.rawString().isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                           : QVariant(v.rawString());
        case ValueKind::Blob:
            return QVariant(v.asBlob());
        }
        return QVariant();
    }

    // The last text read in a column: codes and names repeat down a result, and
    // sharing the QString saves an allocation per repeated cell.
    struct TextCache
    {
        QByteArray bytes;
        Value value;
    };

    // An expression's value that a date function answered (SYSDATE, TO_DATE ...).
    bool answeredAsDate(sqlite3_stmt* stmt, int col)
    {
        return sqlite3_value_subtype(sqlite3_column_value(stmt, col)) == detail::kDateSubtype;
    }

    // SQLite types each value and not the column, so the storage class picks the branch and `kind`
    // only adjusts the outcome. An integer 45000 becomes a date serial in a Date column, 45000.0
    // in a Float64 one and "45000" in a String one. With kind Empty, a number turns into a date
    // only if it carries the date subtype.
    Value sqliteCell(sqlite3_stmt* stmt, int col, ValueKind kind, TextCache& cache)
    {
        switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_NULL:
            return Value::null();
        case SQLITE_INTEGER: {
            const qint64 i = sqlite3_column_int64(stmt, col);
            if (kind == ValueKind::Date || (kind == ValueKind::Empty && answeredAsDate(stmt, col)))
                return Value::fromDateSerial(double(i));
            if (kind == ValueKind::Float64)
                return Value(double(i));
            if (kind == ValueKind::String)
                return Value(QString::number(i));
            return integerCell(i);
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(stmt, col);
            if (kind == ValueKind::Date || (kind == ValueKind::Empty && answeredAsDate(stmt, col)))
                return Value::fromDateSerial(d);
            if (kind == ValueKind::String)
                return Value(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, col))));
            return Value(d);
        }
        case SQLITE_TEXT: {
            // The text is fetched before its length, so that n counts the UTF-8 bytes t points to.
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            const int n = sqlite3_column_bytes(stmt, col);
            // The kind test guards the first row: a fresh cache has no bytes, so an empty text
            // would match it and come back as an Empty value.
            if (cache.value.kind() == ValueKind::String && cache.bytes.size() == n
                && memcmp(cache.bytes.constData(), t, size_t(n)) == 0)
                return cache.value;
            // Longer texts are not cached, and they leave the last short one in place for the rows
            // that follow.
            if (n <= 64) {
                cache.bytes = QByteArray(t, n);
                cache.value = Value(QString::fromUtf8(t, n));
                return cache.value;
            }
            return Value(QString::fromUtf8(t, n));
        }
        default: {
            const void* b = sqlite3_column_blob(stmt, col);
            const int n = sqlite3_column_bytes(stmt, col);
            return Value::fromBlob(QByteArray(static_cast<const char*>(b), n));
        }
        }
    }

    Value odbcCell(const QVariant& v, ValueKind kind)
    {
        if (v.isNull())
            return Value::null();
        Value out = Value::fromVariant(v);
        // Narrowed by the same rule as SQLite integers, so both dialects hand out the same kinds.
        if (out.kind() == ValueKind::Int64)
            out = integerCell(out.rawInteger());
        if (kind == ValueKind::Date && out.isNumeric())
            return Value::fromDateSerial(out.asFloat());
        // Drivers may deliver a date as ISO text, such as 2024-03-05T10:20:30. Text that does not
        // parse is returned unchanged as a String, even in a Date column.
        if (kind == ValueKind::Date && out.kind() == ValueKind::String) {
            QDateTime dt = QDateTime::fromString(out.rawString(), Qt::ISODateWithMs);
            if (dt.isValid())
                return Value::fromDateTime(dt);
        }
        return out;
    }

    // Tells whether the text after the first statement holds nothing more to run: "; -- done"
    // gives true, "; SELECT 2" gives false. Each pass skips blanks and semicolons, then at most
    // one comment.
    bool onlyCommentsLeft(const char* p)
    {
        if (!p)
            return true;
        for (;;) {
            while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == ';')
                ++p;
            if (p[0] == '-' && p[1] == '-') {
                while (*p && *p != '\n')
                    ++p;
            } else if (p[0] == '/' && p[1] == '*') {
                const char* end = strstr(p + 2, "*/");
                // An unclosed block comment extends to the end of the text, so nothing can follow
                // it.
                if (!end)
                    return true;
                p = end + 2;
            } else {
                return *p == '\0';
            }
        }
    }

} // namespace

// Expects a closed query; open and execSQL see to that. Statements run in order and the first
// failure throws, leaving the later ones unexecuted. Nothing here undoes the earlier ones.
void Query::run(bool wantRows)
{
    ensureParsed();
    Database& db = resolveDatabase();
    Connection& conn = db.connection();
    const PreparedText& prep = prepared(conn);
    if (prep.statements.isEmpty())
        throw DatabaseError(QStringLiteral("Empty statement"));

    Result result;
    // Takes over the old store to reuse it. If a statement throws, the store goes with the Result
    // and m_cells stays null, which is why close and this line test it.
    result.cells = m_cells ? std::move(m_cells) : std::make_unique<detail::CellStore>();
    result.cells->clear();
    const int count = int(prep.statements.size());
    if (conn.isSqlite()) {
        sqlite3* h = conn.sqliteHandle();
        for (int s = 0; s < count; ++s) {
            const PreparedText::Statement& st = prep.statements[s];
            // One Oracle statement may be adapted into several; only the last can deliver rows,
            // the others run for their effect.
            const bool rowsHere = wantRows && s == count - 1;
            sqlite3_stmt* stmt = nullptr;
            const char* tail = nullptr;
            int rc = sqlite3_prepare_v2(
                h, st.sqlUtf8.constData(), int(st.sqlUtf8.size()), &stmt, &tail);
            if (rc != SQLITE_OK) {
                const QString message = scrub(QString::fromUtf8(sqlite3_errmsg(h)), st);
                sqlite3_finalize(stmt);
                throw DatabaseError(message, rc);
            }
            // SQLite reports success with a null statement when the text holds only blanks or
            // comments.
            if (!stmt) {
                if (rowsHere)
                    throw DatabaseError(QStringLiteral("Empty statement"));
                continue;
            }
            if (!onlyCommentsLeft(tail)) {
                // SQLite would run the first statement only; Oracle refuses
                // the text as a whole.
                sqlite3_finalize(stmt);
                throw DatabaseError(QStringLiteral(
                    "ORA-00911: invalid character (more than one statement in one query)"));
            }
            conn.countStatement();
            // From here on every exit finalizes the statement, including exceptions from binding
            // and stepping. The exits above do it by hand.
            struct Finalizer
            {
                sqlite3_stmt* s;
                ~Finalizer() { sqlite3_finalize(s); }
            } finalizer { stmt };
            for (int i = 0; i < st.occurrences.size(); ++i)
                bindSqlite(stmt, i + 1, boundValue(*this, st, st.occurrences[i]));
            const int columns = sqlite3_column_count(stmt);
            if (rowsHere) {
                if (columns == 0)
                    throw DatabaseError(
                        QStringLiteral("The statement returns no rows (use execSQL)"));
                result.hasRows = true;
                for (int c = 0; c < columns; ++c) {
                    const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
                    const char* decl = sqlite3_column_decltype(stmt, c);
                    const QString declared = decl ? QString::fromUtf8(decl) : QString();
                    result.names << name;
                    result.declared << declared;
                    const auto hint = m_hints.constFind(name.toUpper());
                    result.kinds << (hint != m_hints.constEnd() ? *hint
                                                                : kindFromDeclaredType(declared));
                }
            }
            // One cache per column, since repeats run down a column and not across a row.
            std::vector<TextCache> textCache(static_cast<size_t>(columns));
            for (;;) {
                rc = sqlite3_step(stmt);
                if (rc == SQLITE_ROW) {
                    // Rows nobody asked for are still stepped through, so the statement runs to
                    // its end.
                    if (!rowsHere)
                        continue;
                    for (int c = 0; c < columns; ++c)
                        result.cells->push_back(
                            sqliteCell(stmt, c, result.kinds[c], textCache[size_t(c)]));
                    ++result.rows;
                } else if (rc == SQLITE_DONE) {
                    break;
                } else {
                    throw DatabaseError(scrub(QString::fromUtf8(sqlite3_errmsg(h)), st), rc);
                }
            }
            // Overwritten by each statement, so the count of the last one remains.
            result.affected = sqlite3_changes(h);
        }
    } else {
        const QSqlDatabase qdb = conn.qtDatabase();
        for (int s = 0; s < count; ++s) {
            const PreparedText::Statement& st = prep.statements[s];
            const bool rowsHere = wantRows && s == count - 1;
            QSqlQuery q(qdb);
            // Rows are read once, front to back, and copied into the cells, so the driver need not
            // support moving backwards.
            q.setForwardOnly(true);
            if (!q.prepare(st.sql))
                throw DatabaseError(
                    scrub(q.lastError().databaseText().isEmpty() ? q.lastError().driverText()
                                                                 : q.lastError().databaseText(),
                        st));
            for (const QString& name : st.occurrences)
                q.addBindValue(odbcBindValue(boundValue(*this, st, name)));
            conn.countStatement();
            if (!q.exec()) {
                const QSqlError e = q.lastError();
                throw DatabaseError(
                    scrub(e.databaseText().isEmpty() ? e.driverText() : e.databaseText(), st));
            }
            if (rowsHere) {
                if (!q.isSelect())
                    throw DatabaseError(
                        QStringLiteral("The statement returns no rows (use execSQL)"));
                result.hasRows = true;
                const QSqlRecord rec = q.record();
                for (int c = 0; c < rec.count(); ++c) {
                    const QString name = rec.fieldName(c);
                    result.names << name;
                    const auto hint = m_hints.constFind(name.toUpper());
                    // Only dates are fixed in advance, because odbcCell needs to know when a
                    // number or text stands for one. Other columns stay Empty and take their kind
                    // from the data below.
                    ValueKind k = ValueKind::Empty;
                    if (hint != m_hints.constEnd())
                        k = *hint;
                    else if (rec.field(c).metaType().id() == QMetaType::QDate
                        || rec.field(c).metaType().id() == QMetaType::QDateTime)
                        k = ValueKind::Date;
                    // Under ODBC this is the name of the Qt type, such as QString, and not the SQL
                    // type.
                    result.declared << QString::fromLatin1(rec.field(c).metaType().name());
                    result.kinds << k;
                }
                const int columns = rec.count();
                while (q.next()) {
                    for (int c = 0; c < columns; ++c)
                        result.cells->push_back(odbcCell(q.value(c), result.kinds[c]));
                    ++result.rows;
                }
            } else {
                result.affected = q.numRowsAffected();
            }
        }
    }

    m_rowsAffected = result.affected;
    // Hands the emptied store back for the next run and leaves the fields and cursor closed.
    if (!wantRows) {
        m_cells = std::move(result.cells);
        return;
    }

    // Columns whose type the statement did not say take it from the data.
    const int columns = int(result.names.size());
    // The first non-null value decides: NULL, NULL, 'A' makes the column a String. A column with
    // no rows or only NULLs also ends up as String.
    for (int c = 0; c < columns; ++c) {
        if (result.kinds[c] != ValueKind::Empty)
            continue;
        ValueKind k = ValueKind::String;
        for (int r = 0; r < result.rows; ++r) {
            const Value& v = (*result.cells)[size_t(r) * columns + c];
            if (!v.isNull()) {
                k = v.kind();
                break;
            }
        }
        result.kinds[c] = k;
    }
    m_fields.clear();
    for (int c = 0; c < columns; ++c) {
        // The field stores a pointer to this query, so the query must stay at its address while it
        // is open.
        m_fields.emplace_back(this, c, result.names[c], result.kinds[c]);
        m_fields.back().m_declaredType = result.declared[c];
    }
    m_cells = std::move(result.cells);
    m_rowCount = result.rows;
    m_active = true;
    // Set along with the registration, because close unregisters only through m_database. first
    // comes last, as it derives the end flag from m_rowCount.
    m_database = &db;
    db.registerDataSet(this);
    first();
}

// Moves the row without touching m_bof and m_eof and without a range check; cell and setCell check
// the row when it is used.
void Query::positionAt(int row) { m_row = row; }

// An empty result has both flags set, so a loop that tests for the end does not start.
void Query::first()
{
    m_row = 0;
    m_bof = true;
    m_eof = m_rowCount == 0;
}

// On the last row the position stays and only m_eof is set. With 3 rows, two calls reach row 2 and
// the third raises the flag, so a loop until the end sees each row once.
void Query::next()
{
    if (m_row + 1 < m_rowCount) {
        ++m_row;
        m_bof = false;
    } else {
        m_eof = true;
    }
}

// The mirror of next: on row 0 the position stays and m_bof is set.
void Query::prior()
{
    if (m_row > 0) {
        --m_row;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

// Sets m_eof although the current row is valid, so a backward loop has to test m_bof instead.
void Query::last()
{
    m_row = m_rowCount > 0 ? m_rowCount - 1 : 0;
    m_eof = true;
    m_bof = m_rowCount == 0;
}

// Counts from 1, unlike m_row. Both flags are cleared, even for the first or last record.
void Query::setRecNo(int recNo)
{
    if (recNo < 1 || recNo > m_rowCount)
        throw DatabaseError(QStringLiteral("Record %1 out of range").arg(recNo));
    m_row = recNo - 1;
    m_eof = false;
    m_bof = false;
}

Field& Query::field(int index)
{
    if (index < 0 || index >= int(m_fields.size()))
        throw DatabaseError(QStringLiteral("Field index %1 out of range").arg(index));
    return m_fields[size_t(index)];
}

// With duplicate column names the leftmost one is found; the others can be reached by index.
Field* Query::findField(const QString& name)
{
    for (Field& f : m_fields) {
        if (f.m_name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

Field& Query::fieldByName(const QString& name)
{
    if (Field* f = findField(name))
        return *f;
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (const Field& f : m_fields)
        names << f.fieldName();
    return names;
}

// Returns NULL instead of throwing when there is no such cell, so the fields of an empty result
// read as NULL. The row is widened to size_t before multiplying, as rows times columns may exceed
// an int.
const Value& Query::cell(int row, int column) const
{
    const int columns = int(m_fields.size());
    if (row < 0 || row >= m_rowCount || column < 0 || column >= columns)
        return nullValue();
    return (*m_cells)[size_t(row) * columns + column];
}

// Changes the copy in memory only; nothing is sent to the database and the next run discards it.
// Unlike cell, it throws when there is no current row.
void Query::setCell(int row, int column, const Value& value)
{
    const int columns = int(m_fields.size());
    if (row < 0 || row >= m_rowCount || column < 0 || column >= columns)
        throw DatabaseError(QStringLiteral("No current record"));
    (*m_cells)[size_t(row) * columns + column] = value;
}

// ---------------------------------------------------------------------------

const Value& Field::value() const { return m_query->cell(m_query->m_row, m_index); }

// The row is taken from the query at the time of the call, so the same Field addresses another
// cell once the cursor moves.
void Field::setValue(const Value& value) { m_query->setCell(m_query->m_row, m_index, value); }

} // namespace platform::db
