#pragma once

#include "platform/db/db_export.h"
#include "platform/db/field.h"
#include "platform/db/param.h"
#include "platform/runtime/value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace platform::db {

class Connection;
class Database;
class Session;
struct PreparedText;
namespace detail {
    class CellStore;
}

// A query (the BDE query component) on a named database of a session.
//
// - The statement is a list of lines (sql()), joined with line breaks.
//   Changing the text closes the query and re-parses the ":NAME"
//   parameters; values already set are kept by name.
// - Parameters are found by name without regard to case; a name may occur
//   many times and every occurrence takes the same value. ":1" style names
//   are allowed. Text in quotes, quoted identifiers and comments is not
//   searched; "::" and ":=" are not parameters.
// - open() runs a statement that returns rows and fetches them all (the
//   driver is read forward-only); execSQL() runs one that returns none (a
//   PL/SQL block is several statements on SQLite and all of them run).
// - On SQLite the statement goes through the Oracle dialect adapter first.
// - Fields are found by name without regard to case. Cells can be edited
//   locally (Field::setValue, setCell) for grids that tick rows.
// Errors are DatabaseError with the driver's text, never the statement.
class PLATFORM_DB_EXPORT Query
{
public:
    explicit Query(Session& session, const QString& databaseName = QStringLiteral("Data_Base"));
    explicit Query(Database& database);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& name);

    QStringList& sql() { return m_sql; }
    const QStringList& sql() const { return m_sql; }
    void setSql(const QStringList& lines) { m_sql = lines; }
    void setSql(const QString& text) { m_sql = QStringList { text }; }
    QString text() const { return m_sql.join(QLatin1Char('\n')); }

    // Parameters in order of first appearance.
    int paramCount();
    Param& paramAt(int index);
    // Throws DatabaseError "Parameter 'X' not found".
    Param& param(const QString& name);
    Param& paramByName(const QString& name) { return param(name); }
    Param* findParam(const QString& name);

    // A column read as the given kind whatever its declared type (e.g. Date
    // for an expression column holding a day number). Set before open.
    void setFieldTypeHint(const QString& fieldName, platform::runtime::ValueKind kind);
    void clearFieldTypeHints()
    {
        m_hints.clear();
        m_prepared.reset();
    }

    void open();
    void execSQL();
    void close();
    bool active() const { return m_active; }
    void setActive(bool on) { on ? open() : close(); }
    int rowsAffected() const { return m_rowsAffected; }

    // Navigation over the fetched rows.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_rowCount == 0; }
    int recordCount() const { return m_rowCount; }
    int recNo() const { return m_rowCount == 0 ? 0 : m_row + 1; } // 1-based
    void setRecNo(int recNo);

    int fieldCount() const { return int(m_fields.size()); }
    Field& field(int index);
    Field& fieldByName(const QString& name); // throws DatabaseError "Field 'X' not found"
    Field* findField(const QString& name);
    QStringList fieldNames() const;

    // Cells of the fetched rows (0-based); Null outside the result.
    const platform::runtime::Value& cell(int row, int column) const;
    void setCell(int row, int column, const platform::runtime::Value& value);

    // Runs after every successful open().
    void setAfterOpen(std::function<void(Query&)> hook) { m_afterOpen = std::move(hook); }

    Database* database() const { return m_database; }

private:
    friend class Database;
    friend class Field;
    void ensureParsed();
    const PreparedText& prepared(Connection& connection);
    Database& resolveDatabase();
    void run(bool wantRows);
    void forgetDatabase(); // the database is going away
    void positionAt(int row);

    Session* m_session = nullptr;
    Database* m_fixedDatabase = nullptr;
    Database* m_database = nullptr; // while active
    QString m_databaseName;
    QStringList m_sql;
    QString m_parsedText;
    bool m_parsed = false;
    std::shared_ptr<const PreparedText> m_prepared; // statements for the dialect in use
    bool m_preparedForSqlite = false;
    std::deque<Param> m_params;
    QHash<QString, platform::runtime::ValueKind> m_hints; // upper-case names
    std::function<void(Query&)> m_afterOpen;

    bool m_active = false;
    bool m_eof = true;
    bool m_bof = true;
    int m_row = 0;
    int m_rowCount = 0;
    int m_rowsAffected = 0;
    std::deque<Field> m_fields;
    // Row-major cells; kept (emptied) across close() for the next open.
    std::unique_ptr<detail::CellStore> m_cells;
};

} // namespace platform::db
