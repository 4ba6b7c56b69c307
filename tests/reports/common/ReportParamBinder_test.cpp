// Both reports' binders (each module's bindReportParams, compiled in) keep the
// one rule of ReportParamBinder.h: a statement opens when it names any of
// the module's values, and a parameter that is none of them fails the open
// with its name, even one that is the other module's value.

#include "reports/funrural/ReportParams.h"
#include "reports/withholding/ReportParams.h"
#include "tests/support/AttachedStandIn.h"

#include "platform/db/database_error.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::db::Query;

struct BindCase
{
    const char* name;
    void (*bind)(Query&);
    const char* sql;
    const char* unbound; // the parameter the open names, or nullptr: it opens
};

void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }

void bindFunrural(Query& q)
{
    funrural::ReportParams p;
    p.firstDay = QDate(2024, 6, 1);
    p.lastDay = QDate(2024, 6, 30);
    p.company = 1;
    funrural::bindReportParams(q, p);
}

void bindWithholding(Query& q)
{
    withholding::ReportParams p;
    p.firstDay = QDate(2024, 6, 1);
    p.lastDay = QDate(2024, 6, 30);
    withholding::bindReportParams(q, p);
}

class ReportParamBinder : public ::testing::TestWithParam<BindCase>
{
protected:
    static void SetUpTestSuite()
    {
        db = std::make_unique<korvo::testing::AttachedStandIn>(
            QStringLiteral("report-param-binder-test"), QStringList {});
    }
    static void TearDownTestSuite() { db.reset(); }
    static inline std::unique_ptr<korvo::testing::AttachedStandIn> db;
};

TEST_P(ReportParamBinder, BindsWhatTheStatementNamesAndNamesWhatIsLeft)
{
    const BindCase& c = GetParam();
    Query q(db->database());
    q.setSql(QString::fromLatin1(c.sql));
    ASSERT_NO_THROW(c.bind(q));
    if (!c.unbound) {
        ASSERT_NO_THROW(q.open());
        EXPECT_EQ(q.recordCount(), 1);
        return;
    }
    try {
        q.open();
        FAIL() << "opened with " << c.unbound << " unbound";
    } catch (const platform::db::DatabaseError& e) {
        EXPECT_EQ(e.message(),
            QStringLiteral("No value for parameter '%1'").arg(QString::fromLatin1(c.unbound)));
    }
}

INSTANTIATE_TEST_SUITE_P(BothReports, ReportParamBinder,
    ::testing::Values(
        // Q_ProcessoSuspencao's parameters, and the period alone.
        BindCase { "funrural_some_values", bindFunrural,
            "SELECT 1 FROM DUAL WHERE :DATA_INICIAL <= :DATA_FINAL AND :CODIGO_EMPRESA = 1"
            " AND :CODIGO_FORNECEDOR = 0 AND :CODIGO_TIPO_IMPOSTO = 0",
            nullptr },
        BindCase { "withholding_some_values", bindWithholding,
            "SELECT 1 FROM DUAL WHERE :DATA_INICIAL <= :DATA_FINAL AND :TIPO_DATA = 'Entrada'",
            nullptr },
        BindCase { "funrural_unknown", bindFunrural,
            "SELECT 1 FROM DUAL WHERE :DATA_INICIAL <= :DATA_FINAL AND :CODIGO_FILIAL = 0",
            "CODIGO_FILIAL" },
        BindCase { "withholding_unknown", bindWithholding,
            "SELECT 1 FROM DUAL WHERE :DATA_INICIAL <= :DATA_FINAL AND :CODIGO_FILIAL = 0",
            "CODIGO_FILIAL" },
        // The other module's value is not this one's.
        BindCase { "funrural_withholding_value", bindFunrural,
            "SELECT 1 FROM DUAL WHERE :CODIGO_EMPRESA = 1 AND :TIPO_DATA = 'Entrada'",
            "TIPO_DATA" },
        BindCase { "withholding_funrural_value", bindWithholding,
            "SELECT 1 FROM DUAL WHERE :CODIGO_EMPRESA = 0 AND :ORDENACAO = 0", "ORDENACAO" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
