// A search over a date column, as the search dialogs send it (their filter
// lines over the caller's statement as a derived table), finds the rows
// Oracle finds once the session's date format is set: the date read as text
// in that format, and text compared with a date read as a date.
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_stand_in.h"
#include "stand_in_fixture.h"

#include <gtest/gtest.h>

using platform::db::DatabaseError;
using platform::db::Query;
using platform::runtime::Value;

namespace {

const QString kInner
    = QStringLiteral("SELECT ID \"Id\", QUANDO \"Quando\", NOME \"Nome\" FROM KORVO.T");

class DateSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.exec("CREATE TABLE KORVO.T (ID INTEGER, QUANDO DATE, NOME VARCHAR2(40));"
                "INSERT INTO KORVO.T VALUES"
                " (1, julianday('2024-03-15') - 2415018.5, 'ANA'),"
                " (2, julianday('2024-03-14') - 2415018.5, 'BIA'),"
                " (3, julianday('2024-03-15 10:30') - 2415018.5, 'CAIO'),"
                " (4, julianday('2023-01-01') - 2415018.5, 'DORA'),"
                " (5, NULL, 'EVA')");
    }

    // The ids the dialog-shaped statement finds with `filter` (and :V bound).
    QStringList ids(const QString& filter, const Value& value = Value(),
        const QString& wrapping = QStringLiteral("SELECT * FROM ("))
    {
        Query q(db.session());
        q.sql() = QStringList { wrapping, kInner,
            wrapping.endsWith(QLatin1String("T.*  FROM (")) ? QStringLiteral(") T ")
                                                            : QStringLiteral(")"),
            QStringLiteral("/* Clausula WHERE */"), filter,
            QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY \"Id\"") };
        if (q.findParam(QStringLiteral("V")))
            q.param(QStringLiteral("V")).setValue(value);
        q.open();
        QStringList found;
        for (q.first(); !q.eof(); q.next())
            found << q.field(0).asString();
        return found;
    }

    StandIn db;
};

struct SearchCase
{
    const char* name;
    const char* filter;
    Value value;
    QStringList ids;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class DateSearchTable : public DateSearch, public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(DateSearchTable, FindsWhatOracleFinds)
{
    EXPECT_EQ(ids(QString::fromUtf8(GetParam().filter), GetParam().value), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(Filters, DateSearchTable,
    ::testing::Values(SearchCase { "upper_like_year", "WHERE Upper(\"Quando\") LIKE :V",
                          Value("%2024%"), { "1", "2", "3" } },
        SearchCase { "upper_like_literal", "WHERE Upper(\"Quando\") LIKE '%2024%'", Value(),
            { "1", "2", "3" } },
        SearchCase { "lower_like_month", "WHERE Lower(\"Quando\") LIKE '%/03/%'", Value(),
            { "1", "2", "3" } },
        // The format shows no time, so 10:30 on the day is found by its day.
        SearchCase {
            "like_reads_the_day", "WHERE \"Quando\" LIKE :V", Value("15/03%"), { "1", "3" } },
        SearchCase { "not_like", "WHERE \"Quando\" NOT LIKE '%2024'", Value(), { "4" } },
        // Compared with a date, the text is a date at midnight: 10:30 is not equal.
        SearchCase { "equal_day", "WHERE \"Quando\" = :V", Value("15/03/2024"), { "1" } },
        SearchCase { "equal_literal", "WHERE \"Quando\" = '15/03/2024'", Value(), { "1" } },
        SearchCase { "before_day", "WHERE \"Quando\" < :V", Value("15/03/2024"), { "2", "4" } },
        SearchCase { "text_on_the_left", "WHERE '15/03/2024' > \"Quando\"", Value(), { "2", "4" } },
        SearchCase {
            "not_equal", "WHERE \"Quando\" <> :V", Value("15/03/2024"), { "2", "3", "4" } },
        SearchCase { "a_range", "WHERE \"Quando\" >= '14/03/2024' AND \"Quando\" < :V",
            Value("15/03/2024"), { "2" } },
        // Through Upper the date is text, and text compares as text, as on Oracle.
        SearchCase { "upper_compares_as_text", "WHERE Upper(\"Quando\") < :V", Value("15/03/2024"),
            { "2", "4" } },
        // A date bound as a date needs no reading.
        SearchCase { "date_bound_as_date", "WHERE \"Quando\" = :V",
            Value::fromDate(QDate(2024, 3, 14)), { "2" } },
        SearchCase { "other_columns_untouched", "WHERE Upper(\"Nome\") LIKE :V", Value("%A"),
            { "1", "2", "4", "5" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DateSearch, TheGridDialogsAliasedFormToo)
{
    EXPECT_EQ(ids(QStringLiteral("WHERE T.\"Quando\" >= :V"), Value("15/03/2024"),
                  QStringLiteral("SELECT T.*  FROM (")),
        (QStringList { "1", "3" }));
}

TEST_F(DateSearch, TheSessionsDateFormatDecides)
{
    platform::db::sqlite::setDateFormat(db.handle(), QStringLiteral("YYYY-MM-DD"));
    EXPECT_EQ(
        ids(QStringLiteral("WHERE \"Quando\" = :V"), Value("2024-03-15")), QStringList { "1" });
    EXPECT_EQ(ids(QStringLiteral("WHERE Upper(\"Quando\") LIKE '2024-03%'")),
        (QStringList { "1", "2", "3" }));
}

// Text that is no date in the session's format fails as on Oracle, with
// Oracle's error; the typed text does not appear in the message.
TEST_F(DateSearch, TextThatIsNoDateFails)
{
    try {
        ids(QStringLiteral("WHERE \"Quando\" = :V"), Value("março"));
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-01858"))) << qPrintable(e.message());
    }
}

} // namespace
