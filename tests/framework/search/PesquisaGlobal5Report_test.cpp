// TF_PesquisaGlobal5Report against the stand-in database: the active filter, multi-selection,
// the selection buttons, the show's first search and the handling of errors.
#include "SearchFixture.h"

#include "framework/search/SearchDialogScript.h"
#include "framework/search/TF_PesquisaGlobal5Report.h"
#include "framework/search/search_support_p.h" // the grid model, to read what the grid shows

#include "platform/runtime/ui/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using framework::search::ScopedSearchDialogScript;
using platform::runtime::Form;
using platform::runtime::ScriptedMessageBoxes;
using search_test::columnValues;

namespace {

using ::PrintTo;

// Follows the report dialog from its parameter record to the list of texts it returns. `show`
// fills the record, prepares the dialog and runs the first search, after which tests tick boxes,
// sort or search again. `finish` then gives no value for a cancel and a list, perhaps empty, for
// OK, and resets the record for the next use. A search that finds exactly one row sets the modal
// result to OK by itself, so tests that need a dialog still open use statements with several
// active rows. The tests of `Open` cover the same path inside the modal loop.
const QString kSimples = QStringLiteral(
    "SELECT CODIGO \"Código\", NOME \"Nome\", CIDADE \"Cidade\", ATIVO FROM KORVO.PESQUISA_ITEM");
// The leading SEL column holds the tick and moves the others one place right, so tests on this
// statement set `code` to 1. `ResultField` does not count it: 1 still means the code and 2 the
// name.
const QString kMultipla = QStringLiteral("SELECT 0 SEL, CODIGO \"Código\", NOME \"Nome\", CIDADE "
                                         "\"Cidade\", ATIVO FROM KORVO.PESQUISA_ITEM");
const QString kInforme = QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");

class PesquisaGlobal5Report : public search_test::SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        dialog = std::make_unique<TF_PesquisaGlobal5Report>(*session);
    }
    void TearDown() override
    {
        // Destroyed before the base teardown because it was built over the fixture's session.
        dialog.reset();
        SearchFixture::TearDown();
    }
    // Open's steps up to the show, with the show's queued first search run.
    void show(const QString& sql, bool multi = false)
    {
        // Set on every call, since `finish` clears the record. Other parameters keep what the test
        // assigned before calling `show`.
        dialog->parametrosPesquisa.Sql = sql;
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = multi;
        dialog->prepare();
        dialog->showSearch();
        // `showSearch` only queues the first search; without this the test would look at the
        // dialog before it ran.
        QCoreApplication::processEvents();
    }
    QStringList codes() { return columnValues(dialog->query(), code); }

    std::unique_ptr<TF_PesquisaGlobal5Report> dialog;
    int code = 0; // column of CODIGO
};

TEST_F(PesquisaGlobal5Report, ParametersResetAtCreation)
{
    // The same values must come back after each use, which later tests check through `finish` and
    // `Open`.
    const TParametrosPesquisa& p = dialog->parametrosPesquisa;
    EXPECT_TRUE(p.Sql.isEmpty());
    EXPECT_EQ(p.ResultField, 1);
    EXPECT_EQ(p.DefaultField, 2);
    EXPECT_EQ(p.DefaultOperator, 3);
    EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
    EXPECT_EQ(p.Style, pgWordSearch);
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
}

TEST_F(PesquisaGlobal5Report, FirstShowListsTheActiveRowsOnly)
{
    show(kSimples);
    EXPECT_TRUE(dialog->activeFilterShown());
    // Rows 3 and 5 are inactive. The six left are too many for the single-hit rule, so the modal
    // result stays at none.
    EXPECT_EQ(codes(), QStringList({ "1", "2", "4", "6", "7", "10" }));
    EXPECT_EQ(dialog->query().sql().last(), " AND ATIVO = 1 ");
    EXPECT_EQ(dialog->modalResult(), Form::mrNone);
    EXPECT_TRUE(routed.isEmpty());
    // Neither the selection column nor the active column is offered for the search.
    QStringList entries;
    for (int i = 0; i < dialog->ComboBox1->count(); ++i)
        entries << dialog->ComboBox1->itemText(i);
    EXPECT_EQ(entries, QStringList({ "Código", "Nome", "Cidade" }));
    EXPECT_EQ(dialog->ComboBox1->currentText(), "Nome");
    EXPECT_TRUE(dialog->isColumnHidden(3));
}

TEST_F(PesquisaGlobal5Report, BoxesChooseTheRowsAndNeitherAsksForOne)
{
    show(kSimples);
    // Must be alive before the box is cleared, as it records the message the dialog would
    // otherwise show.
    ScriptedMessageBoxes boxes;
    dialog->chkAtivos->setChecked(false); // neither ticked
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown().first().text, kInforme);
    EXPECT_EQ(boxes.shown().first().type, platform::runtime::MsgDlgType::Information);
    // With neither box ticked no search runs, so the earlier rows stay in the grid.
    EXPECT_EQ(codes(), QStringList({ "1", "2", "4", "6", "7", "10" })); // unchanged

    dialog->chkInativos->setChecked(true); // Inativos only: 3 (5 has no name)
    EXPECT_EQ(codes(), QStringList({ "3" }));
    EXPECT_EQ(dialog->modalResult(), Form::mrOk); // the single hit
    EXPECT_EQ(dialog->rowTextColor(0), QColor(Qt::red));

    // Clears the OK left by the single hit, which would otherwise remain set for the next step.
    dialog->setModalResult(Form::mrNone);
    dialog->chkAtivos->setChecked(true); // both
    // Seven of the eight rows: the filter on the name still drops row 5, whose name is null.
    EXPECT_EQ(codes().size(), 7);
    // With both boxes ticked there is nothing to restrict, and the line that held the condition is
    // left empty.
    EXPECT_EQ(dialog->query().sql().last(), "");
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(PesquisaGlobal5Report, ShowAfterAUseEndingOnInativosAsksNothing)
{
    show(kSimples);
    // Ticked before the other is cleared, so the dialog never passes through the state with
    // neither box ticked, which shows a message.
    dialog->chkInativos->setChecked(true);
    dialog->chkAtivos->setChecked(false);
    ScriptedMessageBoxes boxes;
    dialog->finish(Form::mrCancel);
    show(kSimples);
    // Going from Inativos back to Ativos could also pass through that state, and the zero shows
    // that it does not raise the message.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(dialog->chkAtivos->isChecked());
    EXPECT_FALSE(dialog->chkInativos->isChecked());
    EXPECT_EQ(codes().size(), 6);
}

struct AtivoCase
{
    const char* name;
    QString sql;
    QString nomeCampoAtivo;
    bool shown;
};

class PesquisaGlobal5ReportAtivo : public PesquisaGlobal5Report,
                                   public ::testing::WithParamInterface<AtivoCase>
{
};

TEST_P(PesquisaGlobal5ReportAtivo, FilterOnlyForARealColumn)
{
    const AtivoCase& c = GetParam();
    // Assigned before `show`, because `prepare` decides on the filter. Left empty, the dialog
    // looks for the column itself.
    dialog->parametrosPesquisa.nomeCampoAtivo = c.nomeCampoAtivo;
    show(c.sql);
    EXPECT_EQ(dialog->activeFilterShown(), c.shown);
    EXPECT_EQ(dialog->pnlAtivo->isVisibleTo(dialog.get()), c.shown);
    // Every search runs: the filter never names a column the result lacks.
    EXPECT_TRUE(routed.isEmpty()) << routed.join(" / ").toStdString();
    // A filter on an absent column would fail the search and leave no rows to count.
    EXPECT_GE(dialog->rowCount(), 2);
}

// The column has to be in the result: INATIVO_MOTIVO merely contains the word, and an ATIVO used
// only in the WHERE is not returned. An alias such as FLAG is accepted when the caller names it.
INSTANTIATE_TEST_SUITE_P(Table, PesquisaGlobal5ReportAtivo,
    ::testing::Values(AtivoCase { "ativo_column", kSimples, {}, true },
        AtivoCase { "inativo_word_only",
            "SELECT CODIGO, NOME, CIDADE INATIVO_MOTIVO FROM KORVO.PESQUISA_ITEM", {}, false },
        AtivoCase { "ativo_in_where_only",
            "SELECT CODIGO, NOME FROM KORVO.PESQUISA_ITEM WHERE ATIVO = 1", {}, false },
        AtivoCase { "named_by_the_caller",
            "SELECT CODIGO, NOME, ATIVO FLAG FROM KORVO.PESQUISA_ITEM", "FLAG", true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal5Report, SingleSelectionReturnsTheCurrentRow)
{
    dialog->parametrosPesquisa.ResultField = 3;
    show(kSimples);
    // Rows count from 0 and the listed codes start 1, 2, 4, so this is code 4; result field 3 is
    // its city.
    dialog->setCurrentRow(2);
    const auto result = dialog->finish(Form::mrOk);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList({ "Natal" }));
    EXPECT_EQ(dialog->parametrosPesquisa.ResultField, 1); // reset
}

TEST_F(PesquisaGlobal5Report, OkOnAnEmptyResultGivesAnEmptyList)
{
    show(kSimples);
    dialog->setSearchText("ninguém");
    dialog->B_LocalizaClick();
    EXPECT_EQ(dialog->rowCount(), 0);
    const auto result = dialog->finish(Form::mrOk);
    // A value holding an empty list means OK with nothing to return; a cancel gives no value at
    // all.
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isEmpty());
}

TEST_F(PesquisaGlobal5Report, CancelGivesNothingAndResets)
{
    dialog->parametrosPesquisa.DefaultField = 1;
    show(kSimples);
    EXPECT_FALSE(dialog->finish(Form::mrCancel).has_value());
    EXPECT_TRUE(dialog->parametrosPesquisa.Sql.isEmpty());
    EXPECT_EQ(dialog->parametrosPesquisa.DefaultField, 2);
    EXPECT_FALSE(dialog->query().active());
}

TEST_F(PesquisaGlobal5Report, MultiSelectionSingleRowIsReturnedUnticked)
{
    code = 1;
    dialog->parametrosPesquisa.Sql = kMultipla + " WHERE CODIGO = 6";
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialog->prepare();
    // The handler is called without showing the dialog, so this is the only search that runs, and
    // its one row ends the dialog.
    dialog->B_LocalizaClick();
    EXPECT_EQ(dialog->modalResult(), Form::mrOk);
    EXPECT_FALSE(dialog->isTicked(0));
    // A single hit counts as chosen even though its box is not ticked.
    EXPECT_EQ(*dialog->finish(Form::mrOk), QStringList({ "6" }));
}

TEST_F(PesquisaGlobal5Report, MultiSelectionSeveralRowsNoneTicked)
{
    code = 1;
    show(kMultipla, true);
    EXPECT_TRUE(dialog->pnlMultiplasSelecao->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->model().checkColumn(), 0);
    const auto result = dialog->finish(Form::mrOk);
    ASSERT_TRUE(result.has_value());
    // With several rows only ticks count; the current row is not used in their place.
    EXPECT_TRUE(result->isEmpty());
}

TEST_F(PesquisaGlobal5Report, DoubleClickAddsTheRowToTheTickedOnesInQueryOrder)
{
    code = 1;
    show(kMultipla, true);
    // The check box as a user clicks it.
    const QModelIndex box = dialog->cxGrid1->model()->index(4, 0);
    dialog->cxGrid1->model()->setData(box, Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(dialog->isTicked(4));
    dialog->setCurrentRow(1);
    // Ticks the current row, code 2, and accepts. It comes first in the result although 7 was
    // ticked earlier, because the result follows the query and not the order of ticking.
    dialog->cxGrid1DBTableView1DblClick();
    EXPECT_EQ(dialog->modalResult(), Form::mrOk);
    EXPECT_EQ(*dialog->finish(Form::mrOk), QStringList({ "2", "7" }));
    // Nothing was written to the database.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM KORVO.PESQUISA_ITEM"), "8");
}

TEST_F(PesquisaGlobal5Report, SelectionButtonsWalkTheLocallySortedGrid)
{
    code = 1;
    show(kMultipla, true);
    dialog->sortGrid(2, Qt::DescendingOrder); // by name, descending
    // Makes sure the sort really moved rows; otherwise the checks below would prove nothing about
    // a sorted grid.
    ASSERT_NE(dialog->gridOrder(), QList<int>({ 0, 1, 2, 3, 4, 5 }));
    dialog->setCurrentRow(3);

    dialog->b_SelecionarTodos->click();
    for (int row = 0; row < 6; ++row)
        EXPECT_TRUE(dialog->isTicked(row)) << row;
    // The buttons visit every row and have to leave the current one where it was.
    EXPECT_EQ(dialog->currentRow(), 3);

    dialog->b_InverterSelecao->click();
    for (int row = 0; row < 6; ++row)
        EXPECT_FALSE(dialog->isTicked(row)) << row;
    dialog->setTicked(5, true);
    dialog->b_InverterSelecao->click();
    EXPECT_FALSE(dialog->isTicked(5));
    EXPECT_TRUE(dialog->isTicked(0));
    dialog->b_DesmarcarTodos->click();
    // Row numbers refer to the query, not to the sorted grid: 2 is code 4 and 0 is code 1. Ticking
    // them in reverse shows that the result keeps the query's order.
    dialog->setTicked(2, true);
    dialog->setTicked(0, true);
    EXPECT_EQ(dialog->currentRow(), 3);
    EXPECT_EQ(*dialog->finish(Form::mrOk), QStringList({ "1", "4" }));
}

TEST_F(PesquisaGlobal5Report, RowsAreRedWhenInactive)
{
    show(kSimples);
    dialog->chkInativos->setChecked(true); // both boxes: every row
    const QStringList all = codes();
    for (int row = 0; row < all.size(); ++row) {
        const bool inactive = all[row] == "3" || all[row] == "5";
        EXPECT_EQ(dialog->rowTextColor(row), inactive ? QColor(Qt::red) : QColor(Qt::black))
            << all[row].toStdString();
        // The grid takes its text colour from this role, so the model must agree with
        // `rowTextColor`.
        EXPECT_EQ(dialog->model().data(dialog->model().index(row, 1), Qt::ForegroundRole),
            QVariant(dialog->rowTextColor(row)));
    }
}

// The first search at show finds one row: the dialog ends inside its own loop with it.
TEST_F(PesquisaGlobal5Report, FirstSearchWithOneHitEndsTheModalDialog)
{
    bool scriptRan = false;
    ScopedSearchDialogScript script([&](Form&) { scriptRan = true; });
    // Row 3 is inactive and the default filter removes it, leaving 6 as the single hit.
    dialog->parametrosPesquisa.Sql = kSimples + " WHERE CODIGO IN (3, 6)";
    const auto result = dialog->Open();
    // The queued first search closes the dialog before the script gets its turn.
    EXPECT_FALSE(scriptRan);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList({ "6" }));
    EXPECT_TRUE(dialog->parametrosPesquisa.Sql.isEmpty());
}

TEST_F(PesquisaGlobal5Report, ModalMultiSelectionWithTheMouse)
{
    ScopedSearchDialogScript script([&](Form& form) {
        auto& d = static_cast<TF_PesquisaGlobal5Report&>(form);
        EXPECT_EQ(d.rowCount(), 6);
        d.b_SelecionarTodos->click();
        // Unticks code 1, so the names of the five other active rows come back in query order.
        d.setTicked(0, false);
        d.B_OK->click();
    });
    dialog->parametrosPesquisa.Sql = kMultipla;
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialog->parametrosPesquisa.ResultField = 2;
    const auto result = dialog->Open();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(
        *result, QStringList({ "ação secundária", "D'Ávila Comércio", "50% OFF", "A_B", "OUTRO" }));
}

TEST_F(PesquisaGlobal5Report, ErrorsInOpenAreReportedAndGiveNothing)
{
    dialog->parametrosPesquisa.Sql = "SELECT * FROM KORVO.TABELA_QUE_NAO_EXISTE";
    dialog->parametrosPesquisa.ResultField = 4;
    // `Open` catches the database error itself: it is routed once, the caller gets no value, and
    // the parameters are reset as after a normal use.
    EXPECT_FALSE(dialog->Open().has_value());
    EXPECT_EQ(routed.size(), 1);
    EXPECT_EQ(dialog->parametrosPesquisa.ResultField, 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PesquisaGlobal5Report, MoreThanNineColumnsAreAllShown)
{
    show("SELECT CODIGO C1, NOME C2, CIDADE C3, VALOR C4, DATA C5, CODIGO C6, NOME C7, CIDADE C8, "
         "VALOR C9, DATA C10, CODIGO C11, ATIVO FROM KORVO.PESQUISA_ITEM");
    EXPECT_EQ(dialog->model().columnCount(), 12);
    // Columns 0 to 10 stay visible and are offered for the search; only ATIVO, at index 11, is
    // hidden and left out of the list.
    for (int c = 0; c < 11; ++c)
        EXPECT_FALSE(dialog->isColumnHidden(c)) << c;
    EXPECT_TRUE(dialog->isColumnHidden(11));
    EXPECT_EQ(dialog->ComboBox1->count(), 11);
}

} // namespace
