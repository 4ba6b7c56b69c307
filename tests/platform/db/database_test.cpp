/*
 * Checks how a session finds its databases by name, how parameter lines are read, and the two ways
 * a database gets its connection: attached to a handle the host owns, or opened by itself from the
 * settings. In the second way a query's open() finds the database, connects it if needed and runs
 * the after-connect handler; attaching skips the handler. The self-connecting tests set the
 * environment before they create a session. Failures reach the caller as DatabaseError and leave
 * the database closed.
 */
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "stand_in_fixture.h"

#include "tests/support/ScopedEnv.h"
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using platform::db::Database;
using platform::db::DatabaseError;
using platform::db::Query;
using platform::db::Session;

namespace {

using korvo::testing::ScopedEnv;

TEST(Session, FindsDatabasesWithoutRegardToCase)
{
    // Two sessions each hold a database of the same name, as two modules in one process do; a
    // lookup must stay within its own session.
    Session a(QStringLiteral("Default"), QStringLiteral("modA/"));
    Session b(QStringLiteral("Default"), QStringLiteral("modB/"));
    Database da(a, QStringLiteral("Data_Base"));
    Database db(b, QStringLiteral("Data_Base"));
    EXPECT_EQ(a.findDatabase(QStringLiteral("data_base")), &da);
    EXPECT_EQ(a.findDatabase(QStringLiteral("DATA_BASE")), &da);
    EXPECT_EQ(b.findDatabase(QStringLiteral("data_base")), &db); // each module its own
    EXPECT_EQ(a.findDatabase(QStringLiteral("other")), nullptr);
    // Naming an unknown database is no error yet: creating the query and setting its SQL pass, and
    // only open() throws.
    Query q(a, QStringLiteral("other"));
    q.setSql(QStringLiteral("SELECT 1 FROM DUAL"));
    try {
        q.open();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Database 'other' not found"));
    }
}

TEST(Database, ParameterLines)
{
    Session s;
    Database d(s);
    // Each line is a key and a value around the equals sign, and the key is matched without regard
    // to case. The last line has a key with nothing after the sign.
    d.params() << QStringLiteral("NET PROTOCOL=TNS") << QStringLiteral("DEFAULT COMPANY=5")
               << QStringLiteral("SCHEMA CACHE DIR=");
    EXPECT_EQ(d.paramValue(QStringLiteral("default company")), QStringLiteral("5"));
    EXPECT_EQ(d.paramValue(QStringLiteral("SCHEMA CACHE DIR")), QStringLiteral(""));
    // Qt treats a null and an empty string as equal, so the comparison above cannot tell them
    // apart. Empty means the key is present without a value; null, as for LANGUAGE, means there is
    // no such line.
    EXPECT_FALSE(d.paramValue(QStringLiteral("SCHEMA CACHE DIR")).isNull());
    EXPECT_TRUE(d.paramValue(QStringLiteral("LANGUAGE")).isNull());
    EXPECT_EQ(d.driverName(), QStringLiteral("ORACLE"));
}

TEST(Database, AttachingAHandleRunsNoAfterConnect)
{
    StandIn host;
    Session module(QStringLiteral("Default"), QStringLiteral("mod/"));
    Database d(module, QStringLiteral("Data_Base"));
    int handlerRuns = 0;
    d.setAfterConnect([&](Database&) { ++handlerRuns; });
    // Taken before attaching, so the difference below covers both attach() and the query. It must
    // be 1: the SELECT itself, with no statement added by attaching.
    const quint64 before = host.connection().statementCount();
    d.attach(&host.connection());
    EXPECT_TRUE(d.connected());
    EXPECT_TRUE(d.isAttached());
    Query q(module, QStringLiteral("DATA_BASE"));
    q.setSql(QStringLiteral("SELECT 1 FROM DUAL"));
    q.open();
    EXPECT_EQ(handlerRuns, 0);
    EXPECT_EQ(host.connection().statementCount() - before, 1u);
    EXPECT_EQ(d.dataSetCount(), 1);
    // Closes the query but keeps the connection, which is why the same query can be opened again
    // right after.
    d.closeDataSets();
    EXPECT_FALSE(q.active());
    q.open();
    // Detaching closes the open query too, as it would otherwise go on reading from a connection
    // the database has given up.
    d.detach();
    EXPECT_FALSE(q.active());
    EXPECT_FALSE(d.connected());
    EXPECT_TRUE(host.connection().isOpen()); // the host's connection stays open
}

class SelfConnect : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        createStandInFiles(QString::fromUtf8(dbPath()));
    }
    QByteArray dbPath() const { return (dir.path() + QStringLiteral("/stand_in.db")).toUtf8(); }
    QTemporaryDir dir;
};

TEST_F(SelfConnect, OpensFromTheSettingAndRunsTheHandlerOnce)
{
    ScopedEnv env("KORVO_DB", dbPath());
    ScopedEnv odbc("KORVO_ODBC_DSN", QByteArray());
    ScopedEnv config("KORVO_CONFIG", QByteArray());
    Session s(QStringLiteral("Default"), QStringLiteral("self/"));
    Database d(s);
    QStringList log;
    // The query inside the handler opens on the same database. That database already counts as
    // connected, so the handler is not started a second time from within itself.
    d.setAfterConnect([&](Database& connected) {
        log << QStringLiteral("after-connect");
        // The handler's own queries see the database connected.
        Query q(connected.session(), QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("SELECT 'X' FROM DUAL"));
        q.open();
        log << q.field(0).asString();
    });
    // Creating the database does not connect it; the first open() of a query does.
    EXPECT_FALSE(d.connected());
    Query q(s, QStringLiteral("data_base"));
    q.setSql(QStringLiteral("SELECT 1 FROM DUAL"));
    q.open();
    // Opening again must neither connect nor run the handler anew: the log keeps its two entries,
    // "after-connect" and "X".
    q.open();
    EXPECT_TRUE(d.connected());
    EXPECT_FALSE(d.isAttached());
    EXPECT_EQ(log, (QStringList { "after-connect", "X" }));
    // The connection name starts with the prefix given to the session, which keeps the connections
    // of several modules apart.
    EXPECT_TRUE(d.handle()->connectionName().startsWith(QLatin1String("self/")));
    EXPECT_EQ(d.handle()->path(), QString::fromUtf8(dbPath()));
}

TEST_F(SelfConnect, AFailingHandlerLeavesItClosed)
{
    ScopedEnv env("KORVO_DB", dbPath());
    ScopedEnv odbc("KORVO_ODBC_DSN", QByteArray());
    Session s;
    Database d(s);
    // The column does not exist, so the handler's query throws after the connection is made. The
    // error passes out through the outer open(), and the database must not stay connected half set
    // up.
    d.setAfterConnect([](Database& connected) {
        Query q(connected);
        q.setSql(QStringLiteral("SELECT NO_SUCH FROM DUAL"));
        q.open();
    });
    Query q(s);
    q.setSql(QStringLiteral("SELECT 1 FROM DUAL"));
    EXPECT_THROW(q.open(), DatabaseError);
    EXPECT_FALSE(d.connected());
    EXPECT_FALSE(q.active());
}

TEST_F(SelfConnect, ConfigFileIsReadWhenTheEnvironmentSaysNothing)
{
    const QString config = dir.path() + QStringLiteral("/korvo.conf");
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A comment line and spaces around the equals sign are part of the check: the path must come
    // back without the spaces or the line end.
    f.write("# stand-in\nKORVO_DB = " + dbPath() + "\n");
    // Closing writes out the buffered text, so it has to happen before the database reads the
    // file.
    f.close();
    ScopedEnv env("KORVO_DB", QByteArray());
    ScopedEnv odbc("KORVO_ODBC_DSN", QByteArray());
    ScopedEnv cfg("KORVO_CONFIG", config.toUtf8());
    Session s;
    Database d(s);
    d.open();
    EXPECT_EQ(d.handle()->path(), QString::fromUtf8(dbPath()));
}

TEST(DatabaseSettings, MissingSettingGivesAClearMessage)
{
    ScopedEnv env("KORVO_DB", QByteArray());
    ScopedEnv odbc("KORVO_ODBC_DSN", QByteArray());
    ScopedEnv cfg("KORVO_CONFIG", QByteArray());
    Session s;
    Database d(s);
    try {
        d.open();
        FAIL();
    } catch (const DatabaseError& e) {
        // The message has to name the setting, so that whoever starts the program knows what to
        // supply.
        EXPECT_TRUE(e.message().contains(QLatin1String("KORVO_DB"))) << e.message().toStdString();
    }
    EXPECT_FALSE(d.connected());
}

} // namespace
