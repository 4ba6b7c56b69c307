#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

// The stand-in ERP's server procedures and functions, as SQLite functions
// under the flat names the Oracle dialect adapter rewrites the dotted ERP
// names to (KORVO.PKG_KORVO.GET_EMPRESA -> korvo_pkg_korvo_get_empresa()).
// Procedures are functions returning null, called as SELECT fn(args).
//
//   korvo_pkg_korvo_get_empresa()             session company, or null
//   korvo_pkg_korvo_set_empresa(n)            sets it (null clears it)
//   korvo_set_nls_parameters()                no-op; the call is counted
//   korvo_set_role(pw) / (role, pw)           SET ROLE KORVO_USER; refused with
//                                             ORA-01979 when an expected password
//                                             is configured and pw differs
//   korvo_pkg_erro_mensagem_erro(text)        KORVO.ERRO_MENSAGEM text, or null
//   korvo_fis_pkg_inconsistencia_contabil_grava_inconsistencia()
//   korvo_fis_pkg_inconsistencia_contabil_zera_inconsistencia()
//   korvo_fis_pkg_inconsistencia_contabil_registra_inconsistencia(
//       empresa, data, chave, especie, documento, descricao)
//                                             queues a pending row for this session
//   korvo_permissao_empresa(code)             1 when USER may see it (KORVO.USUARIO_EMPRESA), else
//   0 korvo_formata_cpf(text), korvo_formata_cnpj(text)
//   korvo_mat_pkg_nota_entrada_vencimentos_nota(seq)
//                                             due dates "dd/mm/yyyy" joined by ", "
//   korvo_estado_sessao(key)                  raw session state, for tests
//
// Functions that read ERP tables expect the schemas attached under their names
// (KORVO, KORVO_FIS, KORVO_MAT, KORVO_FIN), as every stand-in connection has them.
namespace erp {

// Registers the functions with every SQLite connection this process opens from
// now on (sqlite3_auto_extension), and KORVO.KORVO_SESSION and
// KORVO.CLAUSULA_IN as session tables: every stand-in connection set up from
// now on has its own rows of them (platform/db/sqlite_stand_in.h). Call it
// once at start-up, before the first connection opens; calling it again does
// nothing.
void installServer();

// Registers the functions on one open connection; returns an SQLite result code.
int registerServerFunctions(sqlite3* db);

// The password SET ROLE KORVO_USER must present; nullopt (the default) accepts
// any. Server-wide configuration, read when the role is set. installServer()
// takes a first value from the environment variable
// KORVO_ERP_EXPECTED_ROLE_PASSWORD when it is set. The password never appears
// in an error text.
void setExpectedRolePassword(std::optional<std::string> password);

// The flat names registered by registerServerFunctions.
const std::vector<std::string>& serverFunctionNames();

} // namespace erp
