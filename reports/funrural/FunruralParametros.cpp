#include "reports/funrural/FunruralParametros.h"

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
    date("DATA_INICIAL", p.inicial);
    date("DATA_FINAL", p.final);
    // Without a company every statement must find nothing. NULL equals no
    // company code, where 0 would be a code like any other: every statement
    // compares the parameter with a company column (the notes' and the
    // FUNRURAL parameters'), so NULL keeps all three empty.
    if (auto* param = query.findParam(QStringLiteral("CODIGO_EMPRESA"))) {
        if (p.empresa)
            param->setAsFloat(*p.empresa);
        else
            param->setNull();
    }
    number("CODIGO_TIPO_IMPOSTO", p.tipoImposto);
    number("CODIGO_FORNECEDOR", p.fornecedor);
    number("TIPORELATORIO", p.tipoRelatorio);
    number("FORMA_CONTRIBUICAO", p.formaContribuicao);
    number("FILTRA_INDAQUISICAO", p.filtraIndAquisicao);
    number("ORDENACAO", p.ordenacao);
}

} // namespace funrural
