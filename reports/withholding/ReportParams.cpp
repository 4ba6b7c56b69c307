/*
 * Hands the seven values of one run to the query through a single binder, by parameter name, so a
 * name here has to match its placeholder in the statement.
 */
#include "reports/withholding/ReportParams.h"

#include "reports/common/ReportParamBinder.h"

namespace withholding {

void bindReportParams(platform::db::Query& query, const ReportParams& p)
{
    korvo::module::ReportParamBinder bind(query);
    bind.date("DATA_INICIAL", p.firstDay);
    bind.date("DATA_FINAL", p.lastDay);
    bind.number("CODIGO_EMPRESA", p.company);
    bind.number("CODIGO_TIPO_IMPOSTO", p.taxType);
    bind.number("CODIGO_FORNECEDOR", p.supplier);
    bind.text("TIPO_DATA", p.dateBasis);
    bind.number("TOTALIZA_MES_ANO", p.monthTotals);
}

} // namespace withholding
