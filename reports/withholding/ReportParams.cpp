#include "reports/withholding/ReportParams.h"

#include "platform/db/query.h"

namespace withholding {

void bindReportParams(platform::db::Query& query, const ReportParams& p)
{
    query.param(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(p.company);
    // At midnight: the statement itself reaches to the end of the last day.
    query.param(QStringLiteral("DATA_INICIAL")).setAsDateTime(p.firstDay.startOfDay());
    query.param(QStringLiteral("DATA_FINAL")).setAsDateTime(p.lastDay.startOfDay());
    query.param(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setAsFloat(p.taxType);
    query.param(QStringLiteral("CODIGO_FORNECEDOR")).setAsFloat(p.supplier);
    query.param(QStringLiteral("TIPO_DATA")).setAsString(p.dateBasis);
    query.param(QStringLiteral("TOTALIZA_MES_ANO")).setAsFloat(p.monthTotals);
}

} // namespace withholding
