// TF_PesquisaGlobal2 against the stand-in database: searches by case mode and operator, ordering,
// results, failures and the keys of a modal use.
#include "SearchFixture.h"

#include "framework/search/SearchDialogScript.h"
#include "framework/search/TF_PesquisaGlobal2.h"

#include "platform/db/database_error.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using framework::search::CaseMode;
using platform::runtime::Value;
using platform::runtime::ValueKind;
using search_test::columnValues;
using search_test::filterLines;
using search_test::kItens;

namespace {

using ::PrintTo;

// Drives one dialog per test over the fixture's database, mostly without showing it: `prepare`
// opens the statement, `search` sets the controls and runs the handler, and `finish` turns the
// current row into the result and closes the query. The tests check both the rows found and the
// statement lines, because a search rewrites its filter line inside the existing statement and
// must leave the ordering line alone. The modal tests go through `Open`, with a script acting as
// the user while `Open` blocks. Result and search fields count from 1, grid rows and title clicks
// from 0.
class PesquisaGlobal2 : public search_test::SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        dialog = std::make_unique<TF_PesquisaGlobal2>(*session);
    }
    void TearDown() override
    {
        // The dialog was built over `*session`, so it has to go before the base fixture tears
        // down.
        dialog.reset();
        SearchFixture::TearDown();
    }

    // Ordered by code first, so the rows come in a known order and the ordering line is there
    // while the search rewrites the filter line.
    void search(const QString& field, const QString& op, CaseMode mode, const QString& typed)
    {
        dialog->ComboBox1->setCurrentText(field);
        dialog->ComboBox2->setCurrentText(op);
        dialog->setCaseMode(mode);
        dialog->setSearchText(typed);
        // Called directly, so a failure reaches the test as an exception; a click on the button is
        // guarded and puts the error in `routed` instead.
        dialog->B_PesquisaClick();
    }

    std::unique_ptr<TF_PesquisaGlobal2> dialog;
};

struct SearchCase
{
    const char* name;
    CaseMode mode;
    const char* field;
    const char* op;
    QString typed;
    // In the order of the rows, not sorted as text: 10 comes last because the statement orders by
    // the numeric code.
    QStringList codes;
};

class PesquisaGlobal2Search : public PesquisaGlobal2,
                              public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(PesquisaGlobal2Search, FindsTheRows)
{
    const SearchCase& c = GetParam();
    dialog->prepare(kItens, 1, 2, 1, pgWordSearch);
    // Needs the prepared statement, and must come before the search so that the filter has an
    // ordering line to preserve.
    dialog->DBGrid1TitleClick(0); // ORDER BY "Código"
    search(c.field, c.op, c.mode, c.typed);
    EXPECT_EQ(columnValues(dialog->query()), c.codes);
    // The text never reaches the statement.
    if (!c.typed.trimmed().isEmpty()) {
        // The guard is needed because every string contains the empty one, which would make the
        // check fail for an empty search.
        EXPECT_FALSE(dialog->query().text().contains(c.typed.trimmed()));
    }
    EXPECT_EQ(dialog->query().sql().last(), "ORDER BY \"Código\"");
}

// Row 5 has a null name, so even the pattern "%%" of an empty "Contendo" leaves it out. The date
// cases show why the mode matters for "<": row 4 falls on a 31/12 of an earlier year, so as a date
// it is before 15/03/2024, but through Upper its text "31/12" sorts after "15/03" and only row 2
// remains. The typed underscore gives "A_%", which matches "A_B" and also the names starting with
// "AÇÃO".
INSTANTIATE_TEST_SUITE_P(Table, PesquisaGlobal2Search,
    ::testing::Values(
        // The typed text folds every letter, accented ones too, as the database folds the column.
        SearchCase { "maiusculas_accented_typed_lower", CaseMode::Maiusculas, "Nome", "Contendo",
            "ação", { "1", "2", "3" } },
        SearchCase { "maiusculas_accented_typed_upper", CaseMode::Maiusculas, "Nome", "Contendo",
            "AÇÃO", { "1", "2", "3" } },
        SearchCase { "maiusculas_accented_start", CaseMode::Maiusculas, "Nome", "Iniciado",
            "ação p", { "1" } },
        SearchCase {
            "maiusculas_plain_word", CaseMode::Maiusculas, "Nome", "Contendo", "mista", { "3" } },
        SearchCase { "minusculas_accented_typed_upper", CaseMode::Minusculas, "Nome", "Contendo",
            "AÇÃO", { "1", "2", "3" } },
        SearchCase { "minusculas_accented_typed_lower", CaseMode::Minusculas, "Nome", "Contendo",
            "ação", { "1", "2", "3" } },
        SearchCase {
            "identico_is_case_sensitive", CaseMode::Identico, "Nome", "Contendo", "ação", { "2" } },
        SearchCase { "identico_capital", CaseMode::Identico, "Nome", "Iniciado", "Ação", { "3" } },
        // Through Upper() a number is text: "10" sorts before "2".
        SearchCase { "numeric_column_compares_as_text", CaseMode::Maiusculas, "Código", "<", "2",
            { "1", "10" } },
        SearchCase {
            "quote_is_searched_for", CaseMode::Maiusculas, "Nome", "Iniciado", "d'Ávila", { "4" } },
        SearchCase { "empty_contendo_every_non_null", CaseMode::Maiusculas, "Nome", "Contendo", "",
            { "1", "2", "3", "4", "6", "7", "10" } },
        SearchCase { "typed_percent_is_a_wildcard", CaseMode::Maiusculas, "Nome", "Contendo", "%",
            { "1", "2", "3", "4", "6", "7", "10" } },
        SearchCase { "typed_underscore_is_a_wildcard", CaseMode::Maiusculas, "Nome", "Iniciado",
            "a_", { "1", "2", "3", "7" } },
        SearchCase {
            "finalizado", CaseMode::Maiusculas, "Cidade", "Finalizado", "al", { "4", "6", "7" } },
        // A date column is searched as Oracle searches it under the session's
        // date format: as its text through Upper, as a date compared with one.
        SearchCase {
            "date_contendo_year", CaseMode::Maiusculas, "Data", "Contendo", "2024", { "1", "2" } },
        SearchCase {
            "date_iniciado_day", CaseMode::Minusculas, "Data", "Iniciado", "31/12", { "4" } },
        SearchCase { "date_equal_day", CaseMode::Identico, "Data", "=", "15/03/2024", { "1" } },
        SearchCase {
            "date_before_day", CaseMode::Identico, "Data", "<", "15/03/2024", { "2", "4" } },
        SearchCase { "date_through_upper_compares_as_text", CaseMode::Maiusculas, "Data", "<",
            "15/03/2024", { "2" } },
        SearchCase { "value_trimmed_of_blanks_and_controls", CaseMode::Identico, "Cidade", "=",
            "\t Natal \r\n", { "4", "6", "7" } },
        SearchCase { "different", CaseMode::Identico, "Cidade", "<>", "Natal",
            { "1", "2", "3", "5", "10" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal2, SearchAfterSearchReplacesTheFilterAndKeepsTheOrder)
{
    dialog->prepare(kItens, 1, 2, 1, pgWordSearch);
    search("Cidade", "=", CaseMode::Identico, "Natal");
    // Reordering keeps the filter on Natal. The order is by character code, so "50% OFF" (6) comes
    // before "A_B" (7) and "D'Ávila Comércio" (4).
    dialog->DBGrid1TitleClick(1); // by "Nome"
    EXPECT_EQ(columnValues(dialog->query()), QStringList({ "6", "7", "4" }));
    search("Cidade", "Contendo", CaseMode::Maiusculas, "a");
    // Capitals sort before small letters, which puts row 2, "ação secundária", last.
    EXPECT_EQ(columnValues(dialog->query()), QStringList({ "6", "7", "1", "4", "10", "2" }));
    // A second filter line would mean that the new search was added to the old one instead of
    // replacing it.
    EXPECT_EQ(filterLines(dialog->query()), 1);
    EXPECT_EQ(dialog->query().sql().last(), "ORDER BY \"Nome\"");
}

TEST_F(PesquisaGlobal2, OkReturnsTheTypedValueOfTheResultColumn)
{
    struct Row
    {
        int resultField;
        int row;
        Value expected;
    };
    const Row rows[] = {
        { 1, 0, Value::fromInt32(1) },
        { 2, 1, Value(QStringLiteral("ação secundária")) },
        { 2, 4, Value::null() }, // a null name
        { 4, 0, Value::fromDate(QDate(2024, 3, 15)) },
    };
    for (const Row& r : rows) {
        // Prepared again on every pass because `finish` closes the query. No search is needed, as
        // `prepare` alone already lists the rows.
        dialog->prepare(kItens, r.resultField, 2, 1, pgWordSearch);
        dialog->setCurrentRow(r.row);
        const Value v = dialog->finish(platform::runtime::Form::mrOk);
        EXPECT_EQ(v, r.expected) << "ResultField " << r.resultField << " row " << r.row;
        EXPECT_FALSE(dialog->query().active());
    }
}

TEST_F(PesquisaGlobal2, ResultColumnMayDifferFromTheSearchedOne)
{
    // Returns column 3, the city, while the search runs on column 2, the name.
    dialog->prepare(kItens, 3, 2, 1, pgWordSearch);
    search("Nome", "Contendo", CaseMode::Maiusculas, "mista");
    EXPECT_EQ(dialog->finish(platform::runtime::Form::mrOk), Value(QStringLiteral("Recife")));
}

TEST_F(PesquisaGlobal2, EmptyListAndCancelGiveNull)
{
    dialog->prepare(kItens, 1, 2, 1, pgWordSearch);
    search("Nome", "=", CaseMode::Identico, "ninguém");
    EXPECT_EQ(dialog->rowCount(), 0);
    // OK with no row to return gives null, the same result as a cancel, so a caller cannot tell
    // the two apart.
    EXPECT_TRUE(dialog->finish(platform::runtime::Form::mrOk).isNull());

    // Here a row is current, so the null can come only from the cancel.
    dialog->prepare(kItens, 1, 2, 1, pgWordSearch);
    dialog->setCurrentRow(2);
    EXPECT_TRUE(dialog->finish(platform::runtime::Form::mrCancel).isNull());
}

TEST_F(PesquisaGlobal2, DefaultsOutOfRangeLeaveNoSelectionAndTheSearchFailsRouted)
{
    // Both lists count from 1, so 0 and 10 fall outside them and nothing is selected.
    dialog->prepare(kItens, 1, 0, 10, pgWordSearch);
    EXPECT_EQ(dialog->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(dialog->ComboBox2->currentIndex(), -1);

    // Only the field stays out of range now. The filter is therefore built with an empty column
    // name, which the database rejects.
    dialog->prepare(kItens, 1, 0, 1, pgWordSearch);
    EXPECT_EQ(dialog->ComboBox1->count(), 4);
    dialog->B_Pesquisa->click(); // guarded, like the user's click
    ASSERT_EQ(routed.size(), 1);
    EXPECT_FALSE(dialog->query().active());
    EXPECT_TRUE(dialog->query().sql().contains("WHERE Upper(\"\") LIKE :VALOR_PESQUISA"));

    // The next search replaces the failed line.
    search("Nome", "Contendo", CaseMode::Maiusculas, "outro");
    EXPECT_EQ(columnValues(dialog->query()), QStringList({ "10" }));
    EXPECT_EQ(filterLines(dialog->query()), 1);
}

TEST_F(PesquisaGlobal2, ARejectedStatementThrowsBeforeTheDialogShows)
{
    // The error leaves `Open` as an exception, unlike in `TF_PesquisaGlobal5Report`, whose `Open`
    // routes it and returns nothing.
    EXPECT_THROW(dialog->Open("SELECT * FROM TABELA_QUE_NAO_EXISTE", 1, 1, 1, pgWordSearch),
        platform::db::DatabaseError);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->query().active());
}

TEST_F(PesquisaGlobal2, SingleStyleListsEverythingWithoutSearch)
{
    dialog->prepare(kItens, 1, 2, 1, pgSingle);
    EXPECT_EQ(dialog->rowCount(), 8);
    // The dialog is never shown here, so `isVisible` would be false for every control;
    // `isVisibleTo` tells whether the control would appear with its dialog.
    EXPECT_FALSE(dialog->Panel1->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->B_Pesquisa->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->Pesquisar1->isEnabled());
}

// A modal use driven through the real keys: Enter in the panel searches once and moves to the
// grid, Enter in the grid confirms; the text and case mode are still there on the next use.
TEST_F(PesquisaGlobal2, ModalUseWithKeys)
{
    int searches = 0;
    QObject::connect(dialog->Localizar1, &QAction::triggered, [&] { ++searches; });
    // Must exist before `Open` is called, because `Open` does not return until the script has
    // closed the dialog.
    framework::search::ScopedSearchDialogScript script([&](platform::runtime::Form& form) {
        auto& d = static_cast<TF_PesquisaGlobal2&>(form);
        d.activateWindow();
        // Keyboard focus exists only in the active window, and the focus checks below depend on
        // it.
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        d.setCaseMode(CaseMode::Identico);
        QTest::keyClicks(d.Word_Search, QStringLiteral("Natal"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_EQ(d.rowCount(), 3);
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
        // The search leaves rows 4, 6 and 7 with the first one current, so one step down selects
        // code 6, the value `Open` returns.
        QTest::keyClick(d.DBGrid1, Qt::Key_Down);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    // Field 3 is the city and operator 4 is "=", so "Natal" must match the whole value.
    const Value v = dialog->Open(kItens, 1, 3, 4, pgWordSearch);
    // Guards against one Enter being handled twice, once by the panel and once by another control.
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(v, Value::fromInt32(6));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->query().active());
    EXPECT_EQ(dialog->Word_Search->text(), "Natal");
    EXPECT_EQ(dialog->caseMode(), CaseMode::Identico);
}

TEST_F(PesquisaGlobal2, EscapeCancels)
{
    framework::search::ScopedSearchDialogScript script([&](platform::runtime::Form& form) {
        auto& d = static_cast<TF_PesquisaGlobal2&>(form);
        QApplication::setActiveWindow(&d);
        // Makes a row current, so the null result shows that Escape discards the selection.
        d.setCurrentRow(3);
        d.DBGrid1->setFocus();
        QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(dialog->Open(kItens, 1, 2, 1, pgWordSearch).isNull());
}

} // namespace
