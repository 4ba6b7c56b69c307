// The server packages' session state lives in each connection.

#include "erp/session_state.h"
#include "tests/erp/ErpTestSession.h"
#include "tests/support/StandInDatabase.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using platform::runtime::Value;

namespace {

const QString kGetEmpresa = QStringLiteral("select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual");
const QString kSetEmpresa = QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;");

TEST(SessionStateTest, TwoConnectionsKeepTheirOwnCompany)
{
    korvo::testing::StandInDatabase db;
    auto second = db.openAnother();
    erp_test::ErpSession first(db.connection());
    erp_test::ErpSession other(*second);

    first.exec(kSetEmpresa, Value::fromFloat64(1));
    EXPECT_EQ(other.scalar(kGetEmpresa), Value::null());
    other.exec(kSetEmpresa, Value::fromFloat64(2));
    EXPECT_EQ(first.scalar(kGetEmpresa), Value::fromInt32(1));
    EXPECT_EQ(other.scalar(kGetEmpresa), Value::fromInt32(2));

    // The WHERE clause sees its own connection's company too.
    const QString name = QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVO_FIS.EMPRESA WHERE "
                                        "CODIGO_EMPRESA = KORVO.PKG_KORVO.GET_EMPRESA");
    EXPECT_EQ(first.scalar(name), Value(QStringLiteral("FRIGORIFICO KORVO S/A")));
    EXPECT_EQ(other.scalar(name), Value(QStringLiteral("ação ltda")));
}

TEST(SessionStateTest, CallsAreCountedPerConnection)
{
    korvo::testing::StandInDatabase db;
    auto second = db.openAnother();
    erp_test::ErpSession first(db.connection());
    first.exec(QStringLiteral("BEGIN KORVO.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(erp::session::callCount(db.raw(), erp::session::kSetNlsParameters), 1);
    EXPECT_EQ(erp::session::callCount(second->sqliteHandle(), erp::session::kSetNlsParameters), 0);
}

// The host and a module share one connection: what one sets, the other reads.
TEST(SessionStateTest, SharedConnectionSharesTheCompany)
{
    korvo::testing::StandInDatabase db;
    erp_test::ErpSession host(db.connection());
    erp_test::ErpSession module(db.connection());
    host.exec(kSetEmpresa, Value::fromFloat64(2));
    EXPECT_EQ(module.scalar(kGetEmpresa), Value::fromInt32(2));
    EXPECT_EQ(erp::session::company(db.raw()), 2.0);
}

// Reading the state of a connection that never set any leaves no trace in it.
TEST(SessionStateTest, ReadingCreatesNothing)
{
    korvo::testing::StandInDatabase db;
    erp_test::ErpSession session(db.connection());
    EXPECT_EQ(session.scalar(kGetEmpresa), Value::null());
    EXPECT_EQ(erp::session::callCount(db.raw(), erp::session::kSetRole), 0);
    const QString stateTables = QStringLiteral("select count(*) from temp.sqlite_master where type "
                                               "= 'table' and name like 'KORVO%' and name not in "
                                               "('KORVO_KORVO_SESSION', 'KORVO_CLAUSULA_IN')");
    EXPECT_EQ(db.scalar(stateTables), QStringLiteral("0"));
    session.exec(kSetEmpresa, Value::fromFloat64(1));
    EXPECT_EQ(db.scalar(stateTables), QStringLiteral("1"));
}

// The values a query's first column holds, in order, as text.
QStringList column(erp_test::ErpSession& session, const QString& sql)
{
    platform::db::Query query(session.database());
    query.setSql(sql);
    query.open();
    QStringList values;
    for (query.first(); !query.eof(); query.next())
        values << query.field(0).value().asString();
    return values;
}

// The ERP keeps the filter lists and the host's parameters per session, and
// the statements that use them name no session: two clerks on one database,
// each writing and reading with the system's own statements in turn, each
// read only what they wrote (the second one's clearing takes nothing from
// the first), and rows left in the file's own table by an older stand-in
// reach nobody.
TEST(SessionStateTest, SessionTablesShowEachConnectionOnlyItsOwnRows)
{
    struct Case
    {
        const char* table;
        QString clear;
        QString write; // :1 takes the connection's value
        QString read;
    };
    const Case cases[] = {
        { "KORVO.CLAUSULA_IN", QStringLiteral("DELETE KORVO.CLAUSULA_IN WHERE CHAVE = 1"),
            QStringLiteral(
                "INSERT INTO KORVO.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( 1 , :1 )"),
            QStringLiteral("SELECT C.CODIGO FROM KORVO_PEC.V_INDICADOR_AQUISICAO_PEC C WHERE "
                           "C.CODIGO IN (SELECT CI.NUMERO FROM KORVO.CLAUSULA_IN CI WHERE "
                           "CI.CHAVE = 1) ORDER BY 1") },
        { "KORVO.KORVO_SESSION",
            QStringLiteral("delete korvo.korvo_session where name like '*BDE*%'"),
            QStringLiteral("insert into korvo.korvo_session (name, c_value, n_value) values "
                           "('*BDE*LANGUAGE', :1, 1)"),
            QStringLiteral("select c_value from korvo.korvo_session where name like '*BDE*%' "
                           "order by n_value") },
    };
    korvo::testing::StandInDatabase db;
    // An older stand-in kept the rows in the schema file, shared by everyone.
    ASSERT_EQ(sqlite3_exec(db.raw(),
                  "INSERT INTO KORVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 3);"
                  "INSERT INTO KORVO.KORVO_SESSION VALUES ('*BDE*LANGUAGE', '3', 0)",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    auto secondConnection = db.openAnother();
    erp_test::ErpSession first(db.connection());
    erp_test::ErpSession second(*secondConnection);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(column(first, c.read), QStringList());
        first.exec(c.clear);
        first.exec(c.write, Value(QStringLiteral("1")));
        second.exec(c.clear);
        second.exec(c.write, Value(QStringLiteral("2")));
        EXPECT_EQ(column(first, c.read), QStringList { QStringLiteral("1") });
        EXPECT_EQ(column(second, c.read), QStringList { QStringLiteral("2") });
        // A third connection opened now starts with none of them.
        auto thirdConnection = db.openAnother();
        erp_test::ErpSession third(*thirdConnection);
        EXPECT_EQ(column(third, c.read), QStringList());
        first.exec(c.clear);
        EXPECT_EQ(column(second, c.read), QStringList { QStringLiteral("2") });
    }
}

// A closed connection takes its state with it: a new one starts clean.
TEST(SessionStateTest, NewConnectionStartsWithoutCompany)
{
    korvo::testing::StandInDatabase db;
    {
        auto first = db.openAnother();
        erp_test::ErpSession session(*first);
        session.exec(kSetEmpresa, Value::fromFloat64(1));
        EXPECT_EQ(session.scalar(kGetEmpresa), Value::fromInt32(1));
    }
    auto again = db.openAnother();
    erp_test::ErpSession session(*again);
    EXPECT_EQ(session.scalar(kGetEmpresa), Value::null());
}

} // namespace
