#include "FunruralStandIn.h"

namespace funrural_test {

StandIn::StandIn(const QStringList& fixtures)
    : AttachedStandIn(QStringLiteral("funrural-test"),
        QStringList { QStringLiteral("reference"), QStringLiteral("funrural_base") } + fixtures)
{ }

void bind(platform::db::Query& query, const ReportParams& p)
{
    query.paramCount(); // parses the statement's parameters
    auto number = [&](const char* name, double value) {
        if (auto* param = query.findParam(QString::fromLatin1(name)))
            param->setAsFloat(value);
    };
    if (auto* param = query.findParam(QStringLiteral("DATA_INICIAL")))
        param->setAsDate(p.inicial);
    if (auto* param = query.findParam(QStringLiteral("DATA_FINAL")))
        param->setAsDate(p.final);
    number("CODIGO_EMPRESA", p.empresa);
    number("CODIGO_TIPO_IMPOSTO", p.tipoImposto);
    number("CODIGO_FORNECEDOR", p.fornecedor);
    number("TIPORELATORIO", p.tipoRelatorio);
    number("FORMA_CONTRIBUICAO", p.formaContribuicao);
    number("FILTRA_INDAQUISICAO", p.filtraIndAquisicao);
    number("ORDENACAO", p.ordenacao);
}

} // namespace funrural_test
