#pragma once
// A stand-in ERP database file loaded with the withholding scenarios
// (erp/fixtures/withholding_notas.sql), reached through a database of a
// private session the way the module reaches the host's connection.

#include "tests/support/AttachedStandIn.h"
#include "tests/support/QueryRows.h"

#include "platform/db/query.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace withholding_test {

class StandIn : public korvo::testing::AttachedStandIn
{
public:
    // `fixtures` are loaded after "withholding_notas".
    explicit StandIn(const QStringList& fixtures = {});
};

// A suite of tests that only read shares one stand-in (creating one takes a
// while).
class ReadOnlySuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { db = new StandIn(); }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    static inline StandIn* db = nullptr;
};

// The values the report run binds, with the form's defaults.
struct ReportParams
{
    QDate inicial;
    QDate final;
    double empresa = 0;
    double tipoImposto = 0;
    double fornecedor = 0;
    QString tipoData = QStringLiteral("Entrada");
    double totalizaMesAno = 0;
};

QDate d(const char* ddmmyyyy);
ReportParams period(const char* from, const char* to);
void bind(platform::db::Query& query, const ReportParams& p);

using korvo::testing::cents;
using korvo::testing::Row;
using korvo::testing::rows;

} // namespace withholding_test
