#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/runtime/conversion_error.h"
#include "stand_in_fixture.h"

#include <gtest/gtest.h>

using platform::db::DatabaseError;
using platform::db::Query;
using platform::runtime::Value;
using platform::runtime::ValueKind;

namespace {

class QueryTest : public ::testing::Test
{
protected:
    // The declared types matter, not just the values: a DATE column makes a field a date, while
    // the same number in a REAL column stays a float.
    void SetUp() override
    {
        db.exec("CREATE TABLE KORVO.T (ID INTEGER, VALOR REAL, NOME VARCHAR2(40), QUANDO DATE, BIG "
                "INTEGER, DADOS BLOB)");
    }
    StandIn db;
};

// The bound value and the one read back differ where storing changes it: 7 in a REAL column
// returns as 7.0, and empty text as null.
struct BindCase
{
    const char* name;
    Value bound;
    const char* storedType; // SQLite typeof() of the stored value
    Value readBack; // through Query (column VALOR REAL / NOME / QUANDO DATE by kind)
    const char* column;
};

TEST_F(QueryTest, TypedBindsRoundTrip)
{
    const QDateTime when(QDate(2026, 12, 17), QTime(13, 45, 30, 250));
    // SQLite's column affinity decides the stored type. DATE has numeric affinity, so 2026-02-03,
    // day 46056 with no fraction, is kept as an integer, while a date with a time stays real. The
    // blob is given its length of 3 because its first byte is zero and would otherwise end the
    // text at once.
    const BindCase cases[] = {
        { "double", Value(2.5), "real", Value(2.5), "VALOR" },
        { "negative double", Value(-1234.56), "real", Value(-1234.56), "VALOR" },
        { "integer into REAL column", Value(7), "real", Value(7.0), "VALOR" },
        { "currency", Value::fromCurrency(10.01), "real", Value(10.01), "VALOR" },
        { "date (DATE affinity keeps a whole day as an integer)",
            Value::fromDate(QDate(2026, 2, 3)), "integer", Value::fromDate(QDate(2026, 2, 3)),
            "QUANDO" },
        { "date time to the ms", Value::fromDateTime(when), "real", Value::fromDateTime(when),
            "QUANDO" },
        { "null", Value::null(), "null", Value::null(), "NOME" },
        { "empty text is null", Value(""), "null", Value::null(), "NOME" },
        { "text", Value("ação"), "text", Value("ação"), "NOME" },
        { "blob", Value::fromBlob(QByteArray("\x00\x01\xff", 3)), "blob",
            Value::fromBlob(QByteArray("\x00\x01\xff", 3)), "DADOS" },
    };
    Query ins(db.session());
    Query sel(db.session());
    int id = 0;
    for (const BindCase& c : cases) {
        ++id;
        // The column goes into the text because a parameter can stand only for a value, not for a
        // name.
        ins.setSql(QStringLiteral("INSERT INTO KORVO.T (ID, %1) VALUES (:ID, :V)")
                       .arg(QLatin1String(c.column)));
        ins.param(QStringLiteral("ID")).setAsInteger(id);
        ins.param(QStringLiteral("V")).setValue(c.bound);
        ins.execSQL();
        const QByteArray check = QStringLiteral("SELECT typeof(%1) FROM KORVO.T WHERE ID = %2")
                                     .arg(QLatin1String(c.column))
                                     .arg(id)
                                     .toUtf8();
        EXPECT_EQ(db.scalar(check.constData()).toStdString(), c.storedType) << c.name;
        sel.setSql(
            QStringLiteral("SELECT %1 FROM KORVO.T WHERE ID = :ID").arg(QLatin1String(c.column)));
        sel.param(QStringLiteral("ID")).setAsInteger(id);
        sel.open();
        ASSERT_EQ(sel.recordCount(), 1) << c.name;
        EXPECT_EQ(sel.field(0).value(), c.readBack) << c.name;
    }
}

TEST_F(QueryTest, IntegersComeBackAs32BitOrDouble)
{
    // The first value is the largest 32-bit integer; the others lie one past the upper and the
    // lower limit. They must come back as doubles, which hold them exactly, instead of wrapping
    // round.
    db.exec(
        "INSERT INTO KORVO.T (ID, BIG) VALUES (1, 2147483647), (2, 2147483648), (3, -2147483649)");
    Query q(db.session());
    q.setSql(QStringLiteral("SELECT BIG, ID * 1 AS EXPR FROM KORVO.T ORDER BY ID"));
    q.open();
    EXPECT_EQ(q.field(0).value(), Value(2147483647));
    // An expression has no declared type in SQLite, so this kind cannot come from the table
    // definition.
    EXPECT_EQ(q.field(1).kind(), ValueKind::Int32);
    q.next();
    EXPECT_EQ(q.field(0).value(), Value(2147483648.0));
    q.next();
    EXPECT_EQ(q.field(0).value(), Value(-2147483649.0));
    EXPECT_EQ(q.field(0).kind(), ValueKind::Int32); // the declared type
}

TEST_F(QueryTest, DateColumnsThroughSubqueriesAndHints)
{
    // 46056.5 is noon on 2026-02-03. The date kind follows QUANDO out of the subquery, but QUANDO
    // + 1 is an expression with no declared type and so a plain float until a hint names its kind.
    db.exec("INSERT INTO KORVO.T (ID, QUANDO, VALOR) VALUES (1, 46056.5, 46056.5)");
    Query q(db.session());
    q.setSql(QStringLiteral("SELECT X.QUANDO, X.VALOR, X.QUANDO + 1 AS AMANHA FROM (SELECT QUANDO, "
                            "VALOR FROM KORVO.T) X"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("quando")).kind(), ValueKind::Date);
    EXPECT_EQ(q.fieldByName(QStringLiteral("QUANDO")).value(),
        Value::fromDateTime(QDateTime(QDate(2026, 2, 3), QTime(12, 0))));
    EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR")).kind(), ValueKind::Float64);
    EXPECT_EQ(q.fieldByName(QStringLiteral("AMANHA")).kind(), ValueKind::Float64);
    q.setFieldTypeHint(QStringLiteral("amanha"), ValueKind::Date);
    // The hint, matched without regard to case, is put to use by opening the query again.
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("AMANHA")).kind(), ValueKind::Date);
    EXPECT_EQ(q.fieldByName(QStringLiteral("AMANHA")).asDateTime(),
        QDateTime(QDate(2026, 2, 4), QTime(12, 0)));
    EXPECT_EQ(
        q.fieldByName(QStringLiteral("AMANHA")).asString(), QStringLiteral("04/02/2026 12:00:00"));
}

TEST_F(QueryTest, NavigationAndLocalEdit)
{
    db.exec("INSERT INTO KORVO.T (ID, NOME) VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    Query q(db.session());
    q.setSql(QStringLiteral("SELECT ID, NOME FROM KORVO.T ORDER BY ID"));
    int afterOpen = 0;
    // Adding up the record count shows two things with the one total of 3: the rows are already
    // loaded when the callback runs, and it runs once per open.
    q.setAfterOpen([&](Query& opened) { afterOpen += opened.recordCount(); });
    q.open();
    EXPECT_EQ(afterOpen, 3);
    EXPECT_TRUE(q.active());
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_TRUE(q.bof());
    QStringList seen;
    for (q.first(); !q.eof(); q.next())
        seen << q.fieldByName(QStringLiteral("nome")).asString();
    EXPECT_EQ(seen, (QStringList { "a", "b", "c" }));
    EXPECT_EQ(q.recNo(), 3); // eof stays on the last row
    // Passing the end left the cursor on row 3, so one step back lands on row 2 and not on row 3
    // again.
    q.prior();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    q.fieldByName(QStringLiteral("NOME")).setValue(Value("edited"));
    // Cells count from 0 and record numbers from 1, so record 2 with its second column is cell (1,
    // 1). The table still holds 'b', as the edit stays in the Query.
    EXPECT_EQ(q.cell(1, 1), Value("edited"));
    EXPECT_EQ(db.scalar("SELECT NOME FROM KORVO.T WHERE ID = 2"), QStringLiteral("b"));
    q.setRecNo(1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    EXPECT_THROW(q.fieldByName(QStringLiteral("NOPE")), DatabaseError);
    q.close();
    EXPECT_FALSE(q.active());
    EXPECT_EQ(q.fieldCount(), 0);
}

TEST_F(QueryTest, ParametersAreFoundRightAfterTheTextIsWritten)
{
    Query q(db.session());
    // Writing through the reference does not call setSql, so the lookup itself has to notice the
    // new text. An unknown name gives a null pointer here, whereas param throws.
    q.sql() = QStringList { QStringLiteral("insert into KORVO.T (ID, NOME) values (:ID, :NOME)") };
    ASSERT_NE(q.findParam(QStringLiteral("nome")), nullptr);
    q.findParam(QStringLiteral("NOME"))->setAsString(QStringLiteral("achado"));
    q.findParam(QStringLiteral("ID"))->setAsInteger(7);
    EXPECT_EQ(q.findParam(QStringLiteral("OUTRO")), nullptr);
    q.execSQL();
    EXPECT_EQ(db.scalar("select NOME from KORVO.T where ID = 7"), QStringLiteral("achado"));
}

TEST_F(QueryTest, EmptyResult)
{
    Query q(db.session());
    q.setSql(QStringLiteral("SELECT ID FROM KORVO.T"));
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    // With no row the column can still be asked for and reads as null, but there is nothing to
    // write to.
    EXPECT_TRUE(q.field(0).isNull());
    EXPECT_THROW(q.field(0).setValue(Value(1)), DatabaseError);
}

TEST_F(QueryTest, ParameterValuesSurviveTextChangesByName)
{
    Query q(db.session());
    q.setSql(QStringLiteral("SELECT :A + :B AS S FROM DUAL"));
    EXPECT_EQ(q.paramCount(), 2);
    q.param(QStringLiteral("a")).setAsInteger(2);
    q.param(QStringLiteral("B")).setAsInteger(3);
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 5);
    // The text is changed in two steps, cleared and then refilled, and B must keep its 3 through
    // the empty state between them. A is no longer in the text, so asking for it at the end
    // throws.
    q.sql().clear();
    q.sql() << QStringLiteral("SELECT :B * :C AS P") << QStringLiteral("FROM DUAL");
    EXPECT_EQ(q.paramCount(), 2);
    EXPECT_FALSE(q.active()); // a text change closes the query
    EXPECT_EQ(q.param(QStringLiteral("B")).value(), Value(3));
    EXPECT_FALSE(q.param(QStringLiteral("C")).isBound());
    try {
        q.open();
        FAIL() << "opened with an unbound parameter";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No value for parameter 'C'"));
    }
    // Null set on purpose counts as a value, unlike a parameter never set: the query opens, and 3
    // * NULL is null.
    q.param(QStringLiteral("C")).setNull();
    q.open();
    EXPECT_TRUE(q.field(0).isNull());
    EXPECT_THROW(q.param(QStringLiteral("A")), DatabaseError);
}

TEST_F(QueryTest, OpenNeedsRowsExecDoesNot)
{
    Query q(db.session());
    q.setSql(QStringLiteral("INSERT INTO KORVO.T (ID) VALUES (1)"));
    EXPECT_THROW(q.open(), DatabaseError);
    q.setSql(QStringLiteral("SELECT 1 FROM DUAL"));
    q.execSQL(); // runs and discards
    EXPECT_FALSE(q.active());
}

TEST_F(QueryTest, StatementCounter)
{
    // Counted from here, since creating the table in SetUp may have raised the counter already.
    const quint64 start = db.connection().statementCount();
    Query q(db.session());
    q.setSql(QStringLiteral("SELECT 1 FROM DUAL"));
    q.open();
    q.open();
    EXPECT_EQ(db.connection().statementCount() - start, 2u);
    EXPECT_THROW(q.param(QStringLiteral("X")), DatabaseError); // nothing runs for a lookup error
    EXPECT_EQ(db.connection().statementCount() - start, 2u);
}

TEST_F(QueryTest, ErrorsCarryTheDriverTextNeverTheStatement)
{
    // An unknown column, a syntax error and a missing table: SQLite words each differently, and
    // none of the messages may repeat the literal, which in real use could be private data.
    const char* const statements[] = {
        "SELECT NO_SUCH_COLUMN FROM KORVO.T WHERE NOME = 'TOPSECRETLITERAL'",
        "SELEC TOPSECRETLITERAL FROM DUAL",
        "INSERT INTO KORVO.NOWHERE VALUES ('TOPSECRETLITERAL')",
    };
    Query q(db.session());
    for (const char* sql : statements) {
        q.setSql(QString::fromLatin1(sql));
        try {
            q.execSQL();
            FAIL() << sql;
        } catch (const DatabaseError& e) {
            EXPECT_FALSE(e.message().isEmpty());
            EXPECT_FALSE(e.message().contains(QLatin1String("TOPSECRETLITERAL")))
                << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QString::fromLatin1(sql)));
        }
    }
}

TEST_F(QueryTest, RefusedRoleNeverShowsThePassword)
{
    const QString password = QStringLiteral("A1B2C3D4E5F6G7H8I9J0KLMNOPQRS"); // 29 characters
    // This is a static setting that outlives the fixture, so the last line of the test puts it
    // back for the tests that follow.
    StandIn::setExpectedRolePassword(QStringLiteral("SOMETHINGELSE"));
    Query q(db.session());
    q.setSql(QStringLiteral("SET ROLE KORVO_USER IDENTIFIED BY ") + password);
    try {
        q.execSQL();
        FAIL() << "role accepted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-01979")))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(password));
        // The text from what() is checked as well, because a caller that catches the base
        // exception sees that one.
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(password));
    }
    StandIn::setExpectedRolePassword(QString());
}

TEST_F(QueryTest, MoreThanOneStatementIsRefused)
{
    Query q(db.session());
    q.setSql(
        QStringLiteral("INSERT INTO KORVO.T (ID) VALUES (1); INSERT INTO KORVO.T (ID) VALUES (2)"));
    // The refusal must come before the first INSERT has any effect, hence the count of 0. A
    // comment after the final semicolon is no second statement and is let through.
    EXPECT_THROW(q.execSQL(), DatabaseError);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM KORVO.T"), QStringLiteral("0"));
    q.setSql(QStringLiteral("INSERT INTO KORVO.T (ID) VALUES (1); -- done"));
    q.execSQL();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM KORVO.T"), QStringLiteral("1"));
}

} // namespace
