#include "reports/funrural/ReportParams.h"

#include "reports/common/ReportParamBinder.h"

namespace funrural {

void bindReportParams(platform::db::Query& query, const ReportParams& p)
{
    korvo::module::ReportParamBinder bind(query);
    bind.date("DATA_INICIAL", p.firstDay);
    bind.date("DATA_FINAL", p.lastDay);
    // Without a company every statement must find nothing. NULL equals no
    // company code, where 0 would be a code like any other: every statement
    // compares the parameter with a company column (the notes' and the
    // FUNRURAL parameters'), so NULL keeps all three empty.
    bind.number("CODIGO_EMPRESA", p.company);
    bind.number("CODIGO_TIPO_IMPOSTO", p.taxType);
    bind.number("CODIGO_FORNECEDOR", p.supplier);
    bind.number("TIPORELATORIO", p.reportKind);
    bind.number("FORMA_CONTRIBUICAO", p.contributionBasis);
    bind.number("FILTRA_INDAQUISICAO", p.filterByIndicators);
    bind.number("ORDENACAO", p.ordering);
}

} // namespace funrural
