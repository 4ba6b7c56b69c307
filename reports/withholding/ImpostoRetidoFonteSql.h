#pragma once

#include <QStringList>

// Statements of the withholding-tax report form. They are Oracle SQL and run
// unchanged on Oracle; the stand-in database runs the same text through its
// dialect adapter, so they keep to the shared authoring rules (ANSI joins,
// NVL around nullable || operands, NULLS LAST, explicit masks).
namespace ImpostoRetidoFonteSql {

// Q_Empresa: the companies the session's user may see, labelled " 05 - ACME",
// plus the " 00 - < Todas >" entry, ordered by code.
QStringList empresas();

// Q_Relatorio: one row per withheld tax line. Parameters CODIGO_EMPRESA,
// DATA_INICIAL, DATA_FINAL (dates; the period takes the whole end day),
// CODIGO_TIPO_IMPOSTO, CODIGO_FORNECEDOR, TIPO_DATA ("Emissao", "Entrada" or
// "Vencimento") and TOTALIZA_MES_ANO (0 or 1).
//
// The inner DISTINCT exists to fold the note's payable titles (one join row
// per title) back into one row per tax line. The tax line's ROWID is part of
// the distinct row, so two tax lines of one note that agree in every shown
// column are both listed and both summed.
QStringList relatorio();

// Date columns of Q_Relatorio that are expressions (a window, a CASE): the
// stand-in cannot tell their type from the statement, so the query reads
// them with a date hint.
QStringList dateFields();

// Search statements of the tax-type and supplier boxes (F3 / the buttons).
QStringList pesquisaTipoImposto();
QStringList pesquisaFornecedor();

} // namespace ImpostoRetidoFonteSql
