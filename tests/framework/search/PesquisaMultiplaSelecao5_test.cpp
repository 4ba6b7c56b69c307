// TF_PesquisaMultiplaSelecao5 against the stand-in database: picking rows, the order of the
// result, select-all, the single hit, ROWID and nulls.
#include "SearchFixture.h"

#include "framework/search/SearchDialogScript.h"
#include "framework/search/TF_PesquisaMultiplaSelecao5.h"

#include "platform/runtime/silent_abort.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using framework::search::ScopedSearchDialogScript;
using platform::runtime::Form;
using search_test::kItens;

namespace {

using ::PrintTo;

// Exercises a dialog that returns a list of values, one for each selected row. After prepare, rows
// are selected by clickRow, by real mouse clicks or by select-all, and finish reads the result
// field of each in row order. Cancel gives no value at all, while OK with nothing selected gives
// an empty list. A reopen, a search or a new ordering empties the selection, so rows must be
// picked after those steps. The ordering by CODIGO fixes the row numbers used here: rows 0 to 6
// hold codes 1 to 7 and row 7 holds code 10.
const QString kIndicadores = QStringLiteral(
    "SELECT CODIGO \"Código\", NOME \"Nome\", CIDADE \"Cidade\" FROM KORVO.PESQUISA_ITEM "
    "ORDER BY CODIGO");

class PesquisaMultiplaSelecao5 : public search_test::SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        dialog = std::make_unique<TF_PesquisaMultiplaSelecao5>(*session);
    }
    void TearDown() override
    {
        // The dialog is released before the base fixture that provided its session is torn down.
        dialog.reset();
        SearchFixture::TearDown();
    }
    std::unique_ptr<TF_PesquisaMultiplaSelecao5> dialog;
};

using Click = std::pair<int, Qt::KeyboardModifiers>;

// A sequence of clicks and the list it must produce. resultField counts columns from 1, while the
// clicks count rows from 0, so a click on row 2 with field 1 gives "3".
struct PickCase
{
    const char* name;
    int resultField;
    std::vector<Click> clicks;
    QStringList expected;
};

class PesquisaMultiplaSelecao5Pick : public PesquisaMultiplaSelecao5,
                                     public ::testing::WithParamInterface<PickCase>
{
};

TEST_P(PesquisaMultiplaSelecao5Pick, ReturnsThePickedRowsInRowOrder)
{
    const PickCase& c = GetParam();
    dialog->prepare(kIndicadores, c.resultField, 2, 3, pgWordSearchMultiplaSelecao, {});
    for (const Click& click : c.clicks)
        dialog->clickRow(click.first, click.second);
    const auto result = dialog->finish(Form::mrOk);
    // An empty optional would mean a cancelled dialog, so this must hold before the list is read.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.expected);
}

// In the table, ctrl adds a row or takes it out again, shift extends from the row clicked before,
// and none starts a new selection.
const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
const auto none = Qt::KeyboardModifiers(Qt::NoModifier);

// Clicks on rows 6, 3 and 0 come back as "1", "4", "7", so the order of clicking does not matter.
// Row 4 has a null name, which gives an empty entry and keeps the list as long as the selection.
INSTANTIATE_TEST_SUITE_P(Table, PesquisaMultiplaSelecao5Pick,
    ::testing::Values(PickCase { "nothing_selected_empty_list", 1, {}, {} },
        PickCase { "one_click", 1, { { 2, none } }, { "3" } },
        PickCase { "plain_click_replaces", 1, { { 2, none }, { 5, none } }, { "6" } },
        PickCase { "bottom_up_comes_back_in_row_order", 1,
            { { 6, none }, { 3, ctrl }, { 0, ctrl } }, { "1", "4", "7" } },
        PickCase { "shift_extends", 1, { { 1, none }, { 3, shift } }, { "2", "3", "4" } },
        PickCase {
            "ctrl_click_toggles_off", 1, { { 1, none }, { 2, ctrl }, { 1, ctrl } }, { "3" } },
        // One row selected, the current row elsewhere: the selected row is the answer.
        PickCase { "one_selected_current_elsewhere", 1, { { 1, none }, { 4, ctrl }, { 4, ctrl } },
            { "2" } },
        PickCase { "null_gives_empty_entry", 2, { { 3, none }, { 4, ctrl } },
            { "D'Ávila Comércio", "" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaMultiplaSelecao5, CancelGivesNothingAndOkWithoutSelectionAnEmptyList)
{
    dialog->prepare(kIndicadores, 1, 2, 3, pgWordSearchMultiplaSelecao, {});
    dialog->clickRow(2);
    EXPECT_FALSE(dialog->finish(Form::mrCancel).has_value());

    dialog->prepare(kIndicadores, 1, 2, 3, pgWordSearchMultiplaSelecao, {});
    EXPECT_TRUE(dialog->selectedRows().isEmpty()); // emptied by the reopen
    const auto ok = dialog->finish(Form::mrOk);
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(ok->isEmpty());
}

TEST_F(PesquisaMultiplaSelecao5, SelectAllReturnsEveryRowAndEndsOnTheLast)
{
    dialog->prepare(kIndicadores, 1, 2, 3, pgWordSearchMultiplaSelecao, {});
    // Select-all has to work over an existing selection and move the current row from 2 to the
    // last one, 7.
    dialog->clickRow(2);
    dialog->B_SelecionarTudo->click();
    EXPECT_EQ(dialog->currentRow(), 7);
    EXPECT_EQ(
        *dialog->finish(Form::mrOk), QStringList({ "1", "2", "3", "4", "5", "6", "7", "10" }));
}

TEST_F(PesquisaMultiplaSelecao5, SearchAndOrderingEmptyTheSelection)
{
    dialog->prepare(kIndicadores, 1, 2, 3, pgWordSearchMultiplaSelecao, {});
    dialog->B_SelecionarTudoClick();
    dialog->ComboBox1->setCurrentText("Cidade");
    dialog->setSearchText("natal");
    // Three rows match, so the search ends in SilentAbort. The selection made on the old rows is
    // gone all the same.
    EXPECT_THROW(dialog->B_LocalizaClick(), platform::runtime::SilentAbort);
    EXPECT_TRUE(dialog->selectedRows().isEmpty());
    // Selects a row again so that the title click has something to empty.
    dialog->clickRow(0);
    dialog->DBGrid1TitleClick(1);
    EXPECT_TRUE(dialog->selectedRows().isEmpty());
}

TEST_F(PesquisaMultiplaSelecao5, SingleHitSelectsTheRowAndEnds)
{
    ScopedSearchDialogScript script([&](Form& form) {
        auto& d = static_cast<TF_PesquisaMultiplaSelecao5&>(form);
        QApplication::setActiveWindow(&d);
        // "outro" matches one name. The dialog selects that row itself and ends, so the list holds
        // "10" though no row was clicked.
        QTest::keyClicks(d.Word_Search, "outro");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
    });
    const auto result = dialog->Open(kIndicadores, 1, 2, 3, pgWordSearchMultiplaSelecao, {});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList({ "10" }));
}

TEST_F(PesquisaMultiplaSelecao5, CtrlClicksWithTheMouseThenOk)
{
    ScopedSearchDialogScript script([&](Form& form) {
        auto& d = static_cast<TF_PesquisaMultiplaSelecao5&>(form);
        QApplication::setActiveWindow(&d);
        // visualRect gives viewport coordinates, which is why the clicks below go to the viewport
        // and not to the table.
        auto cell = [&](int row) {
            return d.DBGrid1->visualRect(d.DBGrid1->model()->index(row, 1)).center();
        };
        // Rows 5, 1 and 3 are clicked in that order, and the names come back for rows 1, 3 and 5.
        QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell(5));
        QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier, cell(1));
        QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier, cell(3));
        d.B_OK->click();
    });
    const auto result = dialog->Open(kIndicadores, 2, 2, 3, pgWordSearchMultiplaSelecao, {});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList({ "ação secundária", "D'Ávila Comércio", "50% OFF" }));
}

TEST_F(PesquisaMultiplaSelecao5, RowidStaysVisibleButIsNotSearchable)
{
    dialog->prepare("SELECT ROWID, CODIGO \"Código\", NOME \"Nome\" FROM KORVO.PESQUISA_ITEM", 2, 3,
        3, pgWordSearchMultiplaSelecao, {});
    // Unlike in TF_PesquisaGlobal5, the ROWID column is shown here. It still counts in the field
    // numbers: default 3 is "Nome" and result field 2 is "Código".
    EXPECT_FALSE(dialog->isColumnHidden(0));
    EXPECT_EQ(dialog->ComboBox1->count(), 2);
    EXPECT_EQ(dialog->ComboBox1->currentText(), "Nome");
    dialog->clickRow(1);
    EXPECT_EQ(*dialog->finish(Form::mrOk), QStringList({ "2" }));
}

// Looks at the dialog before any prepare. Extended selection is the Qt mode in which ctrl and
// shift clicks build a selection of several rows.
TEST_F(PesquisaMultiplaSelecao5, FreshInstanceStartsFromDefaults)
{
    EXPECT_TRUE(dialog->Word_Search->text().isEmpty());
    EXPECT_EQ(dialog->caseMode(), framework::search::CaseMode::Maiusculas);
    EXPECT_EQ(dialog->DBGrid1->selectionMode(), QAbstractItemView::ExtendedSelection);
}

} // namespace
