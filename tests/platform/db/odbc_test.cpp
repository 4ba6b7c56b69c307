// The engine over QODBC, the road a real Oracle takes, exercised against
// Debian's SQLite ODBC driver with plain SQL (no dialect adapter on ODBC).
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::db::Database;
using platform::db::DatabaseError;
using platform::db::Query;
using platform::db::Session;
using platform::runtime::Value;
using platform::runtime::ValueKind;

// Under AddressSanitizer: the ODBC libraries keep no frame pointers, so only
// the slow unwinder shows that a leak at connect time is the driver's own
// (scripts/sanitize/lsan.supp). Without the sanitizer nothing reads this.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

namespace {

const char* const kDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

class OdbcRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // scripts/setup installs the driver: without it the road is untested,
        // which is a failure, not a reason to pass.
        ASSERT_TRUE(QFile::exists(QString::fromLatin1(kDriver)))
            << kDriver << " is missing: libsqliteodbc is not installed (scripts/setup installs it)";
        ASSERT_TRUE(dir.isValid());
        // A private driver and data source list, so the machine's own
        // configuration is neither needed nor touched.
        writeFile(QStringLiteral("odbcinst.ini"),
            QStringLiteral("[KorvoSQLite3]\nDescription=SQLite3 ODBC\nDriver=%1\n")
                .arg(QLatin1String(kDriver)));
        writeFile(QStringLiteral("odbc.ini"),
            QStringLiteral("[KorvoOdbcTest]\nDriver=KorvoSQLite3\nDatabase=%1/odbc.db\n")
                .arg(dir.path()));
        qputenv("ODBCSYSINI", dir.path().toUtf8());
        qputenv("ODBCINI", (dir.path() + QStringLiteral("/odbc.ini")).toUtf8());
        connection = platform::db::openOdbc(QStringLiteral("KorvoOdbcTest"));
        database.attach(connection.get());
    }
    void TearDown() override
    {
        database.detach();
        connection.reset();
    }
    void writeFile(const QString& name, const QString& text)
    {
        QFile f(dir.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    QTemporaryDir dir;
    std::unique_ptr<platform::db::Connection> connection;
    Session session { QStringLiteral("Default"), QStringLiteral("odbc/") };
    Database database { session, QStringLiteral("Data_Base") };
};

TEST_F(OdbcRoad, TypedBindsAndFetchByName)
{
    EXPECT_EQ(connection->driver(), platform::db::Connection::Driver::Odbc);
    Query q(session, QStringLiteral("data_base"));
    q.setSql(QStringLiteral(
        "CREATE TABLE T (ID INTEGER, NOME VARCHAR(40), VALOR DOUBLE, QUANDO TIMESTAMP)"));
    q.execSQL();

    const QDateTime when(QDate(2026, 12, 17), QTime(13, 45, 30));
    q.setSql(QStringLiteral(
        "INSERT INTO T (ID, NOME, VALOR, QUANDO) VALUES (:ID, :NOME, :VALOR, :QUANDO)"));
    q.param(QStringLiteral("ID")).setAsInteger(1);
    q.param(QStringLiteral("NOME")).setAsString(QStringLiteral("ação"));
    q.param(QStringLiteral("VALOR")).setAsFloat(2.5);
    q.param(QStringLiteral("QUANDO")).setAsDateTime(when);
    q.execSQL();
    q.param(QStringLiteral("ID")).setAsInteger(2);
    q.param(QStringLiteral("NOME")).setAsString(QString()); // '' is NULL, as on Oracle
    q.param(QStringLiteral("VALOR")).setNull();
    q.param(QStringLiteral("QUANDO")).setNull();
    q.execSQL();

    q.setSql(QStringLiteral("SELECT ID, NOME, VALOR, QUANDO FROM T WHERE ID >= :MIN ORDER BY ID"));
    q.param(QStringLiteral("min")).setAsInteger(1);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName(QStringLiteral("id")).value(), Value(1));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("ação"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("VALOR")).asFloat(), 2.5);
    EXPECT_EQ(q.fieldByName(QStringLiteral("QUANDO")).kind(), ValueKind::Date);
    EXPECT_EQ(q.fieldByName(QStringLiteral("QUANDO")).asDateTime(), when);
    q.next();
    EXPECT_TRUE(q.fieldByName(QStringLiteral("NOME")).isNull());
    EXPECT_TRUE(q.fieldByName(QStringLiteral("VALOR")).isNull());
    EXPECT_TRUE(q.fieldByName(QStringLiteral("QUANDO")).isNull());
    EXPECT_EQ(connection->statementCount(), 4u); // create, two inserts, select
}

TEST_F(OdbcRoad, TextGoesUnchangedAndErrorsHideIt)
{
    Query q(session);
    // No adapter on ODBC: Oracle's DELETE without FROM reaches the driver as
    // written, and the driver's refusal does not quote it back.
    q.setSql(QStringLiteral("CREATE TABLE U (A INTEGER)"));
    q.execSQL();
    q.setSql(QStringLiteral("DELETE U WHERE A = 'TOPSECRETLITERAL'"));
    try {
        q.execSQL();
        FAIL() << "the driver accepted Oracle syntax";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_FALSE(e.message().contains(QLatin1String("TOPSECRETLITERAL")))
            << e.message().toStdString();
    }
}

} // namespace
