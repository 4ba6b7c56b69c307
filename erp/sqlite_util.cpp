/*
 * Gives C++ callers scoped SQLite statements and turns a failed step, exec() or prepare() into a
 * SqliteError with SQLite's message. A Statement is compiled on construction, bound through
 * chained calls, stepped, reset if it is to run again, and finalized with its scope. SyncsOff
 * builds on it to read each database's sync level, switch the syncs off and put the levels back on
 * destruction.
 */
#include "erp/sqlite_util_p.h"

namespace erp::detail {

Statement::Statement(sqlite3* db, std::string_view sql)
    : m_db(db)
{
    m_prepareResult = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &m_stmt, nullptr);
    if (m_prepareResult != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

Statement& Statement::bind(int index, long long value)
{
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

Statement& Statement::bind(int index, double value)
{
    sqlite3_bind_double(m_stmt, index, value);
    return *this;
}

Statement& Statement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the viewed string may be
    // gone before the statement is stepped.
    sqlite3_bind_text(m_stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
    return *this;
}

Statement& Statement::bindValue(int index, sqlite3_value* value)
{
    sqlite3_bind_value(m_stmt, index, value);
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw SqliteError(rc, sqlite3_errmsg(m_db));
}

void Statement::run()
{
    while (step()) { }
}

void Statement::reset()
{
    // sqlite3_reset keeps the bound values; clearing them too makes a parameter that is not bound
    // again read as NULL instead of the last round's value.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

std::string Statement::columnText(int i) const
{
    // The text is fetched before its length, because fetching may convert the value to UTF-8 and
    // change the byte count. NULL comes back as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    return text ? std::string(text, size_t(sqlite3_column_bytes(m_stmt, i))) : std::string();
}

Statement prepare(sqlite3* db, std::string_view sql)
{
    Statement statement(db, sql);
    if (!statement)
        throw SqliteError(statement.prepareResult(), sqlite3_errmsg(db));
    return statement;
}

void exec(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw SqliteError(rc, text);
    }
}

std::vector<std::string> databaseNames(sqlite3* db)
{
    std::vector<std::string> names;
    Statement list(db, "PRAGMA database_list");
    while (list && list.step())
        if (list.columnText(1) != "temp")
            names.push_back(list.columnText(1));
    return names;
}

SyncsOff::SyncsOff(sqlite3* db)
    : m_db(db)
{
    if (!sqlite3_get_autocommit(db))
        return;
    for (const std::string& name : databaseNames(db)) {
        Statement level(db, "PRAGMA \"" + name + "\".synchronous");
        if (level && level.step())
            m_levels.emplace_back(name, int(level.columnInt64(0)));
    }
    for (const auto& [name, level] : m_levels)
        sqlite3_exec(
            db, ("PRAGMA \"" + name + "\".synchronous = OFF").c_str(), nullptr, nullptr, nullptr);
}

SyncsOff::~SyncsOff()
{
    // Calls sqlite3_exec directly, since exec() could throw out of a destructor.
    for (const auto& [name, level] : m_levels)
        sqlite3_exec(m_db,
            ("PRAGMA \"" + name + "\".synchronous = " + std::to_string(level)).c_str(), nullptr,
            nullptr, nullptr);
}

} // namespace erp::detail
