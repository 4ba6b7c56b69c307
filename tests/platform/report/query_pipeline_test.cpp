// A report over a real query of the SQLite stand-in.
#include "report_test_support.h"

#include "platform/report/calc_field.h"
#include "platform/report/data_field.h"
#include "platform/report/query_pipeline.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

struct QueryFixture : ::testing::Test
{
    // The members are destroyed from the last to the first, so the query and the database go
    // before the connection they use. The in-memory database is new for each test.
    std::unique_ptr<platform::db::Connection> connection
        = platform::db::openSqlite(QStringLiteral(":memory:"));
    platform::db::Session session { QStringLiteral("ReportTest") };
    platform::db::Database database { session };
    platform::db::Query query { database };

    void SetUp() override
    {
        database.attach(connection.get());
        // The first select names the columns for the whole union. Sorting by group and then by
        // name keeps the rows of a group together, as the group breaks need.
        query.setSql(QStringList { "select 'Ana' nome, 'A' grupo, 10.25 valor from dual",
            "union all select 'Bia', 'A', 20.5 from dual",
            "union all select 'Caio', 'B', -3 from dual", "order by 2, 1" });
        query.open();
    }
};

TEST_F(QueryFixture, ReportWalksTheQueryWithGroupsAndSums)
{
    QueryPipeline pipeline(query);
    Report report;
    report.setPipeline(&pipeline);
    report.detail().setHeight(5);
    report.detail().add<DataField>(QStringLiteral("Nome"), 0, 0, 20, 5); // any case
    Group& group = report.addGroup(QStringLiteral("GRUPO"));
    group.footer().setHeight(5);
    group.footer().add<DataField>(QStringLiteral("GRUPO"), 0, 0, 20, 5);
    auto* sum = group.footer().add<CalcField>(CalcKind::Sum, QStringLiteral("VALOR"), 20, 0, 20, 5);
    // The sum starts again with each group: A gives 10.25 + 20.5 = 30.75, and B gives -3 instead
    // of 27.75.
    sum->setResetGroup(&group);
    sum->setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
    const auto doc = report.generate();
    // A group's footer follows its last row, so "A" and its sum stand between Bia and Caio.
    EXPECT_EQ(doc->texts(0), QStringList({ "Ana", "Bia", "A", "30,75", "Caio", "B", "-3,00" }));
    // The report moved the query's own cursor to the end.
    EXPECT_TRUE(query.eof());
    // A second run starts from the first row again.
    EXPECT_EQ(report.generate()->texts(0), doc->texts(0));
}

TEST_F(QueryFixture, ClosedQueryIsAnEmptyPipeline)
{
    QueryPipeline pipeline(query);
    // The pipeline was made while the query was open; it has to notice the closing afterwards.
    query.close();
    pipeline.first();
    EXPECT_TRUE(pipeline.eof());
    // With the query closed no field is found, not even one that its SQL names.
    EXPECT_EQ(pipeline.fieldIndex(QStringLiteral("NOME")), -1);
    Report report;
    report.setPipeline(&pipeline);
    report.summary().setHeight(5);
    report.summary()
        .add<CalcField>(CalcKind::Sum, QStringLiteral("VALOR"), 0, 0, 20, 5)
        ->setDisplayFormat("0.00");
    // The summary still prints without any rows, and a sum over nothing is formatted as zero, not
    // left blank.
    EXPECT_EQ(report.generate()->texts(0), QStringList({ "0,00" }));
}

} // namespace
