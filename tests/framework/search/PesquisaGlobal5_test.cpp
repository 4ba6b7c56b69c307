// TF_PesquisaGlobal5 against the stand-in database: the single-hit rule, ROWID, the initial
// ordering, the Localizar button and the show's focus.
#include "SearchFixture.h"

#include "framework/search/SearchDialogScript.h"
#include "framework/search/TF_PesquisaGlobal5.h"

#include "platform/runtime/silent_abort.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using framework::search::CaseMode;
using framework::search::ScopedSearchDialogScript;
using platform::runtime::Form;
using platform::runtime::Value;
using search_test::columnValues;
using search_test::kItens;

namespace {

using ::PrintTo;

// Drives the search dialog both by calling its handlers directly and by scripting keys inside a
// modal Open. The fixture builds a fresh dialog on the session for each test. A test then calls
// prepare with a statement, a result field, a default field, an operator number, a style and an
// ordering, and moves on to a search, a title click or finish. Open covers the same ground in one
// call while the script acts on the form. Field numbers passed to prepare and Open start at 1 and
// count ROWID, while row and column indexes start at 0.
const QString kComRowid = QStringLiteral(
    "SELECT ROWID, CODIGO \"Código\", NOME \"Nome\", CIDADE \"Cidade\" FROM KORVO.PESQUISA_ITEM");
const QString kRowidNoMeio = QStringLiteral(
    "SELECT CODIGO \"Código\", ROWID, NOME \"Nome\", CIDADE \"Cidade\" FROM KORVO.PESQUISA_ITEM");

class PesquisaGlobal5 : public search_test::SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        dialog = std::make_unique<TF_PesquisaGlobal5>(*session);
    }
    void TearDown() override
    {
        // The dialog goes first because it was built on the session that the base fixture
        // supplies.
        dialog.reset();
        SearchFixture::TearDown();
    }
    // Fills in the search without running it. Call it after prepare, which makes its own choice of
    // field and operator and would overwrite these two.
    void type(const QString& field, const QString& op, const QString& text)
    {
        dialog->ComboBox1->setCurrentText(field);
        dialog->ComboBox2->setCurrentText(op);
        dialog->setSearchText(text);
    }
    std::unique_ptr<TF_PesquisaGlobal5> dialog;
};

// The fourth argument picks the operator by number: 1 gives Iniciado and 3 gives Contendo.
TEST_F(PesquisaGlobal5, OperatorsInTheirOwnOrder)
{
    dialog->prepare(kItens, 1, 2, 1, pgWordSearch, {});
    EXPECT_EQ(dialog->ComboBox2->currentText(), "Iniciado");
    dialog->prepare(kItens, 1, 2, 3, pgWordSearch, {});
    EXPECT_EQ(dialog->ComboBox2->currentText(), "Contendo");
}

TEST_F(PesquisaGlobal5, OneHitAcceptsAtOnce)
{
    dialog->prepare(kItens, 1, 2, 3, pgWordSearch, {});
    type("Nome", "Contendo", "mista");
    dialog->B_LocalizaClick();
    EXPECT_EQ(dialog->modalResult(), Form::mrOk);
    // finish turns the modal result into the value of result field 1 in the row found, here code
    // 3.
    EXPECT_EQ(dialog->finish(dialog->modalResult()), Value::fromInt32(3));
}

TEST_F(PesquisaGlobal5, TwoHitsStayOnTheFirstRowAndAbortSilently)
{
    dialog->prepare(kItens, 1, 2, 3, pgWordSearch, {});
    type("Cidade", "=", "NATAL");
    dialog->setCurrentRow(0);
    // NATAL matches three rows, so the click leaves by SilentAbort and never sets a modal result.
    // The rows are already loaded at that point, as the checks below rely on.
    EXPECT_THROW(dialog->B_LocalizaClick(), platform::runtime::SilentAbort);
    EXPECT_EQ(dialog->rowCount(), 3);
    EXPECT_EQ(dialog->currentRow(), 0);
    EXPECT_EQ(dialog->modalResult(), Form::mrNone);
}

TEST_F(PesquisaGlobal5, NoHitLeavesAnEmptyGrid)
{
    dialog->prepare(kItens, 1, 2, 3, pgWordSearch, {});
    type("Nome", "=", "NINGUÉM");
    dialog->B_LocalizaClick();
    EXPECT_EQ(dialog->rowCount(), 0);
    EXPECT_EQ(dialog->modalResult(), Form::mrNone);
}

// The keys of a modal use: two hits keep the focus in the text, no hit moves it to the grid, one
// hit ends the dialog with that row.
TEST_F(PesquisaGlobal5, EnterInTheTextFollowsTheSingleHitRule)
{
    ScopedSearchDialogScript script([&](Form& form) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(form);
        // Focus checks need an active window; without this focusWidget would not report the
        // dialog's controls.
        QApplication::setActiveWindow(&d);
        ASSERT_EQ(QApplication::focusWidget(), d.Word_Search);
        d.ComboBox1->setCurrentText("Cidade");
        QTest::keyClicks(d.Word_Search, "natal");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_EQ(d.rowCount(), 3);
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        EXPECT_TRUE(d.isVisible());

        d.Word_Search->setText("xyz");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_EQ(d.rowCount(), 0);
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);

        // The empty result moved the focus to the grid, so it goes back to the text before the
        // next Enter. "recife" has one hit, which ends the dialog and lets Open return field 2 of
        // that row.
        d.Word_Search->setFocus();
        d.Word_Search->setText("recife");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open(kItens, 2, 3, 3, pgWordSearch, {}), Value(QStringLiteral("Ação Mista")));
}

TEST_F(PesquisaGlobal5, EnterInTheFieldListMeansOk)
{
    ScopedSearchDialogScript script([&](Form& form) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(form);
        QApplication::setActiveWindow(&d);
        // Row index 1 is the second row, code 2. Enter in the field list accepts it with no
        // search, so Open returns 2.
        d.setCurrentRow(1);
        d.ComboBox1->setFocus();
        QTest::keyClick(d.ComboBox1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open(kItens, 1, 2, 3, pgWordSearch, {}), Value::fromInt32(2));
}

// One ROWID layout with one default field. defaultField counts from 1 with ROWID included,
// hiddenColumn from 0: in kRowidNoMeio, ROWID is field 2 and column 1, and default 4 is "Cidade".
struct RowidCase
{
    const char* name;
    QString sql;
    int defaultField;
    int hiddenColumn;
    QString selected; // "" = no selection
};

class PesquisaGlobal5Rowid : public PesquisaGlobal5, public ::testing::WithParamInterface<RowidCase>
{
};

TEST_P(PesquisaGlobal5Rowid, HiddenNotSearchableButCounted)
{
    const RowidCase& c = GetParam();
    dialog->prepare(c.sql, 3, c.defaultField, 3, pgWordSearch, {});
    ASSERT_EQ(dialog->columnNames().size(), 4);
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(dialog->isColumnHidden(col), col == c.hiddenColumn) << col;
    QStringList entries;
    for (int i = 0; i < dialog->ComboBox1->count(); ++i)
        entries << dialog->ComboBox1->itemText(i);
    EXPECT_EQ(entries, QStringList({ "Código", "Nome", "Cidade" }));
    EXPECT_EQ(dialog->ComboBox1->currentText(), c.selected);
    // The list leaves ROWID out, so its indexes differ from the column indexes: default 3 in
    // kComRowid is column 2 but entry 1. A default that falls on ROWID selects nothing, index -1.
    EXPECT_EQ(
        dialog->ComboBox1->currentIndex(), c.selected.isEmpty() ? -1 : entries.indexOf(c.selected));

    // Still hidden after a search and a title click (every open).
    type("Cidade", "=", "NATAL");
    EXPECT_THROW(dialog->B_LocalizaClick(), platform::runtime::SilentAbort);
    // Column 2 is "Nome" in both layouts. This ordering also puts "50% OFF" first among the three
    // NATAL rows, which the last check depends on.
    dialog->DBGrid1TitleClick(2);
    EXPECT_TRUE(dialog->isColumnHidden(c.hiddenColumn));
    // ResultField 3 counts ROWID: it is "Nome" in both layouts.
    dialog->setCurrentRow(0);
    EXPECT_EQ(dialog->finish(Form::mrOk), Value(QStringLiteral("50% OFF")));
}

INSTANTIATE_TEST_SUITE_P(Table, PesquisaGlobal5Rowid,
    ::testing::Values(RowidCase { "first_default_on_rowid", kComRowid, 1, 0, "" },
        RowidCase { "first_default_after_rowid", kComRowid, 3, 0, "Nome" },
        RowidCase { "middle_default_before_rowid", kRowidNoMeio, 1, 1, "Código" },
        RowidCase { "middle_default_on_rowid", kRowidNoMeio, 2, 1, "" },
        RowidCase { "middle_default_after_rowid", kRowidNoMeio, 4, 1, "Cidade" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal5, InitialOrderingAndTitleClickReplacingIt)
{
    dialog->prepare(kItens, 1, 2, 3, pgWordSearch, {});
    // With no ordering given, the statement ends in a placeholder comment. A given name is trimmed
    // and quoted instead, so "  Cidade " becomes ORDER BY "Cidade".
    EXPECT_EQ(dialog->query().sql().last(), "/* Clausula ORDER BY */");

    dialog->prepare(kItens, 1, 2, 3, pgWordSearch, "  Cidade ");
    EXPECT_EQ(dialog->query().sql().last(), "ORDER BY \"Cidade\"");
    EXPECT_EQ(columnValues(dialog->query(), 2).first(), "Belém");

    dialog->DBGrid1TitleClick(1);
    // The quote in the filter keeps the placeholder comment from counting. One match shows that
    // the title click replaced the earlier ordering and did not add a second.
    EXPECT_EQ(dialog->query().sql().filter("ORDER BY \"").size(), 1);
    EXPECT_EQ(dialog->query().sql().last(), "ORDER BY \"Nome\"");
}

TEST_F(PesquisaGlobal5, LocalizarFollowsTheTextButKeysSearchAnyway)
{
    EXPECT_FALSE(dialog->B_Localiza->isEnabled());
    dialog->prepare(kItens, 1, 2, 3, pgWordSearch, {});
    dialog->setSearchText("x");
    EXPECT_TRUE(dialog->B_Localiza->isEnabled());
    dialog->setSearchText({});
    EXPECT_FALSE(dialog->B_Localiza->isEnabled());
    // F3's entry runs the search with the empty text: Contendo "" lists every named row.
    dialog->Pesquisar1->trigger();
    // The table holds eight rows, but a null name does not satisfy LIKE, so seven remain.
    EXPECT_EQ(dialog->rowCount(), 7);
    EXPECT_TRUE(dialog->query().sql().contains("WHERE Upper(\"Nome\") LIKE :VALOR_PESQUISA"));
}

TEST_F(PesquisaGlobal5, SingleStyleStartsOnTheGrid)
{
    ScopedSearchDialogScript script([&](Form& form) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(form);
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(d.Tag, 0);
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        d.B_CancelaClick();
    });
    EXPECT_TRUE(dialog->Open(kItens, 1, 2, 3, pgSingle, {}).isNull());
}

// Text set before Open survives it and comes up selected, so typing replaces it. The script
// neither accepts nor cancels, and Open still returns null.
TEST_F(PesquisaGlobal5, ShowSelectsThePreviousText)
{
    dialog->setSearchText("antigo");
    ScopedSearchDialogScript script([&](Form& form) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(form);
        EXPECT_EQ(d.Word_Search->selectedText(), "antigo");
    });
    EXPECT_TRUE(dialog->Open(kItens, 1, 2, 3, pgWordSearch, {}).isNull());
}

} // namespace
