// The FUNRURAL report statements on the stand-in database, against the
// scenarios worked by hand in the fixtures (erp/fixtures/funrural_*.sql).

#include "FunruralStandIn.h"

#include "reports/funrural/FunruralSql.h"

#include "erp/demo_generator.h"
#include "erp/server.h"
#include "erp/stand_in_database.h"
#include "platform/db/database.h"
#include "platform/db/oracle_adapter.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

using namespace funrural_test;
using platform::db::Query;
using platform::runtime::Value;
using platform::runtime::ValueKind;

namespace {

QDate d(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

// One printed line: note number (0 = synthetic, no note columns), supplier,
// classification, then the printed figures in cents and the rates.
struct Line
{
    int nota;
    const char* pecuarista;
    const char* forma;
    std::optional<int> indicativo;
    qint64 bruto;
    double aliqInss;
    qint64 inss;
    double aliqGilrat;
    qint64 gilrat;
    double aliqSenar;
    qint64 senar;
    qint64 total;
    qint64 devolucao;
};

struct Scenario
{
    const char* name;
    QStringList fixtures;
    ReportParams params;
    std::vector<int> indicadores; // key 1 of KORVO.CLAUSULA_IN
    std::vector<Line> lines;
};

constexpr const char* kJoao = " 00000101 - JOAO DA SILVA";
constexpr const char* kMaria = " 00000102 - MARIA PEREIRA";
constexpr const char* kBoaVista = " 00000104 - AGROPECUARIA BOA VISTA LTDA";

ReportParams period(const char* from, const char* to)
{
    ReportParams p;
    p.firstDay = d(from);
    p.lastDay = d(to);
    return p;
}

ReportParams with(ReportParams p, void (*change)(ReportParams&))
{
    change(p);
    return p;
}

// The synthetic report of a period.
ReportParams synthetic(ReportParams p)
{
    p.reportKind = 1;
    return p;
}

// The rows `statement` (the report's, unless a test names another) gives over
// `database` for `p`, bound by the form's own binder.
std::vector<Row> reportRows(platform::db::Database& database, const ReportParams& p,
    const QStringList& statement = FunruralSql::relatorio())
{
    Query q(database);
    q.setSql(statement);
    bindReportParams(q, p);
    q.open();
    return rows(q);
}

std::vector<Scenario> scenarios()
{
    const auto jan = period("01/01/2024", "31/01/2024");
    return {
        { "W1_W2_analytic", { "funrural_W1", "funrural_W2", "funrural_W7" }, jan, {},
            {
                { 5001, kJoao, "Receita", 1, 10000000, 1.2, 120001, 0.1, 10000, 0.2, 20000, 150001,
                    0 },
                // Settlement 1's returns of 1,000.00, half on each note.
                { 5002, kJoao, "Receita", 1, 2950000, 1.2, 35300, 0.1, 2950, 0.2, 6000, 44250,
                    50000 },
                { 5003, kJoao, "Receita", 1, 2950000, 1.2, 35300, 0.1, 2950, 0.2, 6000, 44250,
                    50000 },
            } },
        // The contribution by rate on the whole 159,000.00 is 1,908.00 and
        // SENAR is taken on the worked-back 160,000.67; the INSS column
        // takes up the rest of the FUNRURAL amount.
        { "W1_W2_synthetic", { "funrural_W1", "funrural_W2", "funrural_W7" }, synthetic(jan), {},
            { { 0, kJoao, "Receita", 1, 15900000, 1.2, 190601, 0.1, 15900, 0.2, 32000, 238501,
                100000 } } },
        { "W3_payroll_all_forms", { "funrural_W3" }, period("01/02/2024", "29/02/2024"), {},
            { { 5031, kMaria, "Folha Pgto", 2, 2000000, 0, 0, 0, 0, 0.2, 4000, 4000, 0 } } },
        { "W3_payroll_form_payroll", { "funrural_W3" },
            with(period("01/02/2024", "29/02/2024"),
                [](ReportParams& p) { p.contributionBasis = 1; }),
            {}, { { 5031, kMaria, "Folha Pgto", 2, 2000000, 0, 0, 0, 0, 0.2, 4000, 4000, 0 } } },
        { "W3_payroll_form_receipts_empty", { "funrural_W3" },
            with(period("01/02/2024", "29/02/2024"),
                [](ReportParams& p) { p.contributionBasis = 0; }),
            {}, {} },
        { "W4_separate_senar_only", { "funrural_W4" }, period("01/03/2024", "31/03/2024"), {},
            { { 5041, kJoao, "Receita", 1, 2000000, 0, 0, 0, 0, 0.2, 4000, 4000, 0 } } },
        // A zero FUNRURAL rate used to stop the whole report (division by
        // zero on Oracle; on SQLite a null SENAR and a total of 0,00).
        { "W4z_zero_rate_prints_W4", { "funrural_W4", "funrural_W4z" },
            period("01/03/2024", "31/03/2024"), {},
            { { 5041, kJoao, "Receita", 1, 2000000, 0, 0, 0, 0, 0.2, 4000, 4000, 0 } } },
        { "W5_last_second_in_first_of_next_out", { "funrural_W5" },
            period("01/04/2024", "30/04/2024"), {},
            { { 5051, kJoao, "Receita", 1, 100000, 1.2, 1200, 0.1, 100, 0.2, 200, 1500, 0 } } },
        { "W5_equal_dates", { "funrural_W5" }, period("30/04/2024", "30/04/2024"), {},
            { { 5051, kJoao, "Receita", 1, 100000, 1.2, 1200, 0.1, 100, 0.2, 200, 1500, 0 } } },
        { "W6_no_indicator_filter", { "funrural_W6" }, period("01/05/2024", "31/05/2024"), {},
            {
                { 5061, kJoao, "Receita", 3, 100000, 1.2, 1200, 0.1, 100, 0.2, 200, 1500, 0 },
                { 5062, kJoao, "Receita", 1, 300000, 1.2, 3600, 0.1, 300, 0.2, 600, 4500, 0 },
            } },
        { "W6_category_indicator_wins", { "funrural_W6" },
            with(period("01/05/2024", "31/05/2024"),
                [](ReportParams& p) { p.filterByIndicators = 1; }),
            { 3 },
            { { 5061, kJoao, "Receita", 3, 100000, 1.2, 1200, 0.1, 100, 0.2, 200, 1500, 0 } } },
        { "W6_farmer_indicator", { "funrural_W6" },
            with(period("01/05/2024", "31/05/2024"),
                [](ReportParams& p) { p.filterByIndicators = 1; }),
            { 1 },
            { { 5062, kJoao, "Receita", 1, 300000, 1.2, 3600, 0.1, 300, 0.2, 600, 4500, 0 } } },
        { "W6_unknown_indicators_empty", { "funrural_W6" },
            with(period("01/05/2024", "31/05/2024"),
                [](ReportParams& p) { p.filterByIndicators = 1; }),
            { 5, 7 }, {} },
        { "W6_filter_on_key_empty", { "funrural_W6" },
            with(period("01/05/2024", "31/05/2024"),
                [](ReportParams& p) { p.filterByIndicators = 1; }),
            {}, {} },
        { "W8_shared_cnpj_by_cpf", { "funrural_W8" },
            with(period("01/06/2024", "30/06/2024"), [](ReportParams& p) { p.ordering = 1; }), {},
            {
                { 5081, kBoaVista, "Receita", 1, 1000000, 1.7, 17000, 0.1, 1000, 0.25, 2500, 20500,
                    0 },
                { 5082, " 00000105 - BOA VISTA PECUARIA LTDA", "Receita", 1, 1000000, 1.7, 17000,
                    0.1, 1000, 0.25, 2500, 20500, 0 },
            } },
        // Without a farmer row the supplier is on receipts everywhere: its
        // total is its FUNRURAL amount, 205,00 (it used to be 25,00).
        { "W9_no_farmer_row", { "funrural_W9" }, period("01/07/2024", "31/07/2024"), {},
            { { 5091, " 00000103 - AGRO LTDA", "Receita", std::nullopt, 1000000, 1.7, 17000, 0.1,
                1000, 0.25, 2500, 20500, 0 } } },
        // Returns: 300.00 referencing the note plus 200.00 and 100.00 through
        // two return documents (summed; the statement used to fail on the
        // second); cancelled and non-return exit notes do not count.
        { "returns_summed", { "funrural_returns" }, period("01/08/2024", "31/08/2024"), {},
            { { 5101, kJoao, "Receita", 1, 940000, 1.2, 11160, 0.1, 940, 0.2, 2000, 14100,
                60000 } } },
        // A generated note with two FUNRURAL lines, and a settlement whose
        // base comes from its slaughter batches; a note of a cancelled
        // settlement shows nowhere.
        { "settlements", { "funrural_settlements" }, period("01/09/2024", "30/09/2024"), {},
            {
                { 5111, kJoao, "Receita", 1, 1000000, 1.2, 12000, 0.1, 1000, 0.2, 2000, 15000, 0 },
                { 5112, kJoao, "Receita", 1, 57000, 1.2, 798, 0.1, 57, 0.2, 0, 855, 3000 },
            } },
        { "W7_company_without_funrural_type", { "funrural_W1", "funrural_W2", "funrural_W7" },
            with(jan, [](ReportParams& p) { p.company = 5; }), {},
            {
                { 5071, kJoao, "Receita", 1, 200000, 1.2, 2400, 0.1, 200, 0.2, 400, 3000, 0 },
                { 5072, kMaria, "Folha Pgto", 2, 400000, 0, 0, 0, 0, 0.2, 800, 800, 0 },
            } },
        { "one_supplier", { "funrural_W1", "funrural_W2", "funrural_W7" },
            with(jan,
                [](ReportParams& p) {
                    p.company = 5;
                    p.supplier = 102;
                }),
            {}, { { 5072, kMaria, "Folha Pgto", 2, 400000, 0, 0, 0, 0, 0.2, 800, 800, 0 } } },
        { "unknown_supplier_empty", { "funrural_W1" },
            with(jan, [](ReportParams& p) { p.supplier = 999; }), {}, {} },
        // Each contribution credited on its own line counts once, as the
        // line credited it: the amounts by rate are not added again.
        { "separate_lines_count_once", { "funrural_separate_lines" },
            period("01/03/2025", "31/03/2025"), {},
            { { 6201, kBoaVista, "Receita", 1, 25325751, 1.7, 430538, 0.1, 25326, 0.25, 63314,
                519178, 0 } } },
        { "separate_lines_count_once_synthetic", { "funrural_separate_lines" },
            synthetic(period("01/03/2025", "31/03/2025")), {},
            { { 0, kBoaVista, "Receita", 1, 25325751, 1.7, 430538, 0.1, 25326, 0.25, 63314, 519178,
                0 } } },
        // FUNRURAL split into lines: the base is worked back at the sum of
        // their rates (SENAR on 681,970.73 and 100,000.67).
        { "split_lines_worked_back_at_their_sum", { "funrural_split_lines" },
            period("01/04/2025", "30/04/2025"), {},
            {
                { 6301, kBoaVista, "Receita", 1, 68197084, 1.7, 1159350, 0.1, 68197, 0.25, 170493,
                    1398040, 0 },
                { 6302, kJoao, "Receita", 1, 10000000, 1.2, 120001, 0.1, 10000, 0.2, 20000, 150001,
                    0 },
            } },
        // A payroll farmer's settled note without lines: the base worked back
        // at the settlement's 0.2 %, so SENAR is all the settlement charged.
        { "payroll_settlement_worked_back_at_its_rate", { "funrural_payroll_settlement" },
            period("01/05/2025", "31/05/2025"), {},
            { { 6401, kMaria, "Folha Pgto", 2, 56204000, 0, 0, 0, 0, 0.2, 112408, 112408, 0 } } },
        { "payroll_settled_and_senar_line",
            { "funrural_payroll_settlement", "funrural_payroll_mixed" },
            period("01/05/2025", "31/05/2025"), {},
            {
                { 6401, kMaria, "Folha Pgto", 2, 56204000, 0, 0, 0, 0, 0.2, 112408, 112408, 0 },
                { 6402, kMaria, "Folha Pgto", 2, 6247500, 0, 0, 0, 0, 0.2, 12495, 12495, 0 },
            } },
        // One synthetic row holds both notes: its SENAR is the sum of theirs.
        { "payroll_settled_and_senar_line_synthetic",
            { "funrural_payroll_settlement", "funrural_payroll_mixed" },
            synthetic(period("01/05/2025", "31/05/2025")), {},
            { { 0, kMaria, "Folha Pgto", 2, 62451500, 0, 0, 0, 0, 0.2, 124903, 124903, 0 } } },
        // A settlement's amount, batch base and returns are shared among its
        // notes in proportion to their products, whatever period each falls
        // in; a note's own lines and its own returns stay its own.
        { "settlement_without_lines_shared", { "funrural_settlement_without_lines" },
            period("01/06/2025", "30/06/2025"), {},
            {
                { 6501, kJoao, "Receita", 1, 25000000, 1.2, 300000, 0.1, 25000, 0.2, 50000, 375000,
                    0 },
                { 6502, kJoao, "Receita", 1, 25000000, 1.2, 300000, 0.1, 25000, 0.2, 50000, 375000,
                    0 },
            } },
        { "settlement_without_lines_shared_synthetic", { "funrural_settlement_without_lines" },
            synthetic(period("01/06/2025", "30/06/2025")), {},
            { { 0, kJoao, "Receita", 1, 50000000, 1.2, 600000, 0.1, 50000, 0.2, 100000, 750000,
                0 } } },
        { "settlement_over_two_months_march", { "funrural_settlement_two_months" },
            period("01/03/2025", "31/03/2025"), {},
            { { 6601, kJoao, "Receita", 1, 30000000, 1.2, 360000, 0.1, 30000, 0.2, 60000, 450000,
                0 } } },
        { "settlement_over_two_months_april", { "funrural_settlement_two_months" },
            period("01/04/2025", "30/04/2025"), {},
            { { 6602, kJoao, "Receita", 1, 20000000, 1.2, 240000, 0.1, 20000, 0.2, 40000, 300000,
                0 } } },
        { "settlement_over_two_months_both", { "funrural_settlement_two_months" },
            period("01/03/2025", "30/04/2025"), {},
            {
                { 6601, kJoao, "Receita", 1, 30000000, 1.2, 360000, 0.1, 30000, 0.2, 60000, 450000,
                    0 },
                { 6602, kJoao, "Receita", 1, 20000000, 1.2, 240000, 0.1, 20000, 0.2, 40000, 300000,
                    0 },
            } },
        { "settlement_over_two_months_both_synthetic", { "funrural_settlement_two_months" },
            synthetic(period("01/03/2025", "30/04/2025")), {},
            { { 0, kJoao, "Receita", 1, 50000000, 1.2, 600000, 0.1, 50000, 0.2, 100000, 750000,
                0 } } },
        { "settlement_mixed", { "funrural_settlement_mixed" }, period("01/07/2025", "31/07/2025"),
            {},
            {
                { 6701, kJoao, "Receita", 1, 10000000, 1.2, 120000, 0.1, 10000, 0.2, 20000, 150000,
                    0 },
                { 6702, kJoao, "Receita", 1, 30000000, 1.2, 360000, 0.1, 30000, 0.2, 60000, 450000,
                    0 },
            } },
        { "settlement_mixed_synthetic", { "funrural_settlement_mixed" },
            synthetic(period("01/07/2025", "31/07/2025")), {},
            { { 0, kJoao, "Receita", 1, 40000000, 1.2, 480000, 0.1, 40000, 0.2, 80000, 600000,
                0 } } },
        { "settlement_returns_shared", { "funrural_settlement_returns" },
            period("01/08/2025", "31/08/2025"), {},
            {
                { 6801, kJoao, "Receita", 1, 9000000, 1.2, 106000, 0.1, 9000, 0.2, 20000, 135000,
                    1000000 },
                { 6802, kJoao, "Receita", 1, 26000000, 1.2, 304000, 0.1, 26000, 0.2, 60000, 390000,
                    4000000 },
            } },
        { "settlement_returns_shared_synthetic", { "funrural_settlement_returns" },
            synthetic(period("01/08/2025", "31/08/2025")), {},
            { { 0, kJoao, "Receita", 1, 35000000, 1.2, 410000, 0.1, 35000, 0.2, 80000, 525000,
                5000000 } } },
        { "settlement_returns_over_notes_without_lines",
            { "funrural_settlement_returns_without_lines" }, period("01/09/2025", "30/09/2025"), {},
            {
                { 6901, kJoao, "Receita", 1, 27000000, 1.2, 318000, 0.1, 27000, 0.2, 60000, 405000,
                    3000000 },
                { 6902, kJoao, "Receita", 1, 18000000, 1.2, 212000, 0.1, 18000, 0.2, 40000, 270000,
                    2000000 },
            } },
        { "settlement_returns_over_notes_without_lines_synthetic",
            { "funrural_settlement_returns_without_lines" },
            synthetic(period("01/09/2025", "30/09/2025")), {},
            { { 0, kJoao, "Receita", 1, 45000000, 1.2, 530000, 0.1, 45000, 0.2, 100000, 675000,
                5000000 } } },
        // A lined note keeps its line (1,500.00 on 100,000.00), not its
        // products' 2/5 of the settlement; the note without lines takes 3/5.
        { "settlement_own_line_not_its_share", { "funrural_settlement_own_line" },
            period("01/10/2025", "31/10/2025"), {},
            {
                { 7001, kJoao, "Receita", 1, 10000000, 1.2, 120000, 0.1, 10000, 0.2, 20000, 150000,
                    0 },
                { 7002, kJoao, "Receita", 1, 24000000, 1.2, 288000, 0.1, 24000, 0.2, 48000, 360000,
                    0 },
            } },
        { "settlement_own_line_not_its_share_synthetic", { "funrural_settlement_own_line" },
            synthetic(period("01/10/2025", "31/10/2025")), {},
            { { 0, kJoao, "Receita", 1, 34000000, 1.2, 408000, 0.1, 34000, 0.2, 68000, 510000,
                0 } } },
        // A returned note of the settlement takes no share of its amount,
        // base or returns: the two others print what 6901 and 6902 print.
        { "settlement_returned_note_takes_no_share", { "funrural_settlement_returned_note" },
            period("01/11/2025", "30/11/2025"), {},
            {
                { 7101, kJoao, "Receita", 1, 27000000, 1.2, 318000, 0.1, 27000, 0.2, 60000, 405000,
                    3000000 },
                { 7102, kJoao, "Receita", 1, 18000000, 1.2, 212000, 0.1, 18000, 0.2, 40000, 270000,
                    2000000 },
            } },
        { "settlement_returned_note_takes_no_share_synthetic",
            { "funrural_settlement_returned_note" }, synthetic(period("01/11/2025", "30/11/2025")),
            {},
            { { 0, kJoao, "Receita", 1, 45000000, 1.2, 530000, 0.1, 45000, 0.2, 100000, 675000,
                5000000 } } },
        // Thirds of 1,000.00 on 66,666.67, each rounded to the cent: 333.33 on
        // 22,222.22 a note. The synthetic line adds the three (999.99 on
        // 66,666.66) and rounds its rates once, INSS taking up the cents.
        { "settlement_shares_rounded_note_by_note", { "funrural_settlement_shares_off_the_cent" },
            period("01/12/2025", "31/12/2025"), {},
            {
                { 7201, kJoao, "Receita", 1, 2222222, 1.2, 26667, 0.1, 2222, 0.2, 4444, 33333, 0 },
                { 7202, kJoao, "Receita", 1, 2222222, 1.2, 26667, 0.1, 2222, 0.2, 4444, 33333, 0 },
                { 7203, kJoao, "Receita", 1, 2222222, 1.2, 26667, 0.1, 2222, 0.2, 4444, 33333, 0 },
            } },
        { "settlement_shares_rounded_note_by_note_synthetic",
            { "funrural_settlement_shares_off_the_cent" },
            synthetic(period("01/12/2025", "31/12/2025")), {},
            { { 0, kJoao, "Receita", 1, 6666666, 1.2, 79999, 0.1, 6667, 0.2, 13333, 99999, 0 } } },
        // Thirds of 1,500.00 on 100,000.00 with returns of 100.00: each note
        // deducts 33.33 of them, so its net base is 33,300.00 and the three
        // add up to 99,900.00 (99,899.99 were the returns share not rounded).
        { "settlement_returns_share_rounded_note_by_note",
            { "funrural_settlement_returns_off_the_cent" }, period("01/01/2026", "31/01/2026"), {},
            {
                { 7301, kJoao, "Receita", 1, 3330000, 1.2, 39953, 0.1, 3330, 0.2, 6667, 49950,
                    3333 },
                { 7302, kJoao, "Receita", 1, 3330000, 1.2, 39953, 0.1, 3330, 0.2, 6667, 49950,
                    3333 },
                { 7303, kJoao, "Receita", 1, 3330000, 1.2, 39953, 0.1, 3330, 0.2, 6667, 49950,
                    3333 },
            } },
        { "settlement_returns_share_rounded_note_by_note_synthetic",
            { "funrural_settlement_returns_off_the_cent" },
            synthetic(period("01/01/2026", "31/01/2026")), {},
            { { 0, kJoao, "Receita", 1, 9990000, 1.2, 119860, 0.1, 9990, 0.2, 20000, 149850,
                9999 } } },
    };
}

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class QRelatorio : public ::testing::TestWithParam<Scenario>
{
};

void fillIndicators(StandIn& db, const std::vector<int>& codes)
{
    db.exec(QStringLiteral("DELETE FROM KORVO.CLAUSULA_IN WHERE CHAVE = 1"));
    for (int code : codes)
        db.exec(QStringLiteral("INSERT INTO KORVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1)")
                    .arg(code));
}

TEST_P(QRelatorio, PrintsTheWorkedFigures)
{
    const Scenario& s = GetParam();
    StandIn db(s.fixtures);
    fillIndicators(db, s.indicadores);

    const auto got = reportRows(db.database(), s.params);

    ASSERT_EQ(got.size(), s.lines.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i + 1);
        const Row& r = got[i];
        const Line& e = s.lines[i];
        if (e.nota == 0) {
            EXPECT_TRUE(r.at("NOTA_ENTRADA").isNull());
            EXPECT_TRUE(r.at("SEQUENCIAL_NOTA_ENTRADA").isNull());
            EXPECT_TRUE(r.at("DATA_EMISSAO").isNull());
            EXPECT_TRUE(r.at("DATA_ENTRADA").isNull());
        } else {
            EXPECT_EQ(r.at("NOTA_ENTRADA").asInteger(), e.nota);
            EXPECT_FALSE(r.at("DATA_ENTRADA").isNull());
        }
        EXPECT_EQ(r.at("PECUARISTA").asString(), QString::fromUtf8(e.pecuarista));
        EXPECT_EQ(r.at("FORMA_CONTRIBUICAO").asString(), QString::fromUtf8(e.forma));
        if (e.indicativo)
            EXPECT_EQ(r.at("PREVIDENCIA_CONTRIBUICAO").asInteger(), *e.indicativo);
        else
            EXPECT_TRUE(r.at("PREVIDENCIA_CONTRIBUICAO").isNull());
        EXPECT_EQ(cents(r.at("BASEFUNRURAL2")), e.bruto);
        EXPECT_DOUBLE_EQ(r.at("ALIQ_CONTPREV").asFloat(), e.aliqInss);
        EXPECT_EQ(cents(r.at("VALOR_CONTPREV")), e.inss);
        EXPECT_DOUBLE_EQ(r.at("ALIQ_GILRAL").asFloat(), e.aliqGilrat);
        EXPECT_EQ(cents(r.at("VALOR_GILRAL")), e.gilrat);
        EXPECT_DOUBLE_EQ(r.at("ALIQ_SENAR").asFloat(), e.aliqSenar);
        EXPECT_EQ(cents(r.at("VALOR_SENAR")), e.senar);
        EXPECT_EQ(cents(r.at("VALOR_TOTAL_IMPOSTO")), e.total);
        EXPECT_EQ(cents(r.at("VALOR_DEVOLUCAO")), e.devolucao);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, QRelatorio, ::testing::ValuesIn(scenarios()),
    [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// W1 in detail: every intermediate figure of the worked example.
TEST(QRelatorioW1, WorkedExampleColumns)
{
    StandIn db({ "funrural_W1" });
    const auto got = reportRows(db.database(), period("01/01/2024", "31/01/2024"));
    ASSERT_EQ(got.size(), 1u);
    const Row& r = got[0];
    EXPECT_EQ(cents(r.at("BASEFUNRURAL")), 10000067);
    EXPECT_EQ(cents(r.at("BASEFUNRURAL2")), 10000000);
    EXPECT_EQ(cents(r.at("VALOR_FUNRURAL")), 150001);
    EXPECT_EQ(cents(r.at("VALOR_CONTPREV_CALC")), 120000);
    EXPECT_EQ(cents(r.at("VALOR_CONTPREV")), 120001);
    EXPECT_EQ(cents(r.at("BASE_TOTAL")), 10000000);
    EXPECT_EQ(r.at("INDOPCCP").asString(), QStringLiteral("N"));
    EXPECT_EQ(cents(r.at("VALOR_FUNRURAL_PECUARISTA")), 150001);
    EXPECT_EQ(r.at("RAZAO_SOCIAL").asString(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(r.at("CPFCNPJ").asString(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(r.at("DATA_EMISSAO").asString(), QStringLiteral("15/01/2024"));
    EXPECT_EQ(r.at("DATA_ENTRADA").asString(), QStringLiteral("15/01/2024"));
    EXPECT_EQ(r.at("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 5001);
}

// The amounts the report's lines and the summary's rows both carry: the
// report's column, then the summary's.
const char* const kSummedAmounts[][2] = { { "BASEFUNRURAL2", "BASEFUNRURAL2" },
    { "VALOR_CONTPREV", "VALOR_CONTPREV" }, { "VALOR_GILRAL", "VALOR_GILRAL" },
    { "VALOR_SENAR", "VALOR_SENAR" }, { "VALOR_TOTAL_IMPOSTO", "FUNRURAL" } };

// March 2025 to January 2026, one or two fixtures a month.
const QStringList kChargedFixtures { "funrural_separate_lines", "funrural_split_lines",
    "funrural_payroll_settlement", "funrural_payroll_mixed", "funrural_settlement_without_lines",
    "funrural_settlement_two_months", "funrural_settlement_mixed", "funrural_settlement_returns",
    "funrural_settlement_returns_without_lines", "funrural_settlement_own_line",
    "funrural_settlement_returned_note", "funrural_settlement_shares_off_the_cent",
    "funrural_settlement_returns_off_the_cent" };

// The base is worked back from what a note was charged, at the rate it was
// charged at; a note of separate lines has none to work back.
TEST(QRelatorioWorkedBackBase, AtTheRateCharged)
{
    StandIn db(kChargedFixtures);
    auto bases = [&](const char* from, const char* to) {
        std::map<int, qint64> got;
        for (const Row& r : reportRows(db.database(), period(from, to)))
            got[r.at("NOTA_ENTRADA").asInteger()] = cents(r.at("BASEFUNRURAL"));
        return got;
    };
    const std::map<int, qint64> expected { { 6201, 0 }, { 6301, 68197073 }, { 6302, 10000067 },
        { 6401, 56204000 }, { 6402, 0 }, { 6501, 25000000 }, { 6502, 25000000 }, { 6601, 30000000 },
        { 6602, 20000000 }, { 6701, 10000000 }, { 6702, 30000000 }, { 6801, 10000000 },
        { 6802, 30000000 }, { 6901, 30000000 }, { 6902, 20000000 } };
    EXPECT_EQ(bases("01/03/2025", "30/09/2025"), expected);
    // The lined note 7001 at its line's 1,500.00, not at its share; the
    // thirds of settlement 47 from their amount of 333.33 each.
    const std::map<int, qint64> lastMonths { { 7001, 10000000 }, { 7002, 24000000 },
        { 7101, 30000000 }, { 7102, 20000000 }, { 7201, 2222200 }, { 7202, 2222200 },
        { 7203, 2222200 } };
    EXPECT_EQ(bases("01/10/2025", "31/12/2025"), lastMonths);
    // The thirds of settlement 48 from their amount of 500.00 each, before
    // their returns.
    const std::map<int, qint64> january { { 7301, 3333333 }, { 7302, 3333333 }, { 7303, 3333333 } };
    EXPECT_EQ(bases("01/01/2026", "31/01/2026"), january);
}

// Over notes of every kind (separate lines, split lines, settlements without
// lines, with returns, over two months, a payroll supplier with both, a
// lined note whose line is not its share, a returned note, shares and a
// returns share that fall off the cent), the synthetic report and the summary
// add up to the analytic report, month by month and over the seven months
// from March to September; and the months add up to the whole. Where shares
// fall off the cent (December and January, and so any run holding them), the
// synthetic line rounds its rates once per supplier: only its base and total
// equal the analytic report's, and its summary is its own sum.
TEST(QRelatorioSynthetic, AddsUpToTheAnalyticReport)
{
    StandIn db(kChargedFixtures);
    // Column 0 of kSummedAmounts for the report, 1 for the summary.
    auto totals = [&](QDate from, QDate to, const QStringList& statement, double kind, int column) {
        ReportParams p;
        p.firstDay = from;
        p.lastDay = to;
        p.reportKind = kind;
        std::vector<qint64> sums;
        const auto got = reportRows(db.database(), p, statement);
        EXPECT_FALSE(got.empty());
        for (const auto& a : kSummedAmounts) {
            qint64 sum = 0;
            for (const Row& r : got)
                sum += cents(r.at(QString::fromLatin1(a[column])));
            sums.push_back(sum);
        }
        return sums;
    };
    // everyColumn false: the synthetic report (and its summary) is held to
    // the analytic base and total only, the first and last of kSummedAmounts.
    auto check = [&](QDate from, QDate to, bool everyColumn) {
        SCOPED_TRACE(testing::Message() << from.toString(Qt::ISODate).toStdString() << " - "
                                        << to.toString(Qt::ISODate).toStdString());
        const auto analytic = totals(from, to, FunruralSql::relatorio(), 0, 0);
        const auto synthetic = totals(from, to, FunruralSql::relatorio(), 1, 0);
        if (everyColumn) {
            EXPECT_EQ(synthetic, analytic);
        } else {
            EXPECT_EQ(synthetic.front(), analytic.front());
            EXPECT_EQ(synthetic.back(), analytic.back());
        }
        EXPECT_EQ(totals(from, to, FunruralSql::resumo(), 0, 1), analytic);
        EXPECT_EQ(totals(from, to, FunruralSql::resumo(), 1, 1), synthetic);
        return analytic;
    };
    // From December on, shares fall off the cent.
    const QDate offTheCent(2025, 12, 1);
    std::vector<qint64> toSeptember(std::size(kSummedAmounts), 0);
    std::vector<qint64> toDecember(std::size(kSummedAmounts), 0);
    std::vector<qint64> toJanuary(std::size(kSummedAmounts), 0);
    for (QDate first(2025, 3, 1); first <= QDate(2026, 1, 1); first = first.addMonths(1)) {
        const auto analytic = check(first, first.addMonths(1).addDays(-1), first < offTheCent);
        for (size_t i = 0; i < toJanuary.size(); ++i) {
            toJanuary[i] += analytic[i];
            if (first.year() == 2025)
                toDecember[i] += analytic[i];
            if (first < QDate(2025, 10, 1))
                toSeptember[i] += analytic[i];
        }
    }
    EXPECT_EQ(check(QDate(2025, 3, 1), QDate(2025, 9, 30), true), toSeptember);
    EXPECT_EQ(check(QDate(2025, 3, 1), QDate(2025, 12, 31), false), toDecember);
    EXPECT_EQ(check(QDate(2025, 3, 1), QDate(2026, 1, 31), false), toJanuary);
}

// A note's share of its settlement's returns is a whole number of cents, as
// its share of the amount and of the batch base are: the three thirds of
// settlement 48's returns of 100.00 deduct 33.33 each, and their net bases
// are 33,300.00 each, not 33,299.99667.
TEST(QRelatorioSettlementShare, ReturnsShareRoundedToTheCent)
{
    StandIn db({ "funrural_settlement_returns_off_the_cent" });
    const auto got = reportRows(db.database(), period("01/01/2026", "31/01/2026"));
    ASSERT_EQ(got.size(), 3u);
    for (const Row& r : got) {
        SCOPED_TRACE(r.at("NOTA_ENTRADA").asString().toStdString());
        EXPECT_NEAR(r.at("VALOR_DEVOLUCAO").asFloat(), 33.33, 1e-9);
        EXPECT_NEAR(r.at("BASEFUNRURAL2").asFloat(), 33300.00, 1e-9);
    }
}

// Notes whose products sum to 0 or are null share their settlement equally:
// both halves of settlement 41 (7,500.00 on 500,000.00), in their months.
TEST(QRelatorioSettlementShare, EqualWhenTheProductsSumToNothing)
{
    for (const char* products : { "NULL", "0" }) {
        SCOPED_TRACE(products);
        StandIn db({ "funrural_settlement_two_months" });
        db.exec(QStringLiteral("UPDATE KORVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = %1 "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA IN (6601, 6602)")
                    .arg(QLatin1String(products)));
        for (const auto& [from, to, note] : { std::tuple { "01/03/2025", "31/03/2025", 6601 },
                 std::tuple { "01/04/2025", "30/04/2025", 6602 } }) {
            const auto got = reportRows(db.database(), period(from, to));
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].at("NOTA_ENTRADA").asInteger(), note);
            EXPECT_EQ(cents(got[0].at("BASEFUNRURAL2")), 25000000);
            EXPECT_EQ(cents(got[0].at("VALOR_TOTAL_IMPOSTO")), 375000);
        }
    }
}

// Ordering by CPF/CNPJ puts the two suppliers of one CNPJ next to each other
// even when a name between them sorts first; by name it does not.
TEST(QRelatorioOrder, NameOrCpf)
{
    StandIn db({ "funrural_W8", "funrural_W9" });
    db.exec(QStringLiteral("UPDATE KORVO_MAT.NOTA_ENTRADA SET DATA_ENTRADA = DATA_ENTRADA - 30 "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 5091"));
    auto order = [&](double ordenacao) {
        ReportParams p = period("01/06/2024", "30/06/2024");
        p.ordering = ordenacao;
        QStringList notes;
        for (const Row& r : reportRows(db.database(), p))
            notes << r.at("NOTA_ENTRADA").asString();
        return notes;
    };
    // AGRO LTDA (11.222...) < AGROPECUARIA (44.555...) < BOA VISTA (44.555...).
    EXPECT_EQ(order(0), (QStringList { "5091", "5081", "5082" }));
    EXPECT_EQ(order(1), (QStringList { "5091", "5081", "5082" }));
    db.exec(QStringLiteral("UPDATE KORVO_MAT.FORNECEDOR SET RAZAO_SOCIAL = 'ZEBU LTDA' "
                           "WHERE CODIGO_FORNECEDOR = 104"));
    EXPECT_EQ(order(0), (QStringList { "5091", "5082", "5081" }));
    EXPECT_EQ(order(1), (QStringList { "5091", "5081", "5082" }));
}

// Q_Resumo over the same parameters adds up to Q_Relatorio, in every month of
// the fixtures, for every report kind, contribution form and ordering.
TEST(QResumo, TotalsEqualTheReport)
{
    StandIn db({ "funrural_W1", "funrural_W2", "funrural_W3", "funrural_W4", "funrural_W5",
        "funrural_W6", "funrural_W7", "funrural_W8", "funrural_W9", "funrural_returns",
        "funrural_settlements" });
    int nonEmpty = 0;
    for (int month = 1; month <= 10; ++month) {
        ReportParams p;
        p.firstDay = QDate(2024, month, 1);
        p.lastDay = month == 10 ? QDate(2024, 9, 30) : p.firstDay.addMonths(1).addDays(-1);
        if (month == 10)
            p.firstDay = QDate(2024, 1, 1); // the whole year at once
        for (double empresa : { 1.0, 5.0 })
            for (double tipo : { 0.0, 1.0 })
                for (double forma : { 0.0, 1.0, 2.0 })
                    for (double ordem : { 0.0, 1.0 }) {
                        p.company = empresa;
                        p.reportKind = tipo;
                        p.contributionBasis = forma;
                        p.ordering = ordem;
                        SCOPED_TRACE(testing::Message()
                            << "month " << month << " company " << empresa << " kind " << tipo
                            << " form " << forma);
                        const auto lines = reportRows(db.database(), p);
                        const auto summary = reportRows(db.database(), p, FunruralSql::resumo());
                        nonEmpty += lines.empty() ? 0 : 1;
                        std::set<std::pair<QString, QString>> classes;
                        for (const Row& r : lines)
                            classes.insert({ r.at("FORMA_CONTRIBUICAO").asString(),
                                r.at("PREVIDENCIA_CONTRIBUICAO").asString() });
                        EXPECT_EQ(summary.size(), classes.size());
                        for (const auto& a : kSummedAmounts) {
                            qint64 reportTotal = 0;
                            qint64 summaryTotal = 0;
                            for (const Row& r : lines)
                                reportTotal += cents(r.at(QString::fromLatin1(a[0])));
                            for (const Row& r : summary)
                                summaryTotal += cents(r.at(QString::fromLatin1(a[1])));
                            EXPECT_EQ(summaryTotal, reportTotal) << a[0];
                        }
                    }
    }
    EXPECT_GT(nonEmpty, 40); // the comparison ran on real rows
}

// A demo database of `notes` entry notes in a temporary folder, reached
// through a database of a private session.
struct DemoFile
{
    explicit DemoFile(int notes)
    {
        const QString path = dir.filePath(QStringLiteral("demo.db"));
        erp::installServer();
        erp::create(path);
        connection = platform::db::openSqlite(path, QStringLiteral("KORVO"));
        erp::DemoOptions options;
        options.notes = notes;
        erp::DemoGenerator(options).generate(connection->sqliteHandle());
        database.attach(connection.get());
    }

    std::vector<Row> select(const QString& sql)
    {
        Query q(database);
        q.setSql(sql);
        q.open();
        return rows(q);
    }

    // The companies with FUNRURAL parameters.
    std::vector<double> companies()
    {
        std::vector<double> codes;
        for (const Row& r :
            select(QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVO_PEC.PARAMETROS ORDER BY 1")))
            codes.push_back(r.at("CODIGO_EMPRESA").asFloat());
        return codes;
    }

    QTemporaryDir dir;
    std::unique_ptr<platform::db::Connection> connection;
    platform::db::Session session { QStringLiteral("demo-data") };
    platform::db::Database database { session };
};

// The same property on the demo data: settlements with batches and returns,
// payroll and receipts farmers, individuals and companies, every month.
TEST(QResumo, TotalsEqualTheReportOnDemoData)
{
    DemoFile demo(2500);
    auto& database = demo.database;
    const std::vector<double> companies = demo.companies();
    ASSERT_FALSE(companies.empty());
    int lines = 0;
    std::map<std::tuple<int, double, double>, std::pair<qint64, qint64>> analytic;
    for (int month = 1; month <= 12; ++month)
        for (double empresa : companies)
            for (double forma : { 0.0, 1.0, 2.0 })
                for (double tipo : { 0.0, 1.0 }) {
                    ReportParams p;
                    p.firstDay = QDate(2026, month, 1);
                    p.lastDay = p.firstDay.addMonths(1).addDays(-1);
                    p.company = empresa;
                    p.contributionBasis = forma;
                    p.reportKind = tipo;
                    SCOPED_TRACE(testing::Message() << "month " << month << " company " << empresa
                                                    << " form " << forma << " kind " << tipo);
                    qint64 reportTotal = 0;
                    qint64 summaryTotal = 0;
                    qint64 reportBase = 0;
                    qint64 summaryBase = 0;
                    for (const Row& r : reportRows(database, p)) {
                        // Contribution, GILRAT and SENAR add up to the line's total.
                        EXPECT_EQ(cents(r.at("VALOR_CONTPREV")) + cents(r.at("VALOR_GILRAL"))
                                + cents(r.at("VALOR_SENAR")),
                            cents(r.at("VALOR_TOTAL_IMPOSTO")));
                        reportTotal += cents(r.at("VALOR_TOTAL_IMPOSTO"));
                        reportBase += cents(r.at("BASEFUNRURAL2"));
                        ++lines;
                    }
                    for (const Row& r : reportRows(database, p, FunruralSql::resumo())) {
                        summaryTotal += cents(r.at("FUNRURAL"));
                        summaryBase += cents(r.at("BASEFUNRURAL2"));
                    }
                    EXPECT_EQ(summaryTotal, reportTotal);
                    EXPECT_EQ(summaryBase, reportBase);
                    // The synthetic report adds up to the analytic one.
                    const auto key = std::make_tuple(month, empresa, forma);
                    if (tipo == 0)
                        analytic[key] = { reportTotal, reportBase };
                    else
                        EXPECT_EQ(std::make_pair(reportTotal, reportBase), analytic[key]);
                }
    EXPECT_GT(lines, 500);
}

// Each note of the demo's year shows what it withheld, read back from the
// ERP's own tables: a note of separate lines only (and no returns) shows the
// amounts its lines credited; a stand-alone note's base is worked back at the
// sum of its family lines' rates.
TEST(QRelatorio, OnDemoDataEachNoteShowsWhatItWithheld)
{
    DemoFile demo(2500);
    auto select = [&](const char* sql) { return demo.select(QString::fromLatin1(sql)); };

    // Taxed lines by note and type (the demo's companies all use types 7 to
    // 10 for FUNRURAL, GILRAT, SENAR and the contribution).
    struct Lines
    {
        std::map<int, qint64> credited; // by type
        double familyRate = 0;
    };
    std::map<qint64, Lines> lines;
    for (const Row& r : select("SELECT TE.SEQUENCIAL_NOTA_ENTRADA, TE.CODIGO_TIPO_IMPOSTO,\n"
                               "       SUM(TE.IMPOSTO_CREDITADO) CREDITADO,\n"
                               "       SUM(TE.ALIQUOTA) ALIQUOTA\n"
                               "  FROM KORVO_MAT.TRIBUTACAO_ENTRADA TE\n"
                               " WHERE TE.CODIGO_TIPO_TRIBUTACAO = 1\n"
                               "   AND TE.CODIGO_TIPO_IMPOSTO IN (7, 8, 9, 10)\n"
                               " GROUP BY TE.SEQUENCIAL_NOTA_ENTRADA, TE.CODIGO_TIPO_IMPOSTO")) {
        Lines& l = lines[r.at("SEQUENCIAL_NOTA_ENTRADA").asInteger()];
        l.credited[int(r.at("CODIGO_TIPO_IMPOSTO").asInteger())] = cents(r.at("CREDITADO"));
        l.familyRate += r.at("ALIQUOTA").asFloat();
    }
    std::set<qint64> settledNotes;
    for (const Row& r : select("SELECT ANF.SEQUENCIAL_NOTA_ENTRADA\n"
                               "  FROM KORVO_PEC.ACERTO_NOTA_FISCAL ANF\n"
                               "  JOIN KORVO_PEC.ACERTO A ON A.ID_ACERTO = ANF.ID_ACERTO\n"
                               " WHERE ANF.TIPO_NOTA <> 'C' AND NVL(A.CANCELADO, 0) = 0"))
        settledNotes.insert(r.at("SEQUENCIAL_NOTA_ENTRADA").asInteger());
    const std::vector<double> companies = demo.companies();
    ASSERT_FALSE(companies.empty());

    int separate = 0;
    int split = 0;
    for (double company : companies) {
        ReportParams p = period("01/01/2026", "31/12/2026");
        p.company = company;
        for (const Row& r : reportRows(demo.database, p)) {
            const qint64 note = r.at("SEQUENCIAL_NOTA_ENTRADA").asInteger();
            SCOPED_TRACE(testing::Message() << "note " << r.at("NOTA_ENTRADA").asInteger());
            const auto found = lines.find(note);
            const bool settled = settledNotes.count(note) > 0;
            if (found == lines.end()) {
                ASSERT_TRUE(settled) << "a stand-alone note without tax lines";
                continue;
            }
            const auto& credited = found->second.credited;
            auto of = [&](int type) {
                const auto it = credited.find(type);
                return it == credited.end() ? 0 : it->second;
            };
            if (settled)
                continue;
            // Returns take their share off the FUNRURAL amount, and the INSS
            // column takes the rest: compare notes without returns.
            if (credited.count(7) == 0) {
                if (cents(r.at("VALOR_DEVOLUCAO")) != 0)
                    continue;
                ++separate;
                EXPECT_EQ(cents(r.at("VALOR_GILRAL")), of(8));
                EXPECT_EQ(cents(r.at("VALOR_SENAR")), of(9));
                EXPECT_EQ(cents(r.at("VALOR_CONTPREV")), of(10));
            } else if (credited.size() > 1) {
                ++split;
                const qint64 charged = of(7) + of(8) + of(9) + of(10);
                EXPECT_EQ(cents(r.at("BASEFUNRURAL")),
                    std::llround(double(charged) * 100.0 / found->second.familyRate));
            }
        }
    }
    EXPECT_GT(separate, 20);
    EXPECT_GT(split, 20);
}

// The analytic report of each company over the demo's year, by note: its
// FUNRURAL amount, total and base.
struct PrintedNote
{
    qint64 funrural = 0;
    qint64 total = 0;
    qint64 base = 0;
};

std::map<qint64, PrintedNote> printedNotes(DemoFile& demo, QDate from, QDate to, double company)
{
    ReportParams p;
    p.firstDay = from;
    p.lastDay = to;
    p.company = company;
    std::map<qint64, PrintedNote> notes;
    for (const Row& r : reportRows(demo.database, p)) {
        PrintedNote& n = notes[r.at("SEQUENCIAL_NOTA_ENTRADA").asInteger()];
        n.funrural += cents(r.at("VALOR_FUNRURAL"));
        n.total += cents(r.at("VALOR_TOTAL_IMPOSTO"));
        n.base += cents(r.at("BASEFUNRURAL2"));
    }
    return notes;
}

// Over the demo's year, a settlement whose notes all fall in it and carry no
// tax lines, without returns of its own or of its notes, prints its amount
// once across its notes, up to a cent per note; read from the ERP's tables.
TEST(QRelatorio, OnDemoDataASettlementWithoutLinesPrintsItsAmountOnce)
{
    DemoFile demo(2500);
    struct Settlement
    {
        qint64 amount = 0;
        std::vector<std::pair<qint64, double>> notes; // note, its products
        double products = 0;
        bool fits = true;
    };
    std::map<qint64, Settlement> settlements;
    for (const Row& r : demo.select(QStringLiteral(
             "SELECT A.ID_ACERTO, A.VALOR_FUNRURAL, N.SEQUENCIAL_NOTA_ENTRADA,\n"
             "       NVL(N.TOTAL_PRODUTOS, 0) TOTAL_PRODUTOS,\n"
             "       CASE WHEN N.DATA_ENTRADA >= TO_DATE('01/01/2026', 'DD/MM/YYYY')\n"
             "             AND N.DATA_ENTRADA < TO_DATE('01/01/2027', 'DD/MM/YYYY')\n"
             "             AND E.ID_ENTIDADE IS NOT NULL\n"
             "             AND P.CODIGO_EMPRESA IS NOT NULL\n"
             "             AND NOT EXISTS (SELECT 1 FROM KORVO_MAT.TRIBUTACAO_ENTRADA TE\n"
             "                              WHERE TE.SEQUENCIAL_NOTA_ENTRADA =\n"
             "                                    N.SEQUENCIAL_NOTA_ENTRADA)\n"
             "             AND NOT EXISTS (SELECT 1 FROM KORVO_PEC.ACERTO_DEVOLUCAO AD\n"
             "                              WHERE AD.ID_ACERTO = A.ID_ACERTO)\n"
             "             AND NOT EXISTS (SELECT 1 FROM KORVO_MAT.NOTA_SAIDA_DOCUMENTOS NSD\n"
             "                              WHERE NSD.ID_NOTA_FISCAL_REFERENCIADA =\n"
             "                                    N.ID_NOTA_FISCAL)\n"
             "             AND NOT EXISTS (SELECT 1 FROM KORVO_MAT.ENTRADA_NOTA_DEVOLUCAO EN\n"
             "                              WHERE EN.SEQUENCIAL_NOTA_ENTRADA =\n"
             "                                    N.SEQUENCIAL_NOTA_ENTRADA)\n"
             "            THEN 1 ELSE 0 END FITS\n"
             "  FROM KORVO_PEC.ACERTO A\n"
             "  JOIN KORVO_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = A.ID_ACERTO\n"
             "  JOIN KORVO_MAT.NOTA_ENTRADA N\n"
             "    ON N.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA\n"
             "  JOIN KORVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
             "  LEFT JOIN KORVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
             "  LEFT JOIN KORVO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
             " WHERE NVL(A.CANCELADO, 0) = 0\n"
             "   AND ANF.TIPO_NOTA <> 'C'\n"
             "   AND NVL(N.SITUACAO, 'A') NOT IN ('C', 'R')"))) {
        Settlement& s = settlements[r.at("ID_ACERTO").asInteger()];
        s.amount = cents(r.at("VALOR_FUNRURAL"));
        s.notes.emplace_back(
            r.at("SEQUENCIAL_NOTA_ENTRADA").asInteger(), r.at("TOTAL_PRODUTOS").asFloat());
        s.products += r.at("TOTAL_PRODUTOS").asFloat();
        s.fits = s.fits && r.at("FITS").asInteger() == 1;
    }
    std::map<qint64, PrintedNote> printed;
    for (double company : demo.companies())
        printed.merge(printedNotes(demo, QDate(2026, 1, 1), QDate(2026, 12, 31), company));

    int checked = 0;
    int overTwoNotes = 0;
    for (const auto& [id, s] : settlements) {
        if (!s.fits)
            continue;
        SCOPED_TRACE(testing::Message() << "settlement " << id);
        // Each note prints its share, in proportion to its products.
        qint64 sum = 0;
        for (const auto& [note, products] : s.notes) {
            const qint64 got = printed.count(note) ? printed.at(note).funrural : 0;
            const double share
                = s.products == 0 ? 1.0 / double(s.notes.size()) : products / s.products;
            EXPECT_LE(std::abs(got - std::llround(double(s.amount) * share)), 1)
                << "note " << note << " printed " << got;
            sum += got;
        }
        EXPECT_LE(std::abs(sum - s.amount), qint64(s.notes.size()))
            << "printed " << sum << " of " << s.amount;
        ++checked;
        overTwoNotes += s.notes.size() > 1 ? 1 : 0;
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(overTwoNotes, 20);
}

// The twelve monthly analytic reports of each company of the demo add up to
// its report of the year, note by note: a settlement's share of each note
// does not depend on the period printed.
TEST(QRelatorio, OnDemoDataTheMonthsAddUpToTheYear)
{
    DemoFile demo(2500);
    int notes = 0;
    for (double company : demo.companies()) {
        SCOPED_TRACE(testing::Message() << "company " << company);
        const auto year = printedNotes(demo, QDate(2026, 1, 1), QDate(2026, 12, 31), company);
        std::map<qint64, PrintedNote> months;
        for (int month = 1; month <= 12; ++month) {
            const QDate first(2026, month, 1);
            for (const auto& [note, n] :
                printedNotes(demo, first, first.addMonths(1).addDays(-1), company)) {
                EXPECT_EQ(months.count(note), 0u) << "note " << note << " in two months";
                months[note] = n;
            }
        }
        ASSERT_EQ(months.size(), year.size());
        qint64 monthsTotal = 0;
        qint64 yearTotal = 0;
        qint64 monthsBase = 0;
        qint64 yearBase = 0;
        for (const auto& [note, n] : year) {
            ASSERT_EQ(months.count(note), 1u) << "note " << note;
            const PrintedNote& m = months.at(note);
            EXPECT_EQ(std::make_pair(m.total, m.base), std::make_pair(n.total, n.base))
                << "note " << note;
            yearTotal += n.total;
            yearBase += n.base;
            monthsTotal += m.total;
            monthsBase += m.base;
        }
        // "Total:" and the base of the twelve months are the year's.
        EXPECT_EQ(monthsTotal, yearTotal);
        EXPECT_EQ(monthsBase, yearBase);
        notes += int(year.size());
    }
    EXPECT_GT(notes, 1000);
}

TEST(QResumo, GroupsByFormAndIndicator)
{
    StandIn db({ "funrural_W1", "funrural_W2", "funrural_W3", "funrural_W6" });
    const auto got
        = reportRows(db.database(), period("01/01/2024", "31/05/2024"), FunruralSql::resumo());
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].at("FORMA_CONTRIBUICAO").asString(), QStringLiteral("Folha Pgto"));
    EXPECT_EQ(got[0].at("PREVIDENCIA_CONTRIBUICAO").asInteger(), 2);
    EXPECT_EQ(cents(got[0].at("FUNRURAL")), 4000);
    EXPECT_EQ(got[1].at("FORMA_CONTRIBUICAO").asString(), QStringLiteral("Receita"));
    EXPECT_EQ(got[1].at("PREVIDENCIA_CONTRIBUICAO").asInteger(), 1);
    // W1 + W2 + 5062 of W6.
    EXPECT_EQ(cents(got[1].at("BASEFUNRURAL2")), 15900000 + 300000);
    EXPECT_EQ(cents(got[1].at("FUNRURAL")), 238501 + 4500);
    EXPECT_EQ(got[2].at("PREVIDENCIA_CONTRIBUICAO").asInteger(), 3);
    EXPECT_EQ(cents(got[2].at("VALOR_CONTPREV")), 1200);
}

struct ProcessCase
{
    const char* name;
    QStringList fixtures;
    ReportParams params;
    QStringList expected; // "PECUARISTA | NUMERO_PROCESSO"
};

void PrintTo(const ProcessCase& c, std::ostream* os) { *os << c.name; }

class QProcessoSuspencao : public ::testing::TestWithParam<ProcessCase>
{
};

TEST_P(QProcessoSuspencao, ListsTheValidProcesses)
{
    const ProcessCase& c = GetParam();
    StandIn db(c.fixtures);
    Query q(db.database());
    q.setSql(FunruralSql::processoSuspencao());
    bindReportParams(q, c.params);
    q.open();
    QStringList got;
    for (const Row& r : rows(q))
        got << r.at("PECUARISTA").asString() + " | " + r.at("NUMERO_PROCESSO").asString();
    EXPECT_EQ(got, c.expected);
}

std::vector<ProcessCase> processCases()
{
    const QStringList january { "funrural_W1", "funrural_W2", "funrural_W7" };
    const auto jan
        = with(period("01/01/2024", "31/01/2024"), [](ReportParams& p) { p.taxType = 7; });
    const QString pr1 = QStringLiteral(" 00000101 - JOAO DA SILVA | 0001234-56.2023.4.01.0000");
    const QString pr2 = QStringLiteral(" 00000101 - JOAO DA SILVA | 0009876-54.2023.4.01.0000");
    const QString pr3 = QStringLiteral(" 00000102 - MARIA PEREIRA | 0005555-11.2023.4.01.0000");
    return {
        // PR2 runs from the 5th to the 20th: valid on neither end of the month.
        { "whole_month_misses_inner_process", january, jan, { pr1 } },
        { "period_ends_inside_both", january,
            with(period("10/01/2024", "15/01/2024"), [](ReportParams& p) { p.taxType = 7; }),
            { pr1, pr2 } },
        // Company 5 names no FUNRURAL type: only its settled cattle purchase
        // counts, the stand-alone note of supplier 101 does not.
        { "company_without_type_settled_only", january,
            with(period("01/01/2024", "31/01/2024"), [](ReportParams& p) { p.company = 5; }),
            { pr3 } },
        { "supplier_filter", january, with(jan, [](ReportParams& p) { p.supplier = 102; }), {} },
        // Two FUNRURAL lines on a generated settled note are summed.
        { "generated_note_with_two_lines", { "funrural_settlements", "funrural_W7" },
            with(period("01/09/2024", "30/09/2024"), [](ReportParams& p) { p.taxType = 7; }),
            { pr1 } },
        // A note with return documents does not list its farmer.
        { "note_with_returns_left_out", { "funrural_returns", "funrural_W7" },
            with(period("01/08/2024", "31/08/2024"), [](ReportParams& p) { p.taxType = 7; }), {} },
        // A separate contribution only (SENAR) lists the farmer.
        { "separate_contribution_only", { "funrural_W4", "funrural_W7" },
            with(period("01/03/2024", "31/03/2024"), [](ReportParams& p) { p.taxType = 7; }),
            { pr1 } },
        { "separate_contribution_type_zero", { "funrural_W4", "funrural_W7" },
            period("01/03/2024", "31/03/2024"), {} },
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, QProcessoSuspencao, ::testing::ValuesIn(processCases()),
    [](const testing::TestParamInfo<ProcessCase>& info) { return std::string(info.param.name); });

TEST(QProcessoSuspencaoColumns, TypeAndDates)
{
    StandIn db({ "funrural_W1", "funrural_W7" });
    Query q(db.database());
    q.setSql(FunruralSql::processoSuspencao());
    bindReportParams(
        q, with(period("10/01/2024", "15/01/2024"), [](ReportParams& p) { p.taxType = 7; }));
    q.open();
    const auto got = rows(q);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].at("CPFCNPJ").asString(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(got[0].at("TIPO").asString(), QStringLiteral("Judicial"));
    EXPECT_EQ(got[0].at("INICIO_VALIDADE").kind(), ValueKind::Date);
    EXPECT_EQ(got[0].at("INICIO_VALIDADE").asDateTime().date(), QDate(2023, 12, 1));
    EXPECT_TRUE(got[0].at("FIM_VALIDADE").isNull());
    EXPECT_EQ(got[1].at("FIM_VALIDADE").asDateTime().date(), QDate(2024, 1, 20));
}

TEST(QEmpresa, PermittedCompaniesLabelledAndOrdered)
{
    StandIn db({});
    Query q(db.database());
    q.setSql(FunruralSql::empresa());
    q.open();
    const auto got = rows(q);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].at("CODIGO_EMPRESA").asInteger(), 1);
    EXPECT_EQ(
        got[0].at("RAZAO_SOCIAL").asString(), QStringLiteral("( 01) FRIGORIFICO MODELO LTDA"));
    EXPECT_EQ(got[1].at("CODIGO_EMPRESA").asInteger(), 5);
    EXPECT_EQ(got[1].at("RAZAO_SOCIAL").asString(), QStringLiteral("( 05) ACME"));
}

TEST(TipoImpostoFunrural, CompanyType)
{
    StandIn db({});
    auto type = [&](double company) {
        Query q(db.database());
        q.setSql(FunruralSql::tipoImpostoFunrural());
        q.param(QStringLiteral("P_CODIGO_EMPRESA")).setAsFloat(company);
        q.open();
        return q.isEmpty() ? Value() : q.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).value();
    };
    EXPECT_EQ(type(1).asInteger(), 7);
    EXPECT_TRUE(type(5).isNull());
    EXPECT_TRUE(type(9).isEmpty());
}

// The statements must also run on Oracle: a few authoring rules that a quick
// edit could break without any stand-in test noticing.
TEST(StatementText, KeepsTheOracleAuthoringRules)
{
    const QStringList statements {
        FunruralSql::relatorio().join('\n'),
        FunruralSql::resumo().join('\n'),
        FunruralSql::processoSuspencao().join('\n'),
        FunruralSql::empresa().join('\n'),
    };
    for (const QString& statement : statements) {
        QString sql = statement;
        sql.remove(QRegularExpression(QStringLiteral("'[^']*'"))); // literals hold dates
        EXPECT_FALSE(sql.contains(QStringLiteral("(+)")));
        EXPECT_FALSE(sql.contains(QStringLiteral("ROWNUM"), Qt::CaseInsensitive));
        EXPECT_FALSE(sql.contains(QStringLiteral("LIMIT"), Qt::CaseInsensitive));
        // Divisions by a literal are decimal.
        const QRegularExpression intDivision(QStringLiteral("/\\s*\\d+(?![\\d.])"));
        EXPECT_FALSE(intDivision.match(sql).hasMatch()) << sql.toStdString();
        // Old-style joins (a comma in a FROM list) are not used.
        const QRegularExpression commaJoin(
            QStringLiteral("\\bFROM\\s+[A-Z_]+\\.[A-Z_]+\\s+[A-Z0-9_]+\\s*,"));
        EXPECT_FALSE(commaJoin.match(sql).hasMatch());
    }
    // Levels 1 to 5 are one text in both.
    const QString rel = FunruralSql::relatorio().join('\n');
    const QString res = FunruralSql::resumo().join('\n');
    const int from = rel.indexOf(QStringLiteral("FROM ("));
    const int end = rel.lastIndexOf(QStringLiteral(") R"));
    ASSERT_GT(from, 0);
    EXPECT_TRUE(res.contains(rel.mid(from, end - from)));
}

} // namespace

namespace {

// The steps of SQLite's plan for a statement as the adapter hands it over
// (EXPLAIN QUERY PLAN, the detail column); empty, with a failure, when it
// does not prepare.
QStringList planSteps(sqlite3* db, const QStringList& sql)
{
    const auto adapted = platform::db::OracleAdapter::adapt(sql.join(QLatin1Char('\n')));
    if (adapted.size() != 1) {
        ADD_FAILURE() << "the adapter made " << adapted.size() << " statements";
        return {};
    }
    const QByteArray text = "EXPLAIN QUERY PLAN " + adapted.at(0).sql.toUtf8();
    sqlite3_stmt* plan = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), -1, &plan, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
        sqlite3_finalize(plan);
        return {};
    }
    QStringList steps;
    while (sqlite3_step(plan) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    return steps;
}

} // namespace

// How SQLite runs the three report statements: the month is found through the
// index on company and entry date in every branch, and no table is read
// whole (the cost must follow the period, not the table). Read from EXPLAIN
// QUERY PLAN of the statements as the adapter hands them to SQLite; a SCAN
// is allowed only of a subquery's own rows.
TEST(FunruralQueryPlans, ThePeriodAndCompanyReachAnIndexAndNoTableIsReadWhole)
{
    DemoFile demo(500);
    sqlite3* db = demo.connection->sqliteHandle();

    const std::pair<const char*, QStringList> statements[] = {
        { "Q_Relatorio", FunruralSql::relatorio() },
        { "Q_Resumo", FunruralSql::resumo() },
        { "Q_ProcessoSuspencao", FunruralSql::processoSuspencao() },
    };
    for (const auto& [name, sql] : statements) {
        SCOPED_TRACE(name);
        const QStringList steps = planSteps(db, sql);
        ASSERT_FALSE(steps.isEmpty());

        // Subqueries run as co-routines or materialized: their names may be scanned.
        std::set<QString> derived;
        static const QRegularExpression subquery(
            QStringLiteral("^(?:CO-ROUTINE|MATERIALIZE) (\\S+)"));
        for (const QString& step : steps)
            if (const auto m = subquery.match(step); m.hasMatch())
                derived.insert(m.captured(1));
        static const QRegularExpression scan(QStringLiteral("^SCAN (\\S+)"));
        for (const QString& step : steps) {
            const auto m = scan.match(step);
            if (m.hasMatch()) {
                EXPECT_TRUE(derived.count(m.captured(1))
                    || m.captured(1).startsWith(QLatin1String("(subquery-")))
                    << "a whole table is read: " << step.toStdString();
            }
        }

        // The entry notes (alias N) are reached by company and period, in every branch.
        int notes = 0;
        for (const QString& step : steps) {
            if (!step.startsWith(QLatin1String("SEARCH N "))
                && !step.startsWith(QLatin1String("SCAN N")))
                continue;
            ++notes;
            EXPECT_TRUE(step.contains(QLatin1String(
                "USING INDEX NOTA_ENTRADA_EMPRESA_ENTRADA (CODIGO_EMPRESA=? AND DATA_ENTRADA>? AND "
                "DATA_ENTRADA<?)")))
                << step.toStdString();
        }
        EXPECT_EQ(notes, 3) << "one look-up of the notes per branch of the union";
    }
}

// What the report reads per row is read once: no correlated subquery of the
// report or its summary is coded twice (SQLite codes one again wherever an
// expression holding it is copied, as when a filter of an upper level is
// pushed into the branches), and a note's share of its settlement is one
// look-up of the settlement's notes.
TEST(FunruralQueryPlans, EachLookUpOfTheReportRunsOncePerRow)
{
    DemoFile demo(500);
    sqlite3* db = demo.connection->sqliteHandle();

    const std::pair<const char*, QStringList> statements[] = {
        { "Q_Relatorio", FunruralSql::relatorio() },
        { "Q_Resumo", FunruralSql::resumo() },
    };
    for (const auto& [name, sql] : statements) {
        SCOPED_TRACE(name);
        std::map<QString, int> coded;
        int shareLookUps = 0;
        for (const QString& step : planSteps(db, sql)) {
            if (step.startsWith(QLatin1String("CORRELATED SCALAR SUBQUERY")))
                ++coded[step];
            if (step.startsWith(QLatin1String("SEARCH SANF ")))
                ++shareLookUps;
        }
        ASSERT_FALSE(coded.empty());
        for (const auto& [step, times] : coded)
            EXPECT_EQ(times, 1) << step.toStdString();
        EXPECT_EQ(shareLookUps, 1);
    }
}
