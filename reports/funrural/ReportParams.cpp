#include "reports/funrural/ReportParams.h"

#include "platform/db/query.h"

namespace funrural {

void bindReportParams(platform::db::Query& query, const ReportParams& p)
{
    auto date = [&](const char* name, const QDate& value) {
        if (auto* param = query.findParam(QString::fromLatin1(name)))
            param->setAsDate(value);
    };
    auto number = [&](const char* name, double value) {
        if (auto* param = query.findParam(QString::fromLatin1(name)))
            param->setAsFloat(value);
    };
    date("DATA_INICIAL", p.firstDay);
    date("DATA_FINAL", p.lastDay);
    // Without a company every statement must find nothing. NULL equals no
    // company code, where 0 would be a code like any other: every statement
    // compares the parameter with a company column (the notes' and the
    // FUNRURAL parameters'), so NULL keeps all three empty.
    if (auto* param = query.findParam(QStringLiteral("CODIGO_EMPRESA"))) {
        if (p.company)
            param->setAsFloat(*p.company);
        else
            param->setNull();
    }
    number("CODIGO_TIPO_IMPOSTO", p.taxType);
    number("CODIGO_FORNECEDOR", p.supplier);
    number("TIPORELATORIO", p.reportKind);
    number("FORMA_CONTRIBUICAO", p.contributionBasis);
    number("FILTRA_INDAQUISICAO", p.filterByIndicators);
    number("ORDENACAO", p.ordering);
}

} // namespace funrural
