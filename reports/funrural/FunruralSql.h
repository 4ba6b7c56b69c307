#pragma once

#include <QStringList>

// Statements of the FUNRURAL check form (FIS020).
//
// They are Oracle SQL and run unchanged on Oracle; the stand-in database runs
// the same text through its dialect adapter, so they keep to the shared
// authoring rules: ANSI joins, NVL around nullable || operands, NULLS LAST on
// nullable ascending keys, explicit masks, decimal literals in divisions,
// NULLIF on a divisor that may be 0, MAX for "one line's value", ORDER BY in
// window partitions, no ROWNUM.
//
// Every figure of the report is computed here; the form only binds the
// parameters and lays the rows out.
namespace FunruralSql {

// Q_Empresa: the companies the session's user may see, as CODIGO_EMPRESA and
// RAZAO_SOCIAL labelled "( 05) ACME", ordered by that label.
QStringList empresa();

// Q_Relatorio: one row per entry note and classification (TIPORELATORIO 0) or
// per supplier and classification (other values; the note columns are null).
// Parameters: DATA_INICIAL, DATA_FINAL (dates), CODIGO_EMPRESA,
// CODIGO_TIPO_IMPOSTO (0 = the whole FUNRURAL family), CODIGO_FORNECEDOR
// (0 = all), TIPORELATORIO, FORMA_CONTRIBUICAO (0 receipts, 1 payroll,
// 2 all), FILTRA_INDAQUISICAO (1 = only the indicators under key 1 of
// KORVO.CLAUSULA_IN) and ORDENACAO (0 name, 1 CPF/CNPJ).
//
// Columns: DATA_EMISSAO, DATA_ENTRADA (text dd/mm/yyyy), NOTA_ENTRADA,
// SEQUENCIAL_NOTA_ENTRADA, RAZAO_SOCIAL, PECUARISTA, CPFCNPJ, TOTAL_PRODUTOS,
// FUNRURAL, TRIBUTACAO_FUNRURAL, VALOR_DEVOLUCAO, FORMA_CONTRIBUICAO,
// PREVIDENCIA_CONTRIBUICAO, TIPO_ENTIDADE, INCIDENCIA_FUNRURAL,
// ALIQ_FUNRURAL, BASEFUNRURAL2, VALOR_FUNRURAL, BASEFUNRURAL, ALIQ_GILRAL,
// VALOR_GILRAL, ALIQ_CONTPREV, VALOR_CONTPREV_CALC, ALIQ_SENAR, VALOR_SENAR,
// BASE_TOTAL, INDOPCCP, VALOR_CONTPREV, VALOR_TOTAL_IMPOSTO,
// VALOR_FUNRURAL_PECUARISTA.
QStringList relatorio();

// Q_Resumo: the rows of Q_Relatorio (same parameters but ORDENACAO, which
// does not change a sum) summed by FORMA_CONTRIBUICAO and
// PREVIDENCIA_CONTRIBUICAO: BASEFUNRURAL2, VALOR_CONTPREV, VALOR_GILRAL,
// VALOR_SENAR and FUNRURAL (the sum of VALOR_TOTAL_IMPOSTO). Both statements
// are built on one shared text, so the summary's totals are the report's.
QStringList resumo();

// Q_ProcessoSuspencao: the judicial processes of the farmers with a
// contribution in the period, valid on its first or on its last day.
// Parameters: DATA_INICIAL, DATA_FINAL, CODIGO_EMPRESA, CODIGO_FORNECEDOR and
// CODIGO_TIPO_IMPOSTO (the company's FUNRURAL tax type; 0 leaves only the
// settled cattle purchases). Columns PECUARISTA, CPFCNPJ, NUMERO_PROCESSO,
// TIPO, INICIO_VALIDADE, FIM_VALIDADE (dates).
QStringList processoSuspencao();

// TipoImpostoFunrural: the company's FUNRURAL tax type (parameter
// P_CODIGO_EMPRESA, column CODIGO_TIPO_IMPOSTO).
QStringList tipoImpostoFunrural();

// The supplier search (result field 1 the code, search field 2 the name).
QString pesquisaFornecedor();

// The indicator multi-selection search: the indicators whose code is not yet
// among the text rows under key 1 of KORVO.CLAUSULA_IN.
QString pesquisaIndicadorAquisicao();

} // namespace FunruralSql
