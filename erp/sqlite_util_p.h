#pragma once

// Internal helpers of the stand-in over the SQLite C API; not part of the erp
// interface.

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace erp::detail {

// Raised by the helpers below; the text is SQLite's own message.
class SqliteError : public std::runtime_error
{
public:
    SqliteError(int code, const std::string& message)
        : std::runtime_error(message)
        , m_code(code)
    { }
    int code() const { return m_code; }

private:
    int m_code;
};

// One prepared statement, finalized on scope exit.
class Statement
{
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept
        : m_db(other.m_db)
        , m_stmt(other.m_stmt)
        , m_prepareResult(other.m_prepareResult)
    {
        other.m_stmt = nullptr;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    // True when the statement was prepared; the constructor of the throwing
    // kind is prepare().
    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    int prepareResult() const { return m_prepareResult; }

    Statement& bind(int index, long long value);
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view text);
    Statement& bindNull(int index);
    Statement& bindValue(int index, sqlite3_value* value);

    // Steps once; true while a row is available. Throws on error.
    bool step();
    // Runs to the end, discarding rows.
    void run();
    void reset();

    long long columnInt64(int i) const { return sqlite3_column_int64(m_stmt, i); }
    double columnDouble(int i) const { return sqlite3_column_double(m_stmt, i); }
    bool columnIsNull(int i) const { return sqlite3_column_type(m_stmt, i) == SQLITE_NULL; }
    std::string columnText(int i) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    int m_prepareResult = SQLITE_OK;
};

// Turns the syncs of every database of the connection off for its lifetime
// and puts the levels back afterwards. Only outside a transaction (SQLite
// keeps the level fixed inside one); inside, it does nothing. For test and
// demo data, where syncing every attached file costs far more than the work.
class SyncsOff
{
public:
    explicit SyncsOff(sqlite3* db);
    ~SyncsOff();
    SyncsOff(const SyncsOff&) = delete;
    SyncsOff& operator=(const SyncsOff&) = delete;

private:
    sqlite3* m_db;
    std::vector<std::pair<std::string, int>> m_levels;
};

// Names of the databases of a connection but temp (main and the attached ones).
std::vector<std::string> databaseNames(sqlite3* db);

// Prepares or throws.
Statement prepare(sqlite3* db, std::string_view sql);

// Runs one or more statements, throwing with SQLite's message on error.
void exec(sqlite3* db, const std::string& sql);

} // namespace erp::detail
