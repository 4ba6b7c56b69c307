#include "WithholdingStandIn.h"

namespace withholding_test {

StandIn::StandIn(const QStringList& fixtures)
    : AttachedStandIn(QStringLiteral("withholding-test"),
        QStringList { QStringLiteral("withholding_notas") } + fixtures)
{ }

QDate d(const char* ddmmyyyy)
{
    return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd/MM/yyyy"));
}

ReportParams period(const char* from, const char* to)
{
    ReportParams p;
    p.inicial = d(from);
    p.final = d(to);
    return p;
}

void bind(platform::db::Query& query, const ReportParams& p)
{
    query.param(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(p.empresa);
    query.param(QStringLiteral("DATA_INICIAL")).setAsDateTime(p.inicial.startOfDay());
    query.param(QStringLiteral("DATA_FINAL")).setAsDateTime(p.final.startOfDay());
    query.param(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setAsFloat(p.tipoImposto);
    query.param(QStringLiteral("CODIGO_FORNECEDOR")).setAsFloat(p.fornecedor);
    query.param(QStringLiteral("TIPO_DATA")).setAsString(p.tipoData);
    query.param(QStringLiteral("TOTALIZA_MES_ANO")).setAsFloat(p.totalizaMesAno);
}

} // namespace withholding_test
