#pragma once
// Routines every form uses to reach the ERP database in one call. Each makes
// a query of its own on "Data_Base", runs it and frees it; nothing is cached.
// Database errors leave them as exceptions (platform::db::DatabaseError),
// except in LogotipoEmpresa, which answers a null image instead.

#include "platform/runtime/value.h"

#include <QDateTime>
#include <QImage>
#include <QString>

using platform::runtime::Value;

// Set by the base single form: the component name of the last single-form
// descendant shown, cleared when one is destroyed.
extern QString NomeFormularioAtivo;
// Set when any single-form descendant is created; never cleared.
extern bool FormularioCriado;

// Company name in a-z upper case; "<Todas>" for a code of zero or less (no
// query runs); "" for an unknown code.
QString NomeEmpresa(double codigoEmpresa);
// The session company's logo; a null image when there is none or it cannot
// be read.
QImage LogotipoEmpresa();
// The user the connection is logged on as.
QString UsuarioBanco();
// One column of one row found by key; Null when there is no row or the
// column is null. `table`, `column`, `keyColumn` and `filter` are the
// callers' own constants; the key value is always bound.
Value BuscaDescricao(const QString& table, const QString& column, const QString& keyColumn,
    const QString& filter, const Value& value);
// The connection's session company.
Value EmpresaSessao();
// The server's date and time.
QDateTime DataServidor();
// Clears one list of the filter table KORVO.CLAUSULA_IN.
void LimpaClausulaIn(int chave);
// Adds one value to a list of the filter table: numbers go to NUMERO, dates
// to DATA, text to CARACTER; other kinds raise "Tipo de dado inválido!".
void InsereClausulaIn(int chave, const Value& dados);
// The host's connection parameters from korvo.korvo_session ("*BDE*" rows,
// in n_value order, as name=value lines each ended by a line break); the
// rows read are deleted.
QString LeParametrosSessao();
// `ifTrue` when `condition` converts to true, else `ifFalse`; a condition that
// does not convert raises the conversion error.
Value IIF(const Value& condition, const Value& ifTrue, const Value& ifFalse);
