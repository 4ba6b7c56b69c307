#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "platform/db/sqlite_stand_in.h"
#include "platform/runtime/date_serial.h"
#include "stand_in_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using platform::db::DatabaseError;

namespace {

// 2026-03-07 14:05:09 (a Saturday)
const char* const kWhen = "(46088 + (14*3600 + 5*60 + 9) / 86400.0)";

class OracleFunctions : public ::testing::Test
{
protected:
    StandIn db;

    // The result is read as text, which also tells number types apart: 7 is an integer, 46088.0 a
    // real.
    QString eval(const QString& expr)
    {
        const QByteArray sql = ("SELECT " + expr.toUtf8());
        return db.scalar(sql.constData());
    }
    // Returns a marker when nothing was thrown, so that a check for an ORA code fails instead of
    // passing by mistake.
    QString error(const QString& expr)
    {
        try {
            eval(expr);
        } catch (const std::runtime_error& e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("<no error>");
    }
};

struct EvalCase
{
    const char* expr;
    const char* expected;
};

// Names are padded to the longest of their kind: MARÇO gets four spaces to reach the nine letters
// of FEVEREIRO, SÁBADO seven to reach the 13 of SEGUNDA-FEIRA. FM drops the padding. 7 March is
// day 31 + 28 + 7 = 66 of the year, and Saturday is 7 because the week counts from Sunday.
TEST_F(OracleFunctions, ToCharOfDates)
{
    const QString w = QString::fromLatin1(kWhen);
    const EvalCase cases[] = {
        { "TO_CHAR(%1, 'DD/MM/YYYY')", "07/03/2026" },
        { "TO_CHAR(%1, 'DD/MM/RRRR HH24:MI:SS')", "07/03/2026 14:05:09" },
        { "TO_CHAR(%1, 'MONTH')", "MARÇO    " },
        { "TO_CHAR(%1, 'Month/YYYY')", "Março    /2026" },
        { "TO_CHAR(%1, 'FMMonth')", "Março" },
        { "TO_CHAR(%1, 'MON-YY')", "MAR-26" },
        { "TO_CHAR(%1, 'DY DAY')", "SÁB SÁBADO       " },
        { "TO_CHAR(%1, 'HH:MI AM')", "02:05 PM" },
        { "TO_CHAR(%1, '\"dia\" DD')", "dia 07" },
        { "TO_CHAR(%1, 'D Q DDD')", "7 1 066" },
        { "TO_CHAR(%1, 'DD')", "07" },
        { "TO_CHAR(%1, 'D')", "7" },
        { "TO_CHAR(%1, 'MONTH', 'NLS_DATE_LANGUAGE=ENGLISH')", "MARCH    " },
        { "TO_CHAR(NULL, 'DD/MM/YYYY') IS NULL", "1" },
    };
    for (const EvalCase& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.expr).arg(w)).toStdString(), c.expected) << c.expr;
}

TEST_F(OracleFunctions, DateLanguageIsPerConnection)
{
    platform::db::sqlite::setDateLanguage(db.connection(), QStringLiteral("SPANISH"));
    EXPECT_EQ(eval(QStringLiteral("TO_CHAR(46280, 'MONTH')")),
        QStringLiteral("SEPTIEMBRE")); // 2026-09-15
    StandIn other;
    EXPECT_EQ(other.scalar("SELECT TO_CHAR(46280, 'MONTH')"), QStringLiteral("SETEMBRO "));
    EXPECT_THROW(platform::db::sqlite::setDateLanguage(db.connection(), QStringLiteral("KLINGON")),
        DatabaseError);
}

// A format keeps one place in front for the sign: 5 in '09' starts with a space, -5 with the
// minus. G and D print the Portuguese separators, while a point in the format stays a point. A
// number that does not fit fills the width with #, so '99' gives three: two digits and the sign.
TEST_F(OracleFunctions, ToCharOfNumbers)
{
    const EvalCase cases[] = {
        { "TO_CHAR(5, '09')", " 05" },
        { "'(' || TO_CHAR(5, '09') || ') ' || 'ACME'", "( 05) ACME" },
        { "TO_CHAR(-5, '09')", "-05" },
        { "TO_CHAR(123, '00000000')", " 00000123" },
        { "TO_CHAR(5, '99')", "  5" },
        { "TO_CHAR(1234.567, 'FM999G990D00')", "1.234,57" },
        { "TO_CHAR(0.5, '990.00')", "   0.50" },
        { "TO_CHAR(123, '99')", "###" },
        { "TO_CHAR(2.5)", "2.5" },
        { "TO_CHAR(0.5)", ".5" },
        { "TO_CHAR(7)", "7" },
    };
    for (const EvalCase& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.expr)).toStdString(), c.expected) << c.expr;
}

TEST_F(OracleFunctions, ToDate)
{
    // The result is a real even without a time, hence 46088.0. The year 26 under RRRR becomes
    // 2026, and 18h adds 18/24 = 0.75.
    const EvalCase cases[] = {
        { "TO_DATE('07/03/2026', 'DD/MM/YYYY')", "46088.0" },
        { "TO_DATE('07/03/26', 'DD/MM/RRRR')", "46088.0" },
        { "TO_DATE('07/03/2026 12:00', 'DD/MM/YYYY HH24:MI')", "46088.5" },
        { "TO_DATE('07-MAR-2026', 'DD-MON-YYYY')", "46088.0" },
        { "TO_DATE('7 março 2026', 'DD MONTH YYYY')", "46088.0" },
        { "TO_DATE('31/12/2999', 'DD/MM/YYYY') > 46088", "1" },
        // A date given where text is expected goes through the format: the
        // time of day is dropped by DD/MM/RRRR.
        { "TO_DATE(46088.75, 'DD/MM/RRRR')", "46088.0" },
        { "TO_DATE(NULL, 'DD/MM/YYYY') IS NULL", "1" },
        // Quoted text of the format is read past as it stands.
        { "TO_DATE('15 de MARÇO de 2024', 'DD \"de\" MONTH \"de\" YYYY')", "45366.0" },
        { "TO_DATE('2024-03-15T06', 'YYYY-MM-DD\"T\"HH24')", "45366.25" },
        { "TO_DATE('15/03/2024 às 18h', 'DD/MM/YYYY \"às\" HH24\"h\"')", "45366.75" },
    };
    for (const EvalCase& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.expr)).toStdString(), c.expected) << c.expr;
    // Each kind of bad input has its own code: a day the month lacks, month 13, letters where
    // digits belong, text left over after the format ends, and quoted text that the input does not
    // repeat.
    EXPECT_TRUE(error(QStringLiteral("TO_DATE('31/02/2026', 'DD/MM/YYYY')"))
                    .contains(QLatin1String("ORA-01847")));
    EXPECT_TRUE(error(QStringLiteral("TO_DATE('07/13/2026', 'DD/MM/YYYY')"))
                    .contains(QLatin1String("ORA-01843")));
    EXPECT_TRUE(error(QStringLiteral("TO_DATE('xx/03/2026', 'DD/MM/YYYY')"))
                    .contains(QLatin1String("ORA-01858")));
    EXPECT_TRUE(error(QStringLiteral("TO_DATE('07/03/2026 10', 'DD/MM/YYYY')"))
                    .contains(QLatin1String("ORA-01830")));
    EXPECT_TRUE(
        error(QStringLiteral("TO_DATE('15 of MARÇO of 2024', 'DD \"de\" MONTH \"de\" YYYY')"))
            .contains(QLatin1String("ORA-01861")));
}

// Oracle holds no date after 9999 nor, as the stand-in's day numbers go,
// before year 1: TO_CHAR and TRUNC of one fail as Oracle does instead of
// printing a year that is not one.
TEST_F(OracleFunctions, DatesOutsideOraclesYearsFail)
{
    const EvalCase inRange[] = {
        { "TO_CHAR(2958465, 'DD/MM/YYYY')", "31/12/9999" },
        { "TO_CHAR(-693593, 'DD/MM/YYYY')", "01/01/0001" },
    };
    for (const EvalCase& c : inRange)
        EXPECT_EQ(eval(QString::fromUtf8(c.expr)).toStdString(), c.expected) << c.expr;
    // One day past each end must fail. The 'MM' makes TRUNC read its number as a date; with a
    // count of places this range does not apply, as 1e308 shows in the next test.
    for (const char* expr : { "TO_CHAR(2958466, 'DD/MM/YYYY')", "TO_CHAR(-693594, 'DD/MM/YYYY')",
             "TO_CHAR(-700000.5, 'YYYY')", "TO_DATE(2958466, 'DD/MM/YYYY')",
             "TRUNC(2958466, 'MM')" })
        EXPECT_TRUE(error(QString::fromLatin1(expr)).contains(QLatin1String("ORA-01841")))
            << expr << ": " << qPrintable(error(QString::fromLatin1(expr)));
}

TEST_F(OracleFunctions, TruncOfDatesAndNumbers)
{
    // A text argument names a date unit: 46088.75 cut to 'MM' is 46082, 1 March. A number counts
    // decimal places, loses its own fraction (2.9 acts as 2) and may be negative, so -1 cuts
    // 123.456 to 120. Cutting goes towards zero. 2.3 must survive one place although its double
    // lies just below 2.3.
    const EvalCase cases[] = {
        { "TRUNC(46088.75)", "46088.0" },
        { "TRUNC(-2.7)", "-2.0" },
        { "TRUNC(2.349, 2)", "2.34" },
        { "TRUNC(2.3, 1)", "2.3" },
        { "TRUNC(46088.75, 'MM')", "46082.0" },
        { "TRUNC(46088.75, 'YYYY')", "46023.0" },
        { "TRUNC(46088.75, 'DD')", "46088.0" },
        { "TRUNC(7)", "7" },
        { "TRUNC(NULL) IS NULL", "1" },
        { "TRUNC(123.456, -1)", "120.0" },
        // Places far beyond what a double holds: nothing, or everything, to cut.
        { "TRUNC(1e308, 400)", "1.0e+308" },
        { "TRUNC(2.5, 400)", "2.5" },
        { "TRUNC(2.5, -400)", "0.0" },
        { "TRUNC(-2.5, -400)", "0.0" },
        { "TRUNC(1e308, -308)", "1.0e+308" },
        { "TRUNC(1e308, -309)", "0.0" },
        { "TRUNC(2.349, 2.9)", "2.34" },
    };
    for (const EvalCase& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.expr)).toStdString(), c.expected) << c.expr;
}

TEST_F(OracleFunctions, NvlDecodeAndCase)
{
    // Empty text counts as NULL, so NVL replaces it. DECODE takes two NULLs as equal, and gives
    // NULL when nothing matches and there is no default. LIKE minds the case. ROUND must give 2.68
    // for 2.675 although its double is slightly smaller, and takes halves away from zero.
    const EvalCase cases[] = {
        { "NVL(NULL, 7)", "7" },
        { "NVL('', 'x')", "x" },
        { "NVL(3, 7)", "3" },
        { "DECODE(NULL, NULL, 'null matches', 'no')", "null matches" },
        { "DECODE(1, 1.0, 'numeric', 'text')", "numeric" },
        { "DECODE('F', 'F', 'Folha Pgto', 'Receita')", "Folha Pgto" },
        { "DECODE('R', 'F', 'Folha Pgto', 'Receita')", "Receita" },
        { "DECODE(2, 1, 'a', 3, 'b')", "<null>" },
        { "DECODE(0, 0, 99, 5)", "99" },
        { "UPPER('ação ltda')", "AÇÃO LTDA" },
        { "LOWER('ÇÃO É')", "ção é" },
        { "'ação' LIKE 'AÇÃO'", "0" },
        { "'Idêntico' LIKE 'Idêntico'", "1" },
        { "'*bde*X' LIKE '*BDE*%'", "0" },
        { "ROUND(2.675, 2)", "2.68" },
        { "ROUND(1.005, 2)", "1.01" },
        { "ROUND(-0.5)", "-1.0" },
    };
    for (const EvalCase& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.expr)).toStdString(), c.expected) << c.expr;
}

// SQLite can take a double-quoted name it cannot resolve as a string literal, which would hide a
// misspelt column; here it has to be an error.
TEST_F(OracleFunctions, DoubleQuotedUnknownNameFails)
{
    EXPECT_TRUE(error(QStringLiteral("\"NO_SUCH_COLUMN\" FROM DUAL"))
                    .contains(QLatin1String("no such column")));
}

TEST_F(OracleFunctions, DualHasOneRow)
{
    EXPECT_EQ(db.scalar("SELECT count(*) || DUMMY FROM DUAL"), QStringLiteral("1X"));
}

TEST_F(OracleFunctions, SchemasAreAttached)
{
    for (const char* schema : platform::db::sqlite::kSchemas)
        EXPECT_NE(sqlite3_db_filename(db.handle(), schema), nullptr) << schema;
}

TEST(StandInFiles, OneFilePerSchemaNextToTheMainFile)
{
    const QString dir = QDir::tempPath()
        + QStringLiteral("/korvo_db_files_%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/x.db");
    createStandInFiles(path);
    {
        // This connection closes at the end of the block, so the row read below has to come from
        // the file.
        auto c = platform::db::openSqlite(path);
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(c->sqliteHandle(),
                      "CREATE TABLE KORVO_FIS.T (A INTEGER); INSERT INTO KORVO_FIS.T VALUES (42);",
                      nullptr, nullptr, &err),
            SQLITE_OK);
    }
    // Another connection (as another process would) reads what the first wrote.
    auto again = platform::db::openSqlite(path);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(again->sqliteHandle(), "SELECT A FROM KORVO_FIS.T", -1, &st, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 42);
    // The order matters: a statement is finalized before its connection closes, and the connection
    // closes before the folder goes, as some platforms refuse to delete an open file.
    sqlite3_finalize(st);
    again.reset();
    QDir(dir).removeRecursively();
}

TEST_F(OracleFunctions, SysdateFollowsTheClockOffset)
{
    // The offset is in days, so 0.125 is three hours. The tolerance of 0.001 day, about 86
    // seconds, leaves room for the time that passes between the two readings.
    const double before = eval(QStringLiteral("ora_sysdate()")).toDouble();
    platform::db::sqlite::setClockOffset(db.connection(), 0.125);
    const double after = eval(QStringLiteral("ora_sysdate()")).toDouble();
    EXPECT_NEAR(after - before, 0.125, 0.001);
    EXPECT_DOUBLE_EQ(platform::db::sqlite::clockOffset(db.handle()), 0.125);
    // Whole part is the date: midnight-based serials, not Julian days.
    const QDate today = QDate::currentDate();
    // The reading without the three hours is used, since after 21:00 the later one would already
    // fall on tomorrow.
    EXPECT_EQ(platform::runtime::serialToDate(before), today);
}

} // namespace
