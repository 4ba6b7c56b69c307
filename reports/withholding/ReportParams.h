#pragma once
// The values one run of the withholding report binds to Q_Relatorio, and the
// one rule that binds them: the form, the tests and the demo test all go
// through bindReportParams, so what they run is what the form runs.

#include <QDate>
#include <QString>

namespace platform::db {
class Query;
}

namespace withholding {

struct ReportParams
{
    QDate firstDay; // DATA_INICIAL
    QDate lastDay; // DATA_FINAL
    double company = 0; // CODIGO_EMPRESA, 0 = every company the user may see
    double taxType = 0; // CODIGO_TIPO_IMPOSTO, 0 = all
    double supplier = 0; // CODIGO_FORNECEDOR, 0 = all
    // TIPO_DATA: the date the period is based on, "Emissao", "Entrada" or
    // "Vencimento" (also the text the period heading ends with).
    QString dateBasis = QStringLiteral("Entrada");
    double monthTotals = 0; // TOTALIZA_MES_ANO, 1 = totals per month and year
};

// Binds to `query` those of the seven values its statement names (Q_Relatorio
// names all seven), by the rule of reports/common/ReportParamBinder.h: dates
// as dates, TIPO_DATA as text, every number as a floating-point value. A
// parameter of the statement that is none of the seven stays unbound and
// fails the open with its name.
void bindReportParams(platform::db::Query& query, const ReportParams& params);

} // namespace withholding
