// The server packages' session state lives in each connection.

#include "erp/session_state.h"
#include "tests/erp/ErpTestSession.h"
#include "tests/support/StandInDatabase.h"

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
    const QString stateTables
        = QStringLiteral("select count(*) from temp.sqlite_master where name like 'KORVO%'");
    EXPECT_EQ(db.scalar(stateTables), QStringLiteral("0"));
    session.exec(kSetEmpresa, Value::fromFloat64(1));
    EXPECT_EQ(db.scalar(stateTables), QStringLiteral("1"));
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
