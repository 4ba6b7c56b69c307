#pragma once
// A stand-in ERP database file for the FUNRURAL tests: created from the schema
// scripts, loaded with "reference", "funrural_base" and the scenario fixtures a
// test names, and reached through a database of a private session, the way the
// module reaches the host's connection.

#include "tests/support/AttachedStandIn.h"
#include "tests/support/QueryRows.h"

#include "platform/db/query.h"

#include <QDate>
#include <QStringList>

namespace funrural_test {

class StandIn : public korvo::testing::AttachedStandIn
{
public:
    // `fixtures` are loaded after "reference" and "funrural_base".
    explicit StandIn(const QStringList& fixtures);
};

// The nine values the report run binds.
struct ReportParams
{
    QDate inicial;
    QDate final;
    double empresa = 1;
    double fornecedor = 0;
    double tipoRelatorio = 0;
    double formaContribuicao = 2;
    double filtraIndAquisicao = 0;
    double ordenacao = 0;
    double tipoImposto = 0;
};

// Binds the parameters the statement has (Q_Resumo has no ORDENACAO).
void bind(platform::db::Query& query, const ReportParams& p);

using korvo::testing::cents;
using korvo::testing::Row;
using korvo::testing::rows;

} // namespace funrural_test
