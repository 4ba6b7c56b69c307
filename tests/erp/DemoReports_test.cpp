// The demo data seen through the two reports' own statements: every kind of
// row the reports tell apart comes out of a modest demo.

#include "erp/demo_generator.h"
#include "reports/funrural/FunruralSql.h"
#include "reports/funrural/ReportParams.h"
#include "reports/withholding/ImpostoRetidoFonteSql.h"
#include "reports/withholding/ReportParams.h"
#include "tests/erp/ErpTestSession.h"
#include "tests/support/StandInDatabase.h"

#include <QSet>

#include <gtest/gtest.h>

using platform::runtime::ValueKind;

namespace {

// Suite that fills one demo database once and lets each test run a report's own statement on it.
// Every test opens its own ErpSession on the shared connection, binds parameters, opens the query
// and inspects the rows. The tests only query the data, so none depends on rows another one left.
class DemoReportsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        db = new korvo::testing::StandInDatabase(QStringList {});
        erp::DemoOptions options;
        // The withholding test narrows the data to one month and still expects more than 20 rows
        // for each date basis, so a smaller demo can make it fail.
        options.notes = 3000;
        erp::DemoGenerator(options).generate(db->raw());
    }
    static void TearDownTestSuite()
    {
        // Clearing the pointer after the delete leaves nothing dangling if the suite is set up
        // again in the same process, as with --gtest_repeat.
        delete db;
        db = nullptr;
    }

    // Owned by the suite hooks above. It is static because googletest creates a new fixture object
    // for each test while the database has to outlive them all.
    static korvo::testing::StandInDatabase* db;
};

korvo::testing::StandInDatabase* DemoReportsTest::db = nullptr;

using platform::runtime::Value;

// Rows of a finished query as maps of column to value.
QList<QHash<QString, Value>> rows(platform::db::Query& query)
{
    QList<QHash<QString, Value>> result;
    // Starts from first(), so the query must already be open; an empty result ends the loop at
    // once and gives an empty list.
    for (query.first(); !query.eof(); query.next()) {
        QHash<QString, Value> row;
        // Names are upper-cased because the tests look columns up in upper case. Of two columns
        // with the same name the later one replaces the earlier.
        for (int i = 0; i < query.fieldCount(); ++i)
            row.insert(query.field(i).fieldName().toUpper(), query.field(i).value());
        result << row;
    }
    return result;
}

// The FUNRURAL report's values for the demo's year, company 1, every supplier.
funrural::ReportParams demoYear()
{
    funrural::ReportParams p;
    p.firstDay = QDate(2026, 1, 1);
    p.lastDay = QDate(2026, 12, 31);
    p.company = 1;
    return p;
}

TEST_F(DemoReportsTest, FunruralReportShowsEveryKindOfRow)
{
    erp_test::ErpSession session(db->connection());
    QSet<QString> seen;
    // Both bases feed the same set, so a kind of row may appear under either one, while the row
    // count is checked for each.
    for (int forma : { 0, 1 }) {
        platform::db::Query query(session.database());
        query.setSql(FunruralSql::relatorio());
        funrural::ReportParams params = demoYear();
        params.contributionBasis = forma;
        funrural::bindReportParams(query, params);
        query.open();
        EXPECT_GT(query.recordCount(), 20) << "FORMA_CONTRIBUICAO " << forma;
        for (const auto& row : rows(query)) {
            const auto text
                = [&](const char* name) { return row.value(QLatin1String(name)).asString(); };
            const auto number
                = [&](const char* name) { return row.value(QLatin1String(name)).asFloat(); };
            // The prefix keeps equal codes of different columns apart, such as F for incidence and
            // F for entity. A row without incidence adds "incidence " with nothing after it, which
            // the list below also expects.
            seen << QStringLiteral("incidence ") + text("INCIDENCIA_FUNRURAL");
            seen << QStringLiteral("entity ") + text("TIPO_ENTIDADE");
            seen << QStringLiteral("payroll option ") + text("INDOPCCP");
            seen << QStringLiteral("indicator ") + text("PREVIDENCIA_CONTRIBUICAO");
            if (number("VALOR_DEVOLUCAO") > 0)
                seen << QStringLiteral("returns");
            if (number("VALOR_SENAR") > 0)
                seen << QStringLiteral("SENAR");
        }
    }
    for (const char* kind :
        { "incidence R", "incidence F", "incidence ", "entity F", "entity J", "payroll option S",
            "payroll option N", "indicator 1", "indicator 7", "returns", "SENAR" })
        EXPECT_TRUE(seen.contains(QLatin1String(kind))) << kind;
}

TEST_F(DemoReportsTest, SuspensionProcessesOfTheYear)
{
    erp_test::ErpSession session(db->connection());
    platform::db::Query query(session.database());
    query.setSql(FunruralSql::processoSuspencao());
    funrural::ReportParams params = demoYear();
    params.taxType = 7;
    funrural::bindReportParams(query, params);
    query.open();
    EXPECT_GT(query.recordCount(), 0);
}

TEST_F(DemoReportsTest, WithholdingReportByEveryDateAndOnlyVisibleCompanies)
{
    erp_test::ErpSession session(db->connection());
    for (const char* tipoData : { "Emissao", "Entrada", "Vencimento" }) {
        platform::db::Query query(session.database());
        query.setSql(ImpostoRetidoFonteSql::relatorio());
        // SQLite has no date type of its own, so the report's date columns are declared before the
        // query opens.
        for (const QString& field : ImpostoRetidoFonteSql::dateFields())
            query.setFieldTypeHint(field, ValueKind::Date);
        withholding::ReportParams params;
        params.firstDay = QDate(2026, 3, 1);
        params.lastDay = QDate(2026, 3, 31);
        params.dateBasis = QLatin1String(tipoData);
        params.monthTotals = 1;
        withholding::bindReportParams(query, params);
        query.open();
        EXPECT_GT(query.recordCount(), 20) << tipoData;
        QSet<QString> companies;
        QSet<QString> taxes;
        bool withCode = false;
        bool withDueDates = false;
        for (const auto& row : rows(query)) {
            const auto text
                = [&](const char* name) { return row.value(QLatin1String(name)).asString(); };
            companies << text("CODIGO_EMPRESA");
            taxes << text("CODIGO_TIPO_IMPOSTO");
            withCode = withCode || !text("CODIGO_RETENCAO").isEmpty();
            // Due dates are joined with ", ", so a comma proves a note with at least two of them.
            withDueDates = withDueDates || text("VENCIMENTOS_NOTA").contains(QLatin1Char(','));
        }
        EXPECT_FALSE(companies.contains(QStringLiteral("3")))
            << tipoData << ": the demo user may not see company 3";
        EXPECT_GE(taxes.size(), 6) << tipoData;
        EXPECT_TRUE(withCode) << tipoData;
        EXPECT_TRUE(withDueDates) << tipoData;
    }
}

} // namespace
