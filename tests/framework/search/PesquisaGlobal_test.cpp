// TF_PesquisaGlobal and OrdenaGridSQL against the stand-in database.
#include "SearchFixture.h"

#include "framework/search/SearchDialogScript.h"
#include "framework/search/TF_PesquisaGlobal.h"

#include "platform/db/database_error.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/silent_abort.h"
#include "platform/runtime/ui/message_box.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using framework::search::ScopedSearchDialogScript;
using platform::runtime::Form;
using platform::runtime::Value;
using search_test::columnValues;

namespace {

using ::PrintTo;

// Checks a dialog whose caller sets the statement, the WordSearch switch and the result field on
// the object before showing it. showSearch clears the text and opens the query, B_PesquisaClick
// binds the typed text as a LIKE pattern and reopens it, and finish returns the result field and
// keeps the confirmed row for GetResults. OrdenaGridSQL rewrites the ordering of that same query,
// either called directly or through a title click. The statement must contain :WordSearch while
// WordSearch is on.
const QString kPalavra = QStringLiteral(
    "SELECT CODIGO, NOME, CIDADE FROM KORVO.PESQUISA_ITEM WHERE UPPER(NOME) LIKE :WordSearch");

class PesquisaGlobal : public search_test::SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        dialog = std::make_unique<TF_PesquisaGlobal>(*session);
        // Every test starts from this setup, and those that need another statement, switch or
        // result field change it before showSearch or Open.
        dialog->Query().setSql(kPalavra);
        dialog->WordSearch = true;
        dialog->ResultField = 1;
    }
    void TearDown() override
    {
        dialog.reset();
        SearchFixture::TearDown();
    }
    // Reads back the pattern bound to the query, which can differ from what stands in the edit.
    QString parameter() { return dialog->Query().param("WordSearch").value().asString(); }

    std::unique_ptr<TF_PesquisaGlobal> dialog;
};

// One radio button with its two expected patterns: atShow for the empty text and bound for the
// typed one. Mode 1 puts % on both sides, 2 after the text and 3 before it, so the empty text
// gives "%%", "%" and "%".
struct ModeCase
{
    const char* name;
    int mode; // 1, 2, 3: the three radio buttons
    QString atShow;
    QString typed;
    QString bound;
    QStringList codes;
};

class PesquisaGlobalModes : public PesquisaGlobal, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(PesquisaGlobalModes, ParameterAtShowAndAfterASearch)
{
    const ModeCase& c = GetParam();
    QRadioButton* radios[] = { dialog->RadioButton1, dialog->RadioButton2, dialog->RadioButton3 };
    radios[c.mode - 1]->setChecked(true);
    // Leftover text shows that showSearch empties the edit and binds the empty pattern, not this
    // one.
    dialog->Word_Search->setText("left over");
    dialog->showSearch();
    EXPECT_TRUE(dialog->Word_Search->text().isEmpty());
    EXPECT_EQ(parameter(), c.atShow);
    EXPECT_EQ(dialog->rowCount(), 7); // every row with a name

    dialog->Word_Search->setText(c.typed);
    dialog->B_PesquisaClick();
    EXPECT_EQ(parameter(), c.bound);
    QStringList codes = columnValues(dialog->Query());
    // The statement has no ORDER BY, so the codes are sorted before they are compared. They sort
    // as text, which would put "10" before "2".
    codes.sort();
    EXPECT_EQ(codes, c.codes);
}

// Typed text is trimmed and upper-cased to suit UPPER(NOME): " \tout \n" in mode 2 becomes "OUT%".
// Wildcards typed by the user stay active, so "a_" becomes "A_%" and finds names that start with A
// and have at least one more character.
INSTANTIATE_TEST_SUITE_P(Table, PesquisaGlobalModes,
    ::testing::Values(ModeCase { "conteudo", 1, "%%", "mista", "%MISTA%", { "3" } },
        ModeCase { "conteudo_accents_folded", 1, "%%", "ação", "%AÇÃO%", { "1", "2", "3" } },
        ModeCase { "iniciado_trimmed", 2, "%", " \tout \n", "OUT%", { "10" } },
        ModeCase { "finalizado", 3, "%", "off", "%OFF", { "6" } },
        ModeCase { "wildcard_kept", 2, "%", "a_", "A_%", { "1", "2", "3", "7" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal, WithoutWordSearchTheStatementRunsAsItIs)
{
    dialog->WordSearch = false;
    dialog->Query().setSql("SELECT CODIGO FROM KORVO.PESQUISA_ITEM ORDER BY CODIGO");
    dialog->showSearch();
    // The dialog is never shown here, so isVisible would be false in any case; isVisibleTo tells
    // whether the panel itself was hidden.
    EXPECT_FALSE(dialog->Panel1->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->Pesquisar1->isEnabled());
    // Without the LIKE condition the row with the null name is listed too, making eight rows
    // instead of seven.
    EXPECT_EQ(dialog->rowCount(), 8);
}

// WordSearch is still on from SetUp, so showSearch needs the parameter that this statement lacks.
TEST_F(PesquisaGlobal, MissingParameterFailsByName)
{
    dialog->Query().setSql("SELECT CODIGO FROM KORVO.PESQUISA_ITEM");
    EXPECT_THROW(dialog->showSearch(), platform::db::DatabaseError);
}

TEST_F(PesquisaGlobal, ResultsKeepTheLastConfirmedRow)
{
    EXPECT_THROW(dialog->GetResults(1), platform::runtime::Exception); // before any OK

    dialog->showSearch();
    dialog->Word_Search->setText("mista");
    dialog->B_PesquisaClick();
    EXPECT_EQ(dialog->finish(Form::mrOk), Value::fromInt32(3));
    EXPECT_EQ(dialog->GetResults(2), Value(QStringLiteral("Ação Mista")));
    EXPECT_EQ(dialog->GetResults(3), Value(QStringLiteral("Recife")));

    dialog->showSearch();
    dialog->setCurrentRow(0);
    // Cancel returns null but leaves the row of the last OK in place, so GetResults still answers
    // with "Ação Mista". Its column numbers run from 1 to 3 for this statement; 0 and 4 throw.
    EXPECT_TRUE(dialog->finish(Form::mrCancel).isNull());
    EXPECT_EQ(dialog->GetResults(2), Value(QStringLiteral("Ação Mista")));
    EXPECT_THROW(dialog->GetResults(0), platform::runtime::Exception);
    EXPECT_THROW(dialog->GetResults(4), platform::runtime::Exception);
}

// OK on a list the search emptied: the caller reads Null for every column of
// the statement, not an error, and the previous row is gone.
TEST_F(PesquisaGlobal, OkOnAnEmptyListGivesNullForEveryColumn)
{
    dialog->showSearch();
    dialog->Word_Search->setText("mista");
    dialog->B_PesquisaClick();
    ASSERT_EQ(dialog->finish(Form::mrOk), Value::fromInt32(3));

    dialog->showSearch();
    dialog->Word_Search->setText("nada assim");
    dialog->B_PesquisaClick();
    ASSERT_EQ(dialog->rowCount(), 0);
    EXPECT_TRUE(dialog->finish(Form::mrOk).isNull());
    for (int column = 1; column <= 3; ++column)
        EXPECT_TRUE(dialog->GetResults(column).isNull()) << column;
    // The number of columns still limits the call when there was no row: 1 to 3 give null, 4
    // throws.
    EXPECT_THROW(dialog->GetResults(4), platform::runtime::Exception);
}

TEST_F(PesquisaGlobal, ReorderKeepsConditionAndValueAndCyclesDirection)
{
    dialog->showSearch();
    dialog->Word_Search->setText("a");
    dialog->B_PesquisaClick();
    const QStringList unordered = columnValues(dialog->Query());

    // The rewrite keeps the blank before "where" and adds its own: one more per click.
    const QString base = kPalavra.left(kPalavra.indexOf("WHERE"));
    const QString expected[] = {
        base + " where UPPER(NOME) LIKE :WordSearch order by \"CODIGO\" ASC /* ORDER ASC */",
        base + "  where UPPER(NOME) LIKE :WordSearch order by \"CODIGO\" DESC /* ORDER DESC */",
        base + "   where UPPER(NOME) LIKE :WordSearch order by \"CODIGO\" ASC /* ORDER ASC */",
    };
    const QStringList ascending = { "1", "2", "3", "4", "7" };
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    const QStringList orders[] = { ascending, descending, ascending };
    // Each click works on the text the previous one left, so the direction goes ASC, DESC, ASC.
    // The bound value has to survive each rewrite, or the five rows for "%A%" would not come back.
    for (int click = 0; click < 3; ++click) {
        dialog->DBGrid1TitleClick(0);
        EXPECT_EQ(dialog->Query().text(), expected[click]) << click;
        EXPECT_EQ(parameter(), "%A%");
        EXPECT_EQ(columnValues(dialog->Query()), orders[click]) << click;
        EXPECT_EQ(dialog->DBGrid1->model()->rowCount(), 5);
    }
    EXPECT_EQ(QSet<QString>(unordered.begin(), unordered.end()),
        QSet<QString>(ascending.begin(), ascending.end()));
}

TEST_F(PesquisaGlobal, ReorderReplacesTheStatementsOwnOrdering)
{
    dialog->Query().setSql(QStringList { "SELECT CODIGO, NOME FROM KORVO.PESQUISA_ITEM",
        "WHERE UPPER(NOME) LIKE :WordSearch", "ORDER BY CODIGO DESC" });
    dialog->showSearch();
    // Code 10 in front shows that the statement's own descending order is in effect before it is
    // replaced.
    EXPECT_EQ(columnValues(dialog->Query()).first(), "10");
    OrdenaGridSQL(dialog->Query(), "NOME");
    EXPECT_FALSE(dialog->Query().text().contains("DESC"));
    EXPECT_EQ(dialog->Query().text().count("order by", Qt::CaseInsensitive), 1);
    EXPECT_EQ(columnValues(dialog->Query(), 1).first(), "50% OFF");
}

// A sub-select's own ORDER BY is taken for the statement's: the rewrite is broken, the user is
// told "Erro no filtro!", and the previous statement is back and open.
TEST_F(PesquisaGlobal, FailedReorderRestoresTheStatement)
{
    const QStringList statement
        = { "SELECT CODIGO, NOME FROM (SELECT * FROM KORVO.PESQUISA_ITEM ORDER BY CODIGO)",
              " WHERE UPPER(NOME) LIKE :WordSearch" };
    dialog->Query().setSql(statement);
    dialog->showSearch();
    // Typed but not searched. The parameter must come back as "%%", the value the query had, and
    // not as a pattern made from this text.
    dialog->Word_Search->setText("natal");
    platform::runtime::ScriptedMessageBoxes boxes;
    EXPECT_THROW(OrdenaGridSQL(dialog->Query(), "CODIGO"), platform::runtime::SilentAbort);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown().first().text, "Erro no filtro!");
    EXPECT_EQ(boxes.shown().first().type, platform::runtime::MsgDlgType::Error);
    EXPECT_EQ(dialog->Query().sql(), statement);
    EXPECT_TRUE(dialog->Query().active());
    EXPECT_EQ(parameter(), "%%");

    // Through the grid the abort stays silent: nothing reaches the exception handler.
    dialog->refreshGrid();
    // Emitting the signal stands in for a mouse click on the first title. The reorder fails again
    // and shows a second box.
    emit dialog->DBGrid1->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_TRUE(routed.isEmpty());
    EXPECT_EQ(dialog->rowCount(), 7);
    EXPECT_EQ(dialog->DBGrid1->model()->rowCount(), 7);
}

TEST_F(PesquisaGlobal, ModalUseReturnsTheValueAndKeepsTheRow)
{
    dialog->ResultField = 2;
    ScopedSearchDialogScript script([&](Form& form) {
        auto& d = static_cast<TF_PesquisaGlobal&>(form);
        QApplication::setActiveWindow(&d);
        ASSERT_EQ(QApplication::focusWidget(), d.Word_Search);
        // The dialog has no menu of its own: Esc in the text does nothing.
        QTest::keyClick(d.Word_Search, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(d.Word_Search, "principal");
        // Unlike TF_PesquisaGlobal5, a single hit does not end this dialog. The first Enter
        // searches and moves the focus to the grid, and the second one, in the grid, accepts the
        // row.
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_EQ(d.rowCount(), 1);
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open(), Value(QStringLiteral("AÇÃO PRINCIPAL")));
    // The query is closed once Open returns, yet the other columns of the chosen row can still be
    // read.
    EXPECT_EQ(dialog->GetResults(3), Value(QStringLiteral("São Paulo")));
    EXPECT_FALSE(dialog->Query().active());
}

} // namespace
