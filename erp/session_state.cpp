/*
 * Keeps one connection's session state in SQLite temp tables, so it is separate for each
 * connection and vanishes when that connection closes. One key/value table holds the current
 * company and the call counters; a second holds inconsistency rows waiting to be recorded. Writers
 * create their table on first use, while readers take a missing table as unset or empty. Queued
 * rows stay in the temp table until they are cleared, and recording copies them into
 * KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO.
 */
#include "erp/session_state.h"

#include "erp/sqlite_util_p.h"

namespace erp::session {

using detail::Statement;

namespace {

    constexpr const char* kStateTable = "KORVO_ESTADO_SESSAO";
    constexpr const char* kPendingTable = "KORVO_INCONSISTENCIA_PENDENTE";

    constexpr const char* kCompanyKey = "EMPRESA";

    void ensureStateTable(sqlite3* db)
    {
        // VALOR has no declared type, so SQLite keeps each value as it was bound, integer or real.
        detail::exec(db,
            std::string("CREATE TEMP TABLE IF NOT EXISTS ") + kStateTable
                + " (CHAVE TEXT NOT NULL PRIMARY KEY, VALOR)");
    }

    void ensurePendingTable(sqlite3* db)
    {
        detail::exec(db,
            std::string("CREATE TEMP TABLE IF NOT EXISTS ") + kPendingTable
                + " (CODIGO_EMPRESA INTEGER, DATA DATE, CHAVE INTEGER,"
                  " ESPECIE VARCHAR2(30), DOCUMENTO VARCHAR2(30), DESCRICAO_ERRO VARCHAR2(4000))");
    }

    // A read never creates the table: a missing table simply means "not set".
    Statement readValue(sqlite3* db, const char* key)
    {
        // Preparing fails when the table does not exist, which leaves the statement false; callers
        // must test it before stepping.
        Statement statement(
            db, std::string("SELECT VALOR FROM temp.") + kStateTable + " WHERE CHAVE = ?1");
        if (statement)
            statement.bind(1, std::string_view(key));
        return statement;
    }

    // Whole numbers are bound as integers: 12.0 is stored as 12, while 12.5 stays a real.
    void bindOptional(Statement& statement, int index, const std::optional<double>& value)
    {
        if (!value)
            statement.bindNull(index);
        else if (*value == double(static_cast<long long>(*value)))
            statement.bind(index, static_cast<long long>(*value));
        else
            statement.bind(index, *value);
    }

    // A null value still writes a row, with VALOR null; company() reads that the same as no row.
    // The table must exist before the insert is prepared.
    void writeValue(sqlite3* db, const char* key, const std::optional<double>& value)
    {
        ensureStateTable(db);
        auto statement = detail::prepare(db,
            std::string("INSERT OR REPLACE INTO temp.") + kStateTable
                + " (CHAVE, VALOR) VALUES (?1, ?2)");
        statement.bind(1, std::string_view(key));
        bindOptional(statement, 2, value);
        statement.run();
    }

} // namespace

std::optional<double> company(sqlite3* db)
{
    Statement statement = readValue(db, kCompanyKey);
    if (!statement || !statement.step() || statement.columnIsNull(0))
        return std::nullopt;
    return statement.columnDouble(0);
}

void setCompany(sqlite3* db, std::optional<double> value) { writeValue(db, kCompanyKey, value); }

// The CHAMADAS_ prefix keeps the counters apart from the company key in the same table.
long long callCount(sqlite3* db, const std::string& procedure)
{
    Statement statement = readValue(db, ("CHAMADAS_" + procedure).c_str());
    if (!statement || !statement.step())
        return 0;
    return statement.columnInt64(0);
}

void recordCall(sqlite3* db, const std::string& procedure)
{
    ensureStateTable(db);
    // The first call inserts 1 and later ones add to it, so three calls leave 3.
    auto statement = detail::prepare(db,
        std::string("INSERT INTO temp.") + kStateTable
            + " (CHAVE, VALOR) VALUES (?1, 1)"
              " ON CONFLICT (CHAVE) DO UPDATE SET VALOR = VALOR + 1");
    statement.bind(1, std::string_view("CHAMADAS_" + procedure));
    statement.run();
}

void queueInconsistency(sqlite3* db, const PendingInconsistency& row)
{
    ensurePendingTable(db);
    auto statement = detail::prepare(
        db, std::string("INSERT INTO temp.") + kPendingTable + " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    // A parameter left unbound is null in SQLite, so an absent company or key needs no else
    // branch.
    if (row.codigoEmpresa)
        statement.bind(1, *row.codigoEmpresa);
    bindOptional(statement, 2, row.data);
    if (row.chave)
        statement.bind(3, *row.chave);
    // Oracle keeps no empty strings: an empty text is stored as null.
    const std::string* texts[] = { &row.especie, &row.documento, &row.descricaoErro };
    // The texts fill ?4 to ?6, in the order of the table's last three columns.
    for (int i = 0; i < 3; ++i) {
        if (texts[i]->empty())
            statement.bindNull(4 + i);
        else
            statement.bind(4 + i, std::string_view(*texts[i]));
    }
    statement.run();
}

long long pendingInconsistencyCount(sqlite3* db)
{
    Statement statement(db, std::string("SELECT COUNT(*) FROM temp.") + kPendingTable);
    if (!statement || !statement.step())
        return 0;
    return statement.columnInt64(0);
}

// Empties only this connection's queue; KORVO_FIS.INCONSISTENCIA_PENDENTE is not touched.
void clearPendingInconsistencies(sqlite3* db)
{
    Statement statement(db, std::string("DELETE FROM temp.") + kPendingTable);
    if (statement)
        statement.run();
}

// Copies from both the KORVO_FIS pending table and this connection's queue, deleting from neither;
// clearPendingInconsistencies() empties the queue.
void recordPendingInconsistencies(sqlite3* db)
{
    // One list serves both the insert and the select, so the columns cannot drift out of step.
    static constexpr const char* columns
        = "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO";
    detail::exec(db,
        std::string("INSERT INTO KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO (") + columns + ") SELECT "
            + columns + " FROM KORVO_FIS.INCONSISTENCIA_PENDENTE");
    // The probe is only prepared, never stepped: it tells whether anything ever created the queue
    // table. Ordering by rowid copies the rows in the order they were queued.
    if (Statement probe(db, std::string("SELECT 1 FROM temp.") + kPendingTable); probe) {
        detail::exec(db,
            std::string("INSERT INTO KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO (") + columns
                + ") SELECT " + columns + " FROM temp." + kPendingTable + " ORDER BY rowid");
    }
}

} // namespace erp::session
