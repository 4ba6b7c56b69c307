// The withholding report statements on the stand-in database, against the
// scenarios of erp/fixtures/withholding_notes.sql.

#include "WithholdingStandIn.h"

#include "reports/withholding/ImpostoRetidoFonteSql.h"
#include "tests/support/ScopedEnv.h"

#include "platform/db/query.h"
#include "platform/runtime/value.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace withholding_test;
using platform::db::Query;
using platform::runtime::Value;
using platform::runtime::ValueKind;

namespace {

// One report line: tax type, company, note, withholding code (empty = none),
// the date the period is based on, base and credited tax in cents, the month
// text of the month report.
struct Line
{
    int tipo;
    int empresa;
    int nota;
    // An empty text makes the test demand a null column; a null pointer is not allowed, as the
    // test reads the first character.
    const char* retencao;
    // Compared as text, so a time is part of the expected value where the row has one and must be
    // missing where it has none.
    const char* data;
    // 1000000 here is 10.000,00 on the printed report.
    qint64 base;
    qint64 imposto;
    // The blanks count: the name fills nine places, the length of "FEVEREIRO", so "JANEIRO" is
    // followed by two and "MARÇO" by four.
    const char* mesAno;
};

// One run of the statement and the complete result it must give; an empty `lines` means that no
// row may come back.
struct Scenario
{
    // Becomes the last part of the gtest name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    ReportParams params;
    std::vector<Line> lines;
};

// gtest finds this by argument-dependent lookup and shows the name in its messages instead of the
// bytes of the struct.
void PrintTo(const Scenario& c, std::ostream* os) { *os << c.name; }

// Takes the parameters by value, so the change touches a copy and one base period can serve many
// scenarios.
ReportParams with(ReportParams p, const std::function<void(ReportParams&)>& change)
{
    change(p);
    return p;
}

// The lines stand in the order the statement must return them, since the test compares by
// position. A new fixture note dated inside one of these periods therefore needs a line in each
// scenario that selects it.
std::vector<Scenario> scenarios()
{
    // Company, tax type, supplier and date basis keep their defaults here; scenarios narrow them
    // through `with`.
    const auto janFev = period("01/01/2024", "29/02/2024");
    return {
        // Tax type, company, then withholding code (the line without one
        // last) and the date.
        { "plain_all_companies", janFev,
            {
                { 20, 1, 10, "1708", "10/01/2024", 1000000, 15000, "JANEIRO  / 2024" },
                { 20, 1, 16, "1708", "11/01/2024", 50000, 750, "JANEIRO  / 2024" },
                { 20, 1, 11, "1708", "15/02/2024", 200000, 3000, "FEVEREIRO/ 2024" },
                { 20, 1, 18, "1708", "29/02/2024 10:00:00", 30000, 450, "FEVEREIRO/ 2024" },
                { 20, 5, 14, "", "12/01/2024", 100000, 1500, "JANEIRO  / 2024" },
                { 21, 1, 10, "5952", "10/01/2024", 1000000, 46500, "JANEIRO  / 2024" },
            } },
        { "month_break_same_rows_month_first", with(janFev, [](auto& p) { p.monthTotals = 1; }),
            {
                { 20, 1, 10, "1708", "10/01/2024", 1000000, 15000, "JANEIRO  / 2024" },
                { 20, 1, 16, "1708", "11/01/2024", 50000, 750, "JANEIRO  / 2024" },
                { 20, 1, 11, "1708", "15/02/2024", 200000, 3000, "FEVEREIRO/ 2024" },
                { 20, 1, 18, "1708", "29/02/2024 10:00:00", 30000, 450, "FEVEREIRO/ 2024" },
                { 20, 5, 14, "", "12/01/2024", 100000, 1500, "JANEIRO  / 2024" },
                { 21, 1, 10, "5952", "10/01/2024", 1000000, 46500, "JANEIRO  / 2024" },
            } },
        // Titles of N10 fall due on 25/01 and 25/02: only the second is in
        // the period; N11's title (10/03) is not; N16 and N14 have none.
        { "due_date_basis",
            with(period("01/02/2024", "29/02/2024"), [](auto& p) { p.dateBasis = "Vencimento"; }),
            {
                { 20, 1, 10, "1708", "25/02/2024", 1000000, 15000, "FEVEREIRO/ 2024" },
                { 21, 1, 10, "5952", "25/02/2024", 1000000, 46500, "FEVEREIRO/ 2024" },
            } },
        // Both titles in the period: still one line per tax line, on the
        // earliest due date.
        { "due_date_basis_two_titles", with(janFev, [](auto& p) { p.dateBasis = "Vencimento"; }),
            {
                { 20, 1, 10, "1708", "25/01/2024", 1000000, 15000, "JANEIRO  / 2024" },
                { 21, 1, 10, "5952", "25/01/2024", 1000000, 46500, "JANEIRO  / 2024" },
            } },
        // N10 was issued in December; N18 on the end date at 10:00.
        { "issue_date_basis", with(janFev, [](auto& p) { p.dateBasis = "Emissao"; }),
            {
                { 20, 1, 16, "1708", "11/01/2024", 50000, 750, "JANEIRO  / 2024" },
                { 20, 1, 11, "1708", "14/02/2024", 200000, 3000, "FEVEREIRO/ 2024" },
                { 20, 1, 18, "1708", "29/02/2024 10:00:00", 30000, 450, "FEVEREIRO/ 2024" },
                { 20, 5, 14, "", "12/01/2024", 100000, 1500, "JANEIRO  / 2024" },
            } },
        { "empty_company_5_csrf",
            with(janFev,
                [](auto& p) {
                    // Company 5 has just the type 20 line of N14 in this period, so asking for
                    // type 21 leaves no row although each filter alone finds some.
                    p.company = 5;
                    p.taxType = 21;
                }),
            {} },
        // N17 carries two tax lines that agree in every column.
        { "identical_tax_lines_both_listed", period("01/03/2024", "31/03/2024"),
            {
                { 20, 1, 17, "1708", "05/03/2024", 40000, 600, "MARÇO    / 2024" },
                { 20, 1, 17, "1708", "05/03/2024", 40000, 600, "MARÇO    / 2024" },
            } },
        { "equal_dates_one_day", period("10/01/2024", "10/01/2024"),
            {
                { 20, 1, 10, "1708", "10/01/2024", 1000000, 15000, "JANEIRO  / 2024" },
                { 21, 1, 10, "5952", "10/01/2024", 1000000, 46500, "JANEIRO  / 2024" },
            } },
        // N18 entered on 29/02 at 10:00: the period takes the whole end day.
        { "time_on_end_day_is_inside", period("29/02/2024", "29/02/2024"),
            { { 20, 1, 18, "1708", "29/02/2024 10:00:00", 30000, 450, "FEVEREIRO/ 2024" } } },
        { "time_on_end_day_next_day_inside", period("29/02/2024", "01/03/2024"),
            { { 20, 1, 18, "1708", "29/02/2024 10:00:00", 30000, 450, "FEVEREIRO/ 2024" } } },
        { "one_company",
            with(janFev,
                [](auto& p) {
                    // Of the six lines of the plain scenario the company filter drops N14 and the
                    // tax type filter drops the 5952 line of N10, which leaves four.
                    p.company = 1;
                    p.taxType = 20;
                }),
            {
                { 20, 1, 10, "1708", "10/01/2024", 1000000, 15000, "JANEIRO  / 2024" },
                { 20, 1, 16, "1708", "11/01/2024", 50000, 750, "JANEIRO  / 2024" },
                { 20, 1, 11, "1708", "15/02/2024", 200000, 3000, "FEVEREIRO/ 2024" },
                { 20, 1, 18, "1708", "29/02/2024 10:00:00", 30000, 450, "FEVEREIRO/ 2024" },
            } },
        { "one_supplier", with(janFev, [](auto& p) { p.supplier = 202; }),
            { { 20, 5, 14, "", "12/01/2024", 100000, 1500, "JANEIRO  / 2024" } } },
        // Type 7 exists but is not withheld at source.
        { "typed_non_withholding_type_empty", with(janFev, [](auto& p) { p.taxType = 7; }), {} },
    };
}

// Sets the statement, the date hints and the parameters before opening, then returns the rows as
// values, so callers can keep them after the query is gone.
std::vector<Row> run(StandIn& db, const ReportParams& p)
{
    Query q(db.database());
    q.setSql(ImpostoRetidoFonteSql::relatorio());
    for (const QString& field : ImpostoRetidoFonteSql::dateFields())
        q.setFieldTypeHint(field, ValueKind::Date);
    bindReportParams(q, p);
    q.open();
    return rows(q);
}

using ReadOnly = ReadOnlySuite;

// Adds the parameter to the shared read-only fixture through WithParamInterface, because
// TestWithParam would bring in a second testing::Test base. Tests on this fixture must leave the
// data alone; those that change it create their own StandIn.
class QRelatorio : public ReadOnly, public ::testing::WithParamInterface<Scenario>
{
};

TEST_P(QRelatorio, ListsTheScenarioLines)
{
    const Scenario& s = GetParam();
    const auto got = run(*db, s.params);
    // Has to stop the test on a mismatch, because the loop below uses the index of `got` on
    // `s.lines` as well.
    ASSERT_EQ(got.size(), s.lines.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i + 1);
        const Row& r = got[i];
        const Line& e = s.lines[i];
        EXPECT_EQ(r.at("CODIGO_TIPO_IMPOSTO").asInteger(), e.tipo);
        EXPECT_EQ(r.at("CODIGO_EMPRESA").asInteger(), e.empresa);
        EXPECT_EQ(r.at("NOTA_ENTRADA").asInteger(), e.nota);
        // A line without a code must give null, and an empty text in the column would fail here.
        if (*e.retencao)
            EXPECT_EQ(r.at("CODIGO_RETENCAO").asString(), QString::fromLatin1(e.retencao));
        else
            EXPECT_TRUE(r.at("CODIGO_RETENCAO").isNull());
        EXPECT_EQ(r.at("ORDENACAO").kind(), ValueKind::Date);
        EXPECT_EQ(r.at("ORDENACAO").asString(), QString::fromLatin1(e.data));
        // Amounts are compared as whole cents, which keeps floating-point noise out of the
        // equality.
        EXPECT_EQ(cents(r.at("BASE_CALCULO")), e.base);
        EXPECT_EQ(cents(r.at("IMPOSTO_CREDITADO")), e.imposto);
        EXPECT_EQ(r.at("TOTALIZA_MES_ANO").asString(), QString::fromUtf8(e.mesAno));
        // The month key puts the year first so that sorting it as text follows the calendar:
        // "2024/01" comes before "2024/02", while the month names would put FEVEREIRO before
        // JANEIRO.
        EXPECT_EQ(r.at("ORDENACAO_QUEBRA").asString(),
            r.at("ORDENACAO").asDateTime().toString(QStringLiteral("yyyy/MM")));
    }
}

// Without this name function gtest would number the scenarios, and inserting one would rename
// those after it.
INSTANTIATE_TEST_SUITE_P(Scenarios, QRelatorio, ::testing::ValuesIn(scenarios()),
    [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// The figures the plain report prints, summed as its groups sum them.
using QRelatorioTotals = ReadOnly;

// Adds up the rows at three levels in one pass: tax type, company and code; tax description; and
// the whole report. Each pair holds the base first and the credited tax second, in cents.
TEST_F(QRelatorioTotals, PlainReportGroupsAndGrandTotal)
{
    const auto got = run(*db, period("01/01/2024", "29/02/2024"));
    // A missing key starts at zero for both sums, so a group that never came back shows up below
    // as a wrong total, not as a crash.
    std::map<std::tuple<int, int, QString>, std::pair<qint64, qint64>> retencao;
    std::map<QString, std::pair<qint64, qint64>> imposto;
    qint64 base = 0, credito = 0;
    for (const Row& r : got) {
        const auto b = cents(r.at("BASE_CALCULO"));
        const auto c = cents(r.at("IMPOSTO_CREDITADO"));
        // The line without a code is expected under the empty text, which is why company 5 is
        // looked up with "" below.
        auto& g = retencao[{ int(r.at("CODIGO_TIPO_IMPOSTO").asInteger()),
            int(r.at("CODIGO_EMPRESA").asInteger()), r.at("CODIGO_RETENCAO").asString() }];
        g.first += b;
        g.second += c;
        // Keyed by the description and not by the type number, so two types described alike would
        // share one total.
        auto& t = imposto[r.at("DESCRICAO_IMPOSTO").asString()];
        t.first += b;
        t.second += c;
        base += b;
        credito += c;
    }
    using P = std::pair<qint64, qint64>;
    // Base 1000000 + 50000 + 200000 + 30000 from N10, N16, N11 and N18; tax 15000 + 750 + 3000 +
    // 450. The extra parentheses keep the macro from splitting its arguments at the commas inside
    // the braces.
    EXPECT_EQ((retencao[{ 20, 1, "1708" }]), P(1280000, 19200));
    EXPECT_EQ((retencao[{ 20, 5, "" }]), P(100000, 1500));
    EXPECT_EQ((retencao[{ 21, 1, "5952" }]), P(1000000, 46500));
    // Both companies together: 1280000 + 100000 for the base and 19200 + 1500 for the tax.
    EXPECT_EQ(imposto["IRRF"], P(1380000, 20700));
    EXPECT_EQ(imposto["CSRF"], P(1000000, 46500));
    // IRRF and CSRF together, 1380000 + 1000000; the tax below is 20700 + 46500.
    EXPECT_EQ(base, 2380000);
    EXPECT_EQ(credito, 67200);
}

TEST_F(QRelatorioTotals, MonthSubtotalsOfIrrfCompanyOne)
{
    ReportParams p = period("01/01/2024", "29/02/2024");
    p.monthTotals = 1;
    p.company = 1;
    p.taxType = 20;
    std::map<QString, qint64> mes;
    for (const Row& r : run(*db, p))
        mes[r.at("TOTALIZA_MES_ANO").asString()] += cents(r.at("IMPOSTO_CREDITADO"));
    // Checked before the lookups below, since operator[] would add a missing month and change the
    // size.
    EXPECT_EQ(mes.size(), 2u);
    // N10 and N16 give 15000 + 750 in January; N11 and N18 give 3000 + 450 in February.
    EXPECT_EQ(mes[QStringLiteral("JANEIRO  / 2024")], 15750);
    EXPECT_EQ(mes[QStringLiteral("FEVEREIRO/ 2024")], 3450);
}

// In the month report the month comes before the withholding code: a line
// without a code in January sorts before a coded line of February.
TEST(QRelatorioOrder, MonthBeforeWithholdingCode)
{
    // The update below needs a database of its own, as the read-only suites count on unchanged
    // data.
    StandIn db;
    // Takes the code away from the IRRF line of N16, a January note, so that the two orders place
    // it differently.
    db.exec(QStringLiteral("UPDATE KORVO_MAT.TRIBUTACAO_ENTRADA SET ID_TIPO_RETENCAO_IRRF = NULL "
                           "WHERE ID_TRIBUTACAO = 10161"));
    auto notes = [&](double totaliza) {
        ReportParams p = period("01/01/2024", "29/02/2024");
        p.company = 1;
        p.taxType = 20;
        p.monthTotals = totaliza;
        QStringList n;
        for (const Row& r : run(db, p))
            n << r.at("NOTA_ENTRADA").asString();
        return n.join(QLatin1Char(' '));
    };
    // Without month totals the coded lines come first, by date, and N16 goes last for want of a
    // code.
    EXPECT_EQ(notes(0), QStringLiteral("10 11 18 16"));
    // With month totals January is completed first, so N16 follows N10 and only then do the
    // February notes come.
    EXPECT_EQ(notes(1), QStringLiteral("10 16 11 18"));
}

using QRelatorioColumns = ReadOnly;

TEST_F(QRelatorioColumns, NoteSupplierCompanyAndUser)
{
    // N10 is the one note entered on this day, and it has an IRRF and a CSRF line; the tax type
    // picks the first, so a single row remains.
    ReportParams p = period("10/01/2024", "10/01/2024");
    p.taxType = 20;
    const auto got = run(*db, p);
    ASSERT_EQ(got.size(), 1u);
    const Row& r = got[0];
    EXPECT_EQ(r.at("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 1010);
    EXPECT_EQ(
        r.at("RAZAO_SOCIAL").asString(), QStringLiteral("12345678000190 - SERVICOS ABC LTDA"));
    // The company text starts with a blank and a two-digit code, and the layout prints it in this
    // form.
    EXPECT_EQ(r.at("RAZAO_SOCIAL_EMPRESA").asString(), QStringLiteral(" 01 - KORVO ALIMENTOS S/A"));
    EXPECT_EQ(r.at("DESCRICAO_IMPOSTO").asString(), QStringLiteral("IRRF"));
    // Lists every due date of the note, even those outside the one-day period, while
    // DATA_VENCIMENTO holds the earliest.
    EXPECT_EQ(r.at("VENCIMENTOS_NOTA").asString(), QStringLiteral("25/01/2024, 25/02/2024"));
    EXPECT_EQ(r.at("DATA_VENCIMENTO").asString(), QStringLiteral("25/01/2024"));
    // Issued before the period and still listed, because the default basis is the entry date.
    EXPECT_EQ(r.at("DATA_EMISSAO").asString(), QStringLiteral("28/12/2023"));
    EXPECT_EQ(r.at("DATA_ENTRADA").asString(), QStringLiteral("10/01/2024"));
    EXPECT_EQ(r.at("USUARIO").asString(), QStringLiteral("KORVO"));
}

// A note without titles has no due date and an empty title text.
TEST_F(QRelatorioColumns, NoteWithoutTitles)
{
    // Only N16 was entered on this day, and it has one tax line.
    const auto got = run(*db, period("11/01/2024", "11/01/2024"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].at("DATA_VENCIMENTO").isNull());
    EXPECT_TRUE(got[0].at("VENCIMENTOS_NOTA").asString().isEmpty());
}

// The period's days are bound as dates, not as the local start of the day:
// where a day has no midnight (São Paulo moved its clocks from 00:00 to
// 01:00 on 04/11/2018) the start of the day is 01:00, and an end day bound
// at that hour would reach 00:59 of the next day.
TEST(QRelatorioPeriod, EndDayWithoutMidnightEndsAtItsLastSecond)
{
    // N61 enters at 23:30 on the end day and N62 at 00:30 on the next. An end bound one hour late
    // would take in both, so N62 is the one that tells a wrong bound from a right one.
    StandIn db;
    db.execRaw(QStringLiteral(
        "INSERT INTO KORVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA,"
        " DATA_EMISSAO, DATA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SITUACAO)"
        " VALUES (1061, 61, julianday('2018-11-01') - 2415018.5,"
        "         julianday('2018-11-04 23:30:00') - 2415018.5, 1, 201, 'N'),"
        "        (1062, 62, julianday('2018-11-01') - 2415018.5,"
        "         julianday('2018-11-05 00:30:00') - 2415018.5, 1, 201, 'N');"
        "INSERT INTO KORVO_MAT.TRIBUTACAO_ENTRADA (ID_TRIBUTACAO, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_TIPO_IMPOSTO, BASE_CALCULO, IMPOSTO_CREDITADO, ID_TIPO_RETENCAO_IRRF)"
        " VALUES (10611, 1061, 20, 1000.00, 10.00, 1), (10621, 1062, 20, 1000.00, 10.00, 1)"));
    // Must be in force before the period is built and bound, and stays so until the test ends.
    korvo::testing::ScopedEnv zone("TZ", "America/Sao_Paulo");
    // Confirms that the zone took effect; if the day began at 00:00 the test would pass without
    // trying the case it is for.
    ASSERT_EQ(d("04/11/2018").startOfDay().time(), QTime(1, 0)) << "no São Paulo time zone";
    QStringList notes;
    for (const Row& r : run(db, period("01/11/2018", "04/11/2018")))
        notes << r.at("NOTA_ENTRADA").asString();
    EXPECT_EQ(notes.join(QLatin1Char(' ')).toStdString(), "61");
}

TEST(QRelatorioCompanies, AllMeansOnlyThePermittedOnes)
{
    StandIn db;
    // Company 9 is not the user's: "< Todas >" leaves it out; granting it
    // brings N15 in.
    auto companies = [&] {
        // The report has one row per tax line, so company 1 appears many times; removeDuplicates
        // keeps the first of each and with it the row order.
        QStringList c;
        for (const Row& r : run(db, period("01/01/2024", "29/02/2024")))
            c << r.at("CODIGO_EMPRESA").asString();
        c.removeDuplicates();
        return c.join(QLatin1Char(' '));
    };
    EXPECT_EQ(companies(), QStringLiteral("1 5"));
    // The same database is asked again after the grant, so the added row is the sole difference
    // between the two results.
    db.exec(QStringLiteral(
        "INSERT INTO KORVO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KORVO', 9)"));
    EXPECT_EQ(companies(), QStringLiteral("1 5 9"));
}

using QEmpresa = ReadOnly;

// Compares code and text of each entry in sequence, which also fixes the order: the entry for all
// companies has code 0 and comes first. Company 9 is absent because the user has no grant for it.
TEST_F(QEmpresa, PermittedCompaniesAndAllEntryByCode)
{
    Query q(db->database());
    q.setSql(ImpostoRetidoFonteSql::empresas());
    q.open();
    QStringList got;
    for (const Row& r : rows(q))
        got << r.at("CODIGO_EMPRESA").asString() + QLatin1Char('|')
                + r.at("RAZAO_SOCIAL").asString();
    EXPECT_EQ(got,
        (QStringList { QStringLiteral("0| 00 - < Todas >"),
            QStringLiteral("1| 01 - KORVO ALIMENTOS S/A"), QStringLiteral("5| 05 - ACME") }));
}

// The search statements, wrapped and filtered as the search dialog does.
using Pesquisas = ReadOnly;

TEST_F(Pesquisas, TaxTypesAreTheWithholdingOnesAndSuppliersAll)
{
    // Runs a search statement as a subquery, so that a filter can name its output columns, such as
    // "Descrição", and returns the codes found in row order.
    auto codes = [&](const QStringList& sql, const QString& filter, const QString& value) {
        Query q(db->database());
        QStringList lines { QStringLiteral("SELECT * FROM ("), sql.join(QLatin1Char('\n')),
            QStringLiteral(")"), QStringLiteral("/* Clausula WHERE */") };
        // The parameter exists in the text only when a filter is given, so adding the filter and
        // setting its value depend on the same condition.
        if (!filter.isEmpty())
            lines << filter;
        lines << QStringLiteral("/* Clausula ORDER BY */");
        q.setSql(lines);
        if (!filter.isEmpty())
            q.param(QStringLiteral("VALOR_PESQUISA")).setAsString(value);
        q.open();
        QStringList c;
        for (const Row& r : rows(q))
            c << r.at(QStringLiteral("CÓDIGO")).asString();
        return c.join(QLatin1Char(' '));
    };
    // Type 7 is missing because it is not withheld at source; code 0 is an extra entry in front of
    // the real types.
    EXPECT_EQ(
        codes(ImpostoRetidoFonteSql::pesquisaTipoImposto(), {}, {}), QStringLiteral("0 20 21"));
    // The statement upper-cases the column alone, so the value has to be in capitals already.
    // "%CS%" matches CSRF and not IRRF, leaving 21.
    EXPECT_EQ(codes(ImpostoRetidoFonteSql::pesquisaTipoImposto(),
                  QStringLiteral("WHERE Upper(\"Descrição\") LIKE :VALOR_PESQUISA"),
                  QStringLiteral("%CS%")),
        QStringLiteral("21"));
    EXPECT_EQ(
        codes(ImpostoRetidoFonteSql::pesquisaFornecedor(), {}, {}), QStringLiteral("0 201 202"));
    // The entry with code 0 is a row of the subquery like the suppliers, so a filter on its name
    // finds it too.
    EXPECT_EQ(codes(ImpostoRetidoFonteSql::pesquisaFornecedor(),
                  QStringLiteral("WHERE Upper(\"Nome\") LIKE :VALOR_PESQUISA"),
                  QStringLiteral("%TODOS%")),
        QStringLiteral("0"));
}

} // namespace
