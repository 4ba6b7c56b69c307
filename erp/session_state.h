#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

// State that the ERP's server packages keep per database session (the user
// and the server clock are platform::db's, see platform/db/sqlite_stand_in.h). It lives in
// TEMP tables of the connection itself (created on first write), never in the
// process: the host and the modules are separate binaries sharing one
// connection, and two connections of one process must not see each other's
// company. A connection that never wrote any of it has no TEMP table at all.
//
// Like everything in TEMP tables the state is transactional: a rollback of an
// explicit transaction also undoes a SET_EMPRESA made inside it (a package
// variable of the real server would survive). The modules run in autocommit.
namespace erp::session {

// Names of the procedures whose calls are counted (callCount).
inline constexpr const char* kSetNlsParameters = "SET_NLS_PARAMETERS";
inline constexpr const char* kSetRole = "SET_ROLE";
inline constexpr const char* kGravaInconsistencia = "GRAVA_INCONSISTENCIA";
inline constexpr const char* kZeraInconsistencia = "ZERA_INCONSISTENCIA";

// Session company (PKG_KORVO.SET_EMPRESA / GET_EMPRESA); nullopt when never
// set, or set to null.
std::optional<double> company(sqlite3* db);
void setCompany(sqlite3* db, std::optional<double> company);

// How often a procedure ran on this connection.
long long callCount(sqlite3* db, const std::string& procedure);
void recordCall(sqlite3* db, const std::string& procedure);

// The accounting inconsistencies a failed posting left pending for this session.
struct PendingInconsistency
{
    std::optional<long long> codigoEmpresa;
    std::optional<double> data; // day number since 1899-12-30
    std::optional<long long> chave;
    std::string especie;
    std::string documento;
    std::string descricaoErro;
};
void queueInconsistency(sqlite3* db, const PendingInconsistency& row);
long long pendingInconsistencyCount(sqlite3* db);
void clearPendingInconsistencies(sqlite3* db);

// Copies the pending rows (this session's queue and the table
// KORVO_FIS.INCONSISTENCIA_PENDENTE) into KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO.
void recordPendingInconsistencies(sqlite3* db);

} // namespace erp::session
