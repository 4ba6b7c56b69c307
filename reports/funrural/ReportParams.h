#pragma once
// The values one run of the FUNRURAL report binds to its statements, and the
// one rule that binds them: the form, the tests and the benchmark all go
// through bindReportParams, so what they run is what the form runs.

#include <QDate>

#include <optional>

namespace platform::db {
class Query;
}

namespace funrural {

struct ReportParams
{
    QDate firstDay; // DATA_INICIAL
    QDate lastDay; // DATA_FINAL
    // CODIGO_EMPRESA; empty when the user may see no company at all.
    std::optional<double> company;
    // CODIGO_TIPO_IMPOSTO: 0 (the whole family) for Q_Relatorio and Q_Resumo,
    // the company's FUNRURAL tax type for Q_ProcessoSuspencao.
    double taxType = 0;
    double supplier = 0; // CODIGO_FORNECEDOR, 0 = all
    double reportKind = 0; // TIPORELATORIO, 0 analytic, 1 synthetic
    double contributionBasis = 2; // FORMA_CONTRIBUICAO, 0 receipts, 1 payroll, 2 all
    double filterByIndicators = 0; // FILTRA_INDAQUISICAO, 1 = the indicators under key 1
    double ordering = 0; // ORDENACAO, 0 name, 1 CPF/CNPJ
};

// Binds to `query` those of the nine values its statement names (Q_Resumo has
// no ORDENACAO, Q_ProcessoSuspencao only the dates, the company, the supplier
// and the tax type), by the rule of reports/common/ReportParamBinder.h: dates
// as dates, every number as a floating-point value (the company NULL when
// there is none). A parameter of the statement that is none of the nine
// stays unbound and fails the open with its name.
void bindReportParams(platform::db::Query& query, const ReportParams& params);

} // namespace funrural
