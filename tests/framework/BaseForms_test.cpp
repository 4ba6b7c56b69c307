// The base forms driven offscreen: the Enter rule, Esc and Sair, the
// globals of the routines unit, and the ordering by a grid title.
#include "FrameworkDb.h"

#include "data/ModuleSession.h"
#include "data/RotinasBanco.h"
#include "framework/TF_Consult_Form5.h"
#include "framework/TF_Single_Form5.h"
#include "platform/db/query.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/guard.h"
#include "platform/widgets/cx_grid.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/speed_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using platform::runtime::Application;
using platform::widgets::CxGrid;
using platform::widgets::DbGrid;

namespace {

// A single form with an edit, a memo, a data grid, a pack grid and a last
// edit, in that tab order.
class EnterForm : public TF_Single_Form5
{
public:
    // The order of creation matters: Qt's default tab chain follows it, so Enter in the first edit
    // is expected to land in the memo, and Enter in the pack grid in the last edit.
    EnterForm()
    {
        setObjectName("F_EnterForm");
        resize(600, 500);
        first = new QLineEdit(clientArea());
        memo = new QPlainTextEdit(clientArea());
        grid = new DbGrid(clientArea());
        cx = new CxGrid(clientArea());
        last = new QLineEdit(clientArea());
        // The casts give the braced list one element type; without them the five different pointer
        // types would not deduce.
        for (QWidget* w : { static_cast<QWidget*>(first), static_cast<QWidget*>(memo),
                 static_cast<QWidget*>(grid), static_cast<QWidget*>(cx),
                 static_cast<QWidget*>(last) })
            clientLayout()->addWidget(w);
    }
    QLineEdit* first;
    QPlainTextEdit* memo;
    DbGrid* grid;
    CxGrid* cx;
    QLineEdit* last;
};

// One query feeds both grids, and the database it runs on comes from the FrameworkDb base, which
// is built before the members and outlives them.
class EnterRuleTest : public ::testing::Test, protected framework_test::FrameworkDb
{
protected:
    void SetUp() override
    {
        query = std::make_unique<platform::db::Query>(korvo::data::moduleSession());
        // The literal column UM brings the field count to three, so index 2 is the last column
        // when the wrap is tested.
        query->sql()
            = QStringList { "select CODIGO_EMPRESA, RAZAO_SOCIAL, 1 UM from KORVO_FIS.EMPRESA",
                  " order by CODIGO_EMPRESA" };
        form.grid->setQuery(query.get());
        // The data grid gets its three fields from the query alone, while the pack grid is given
        // its column by hand.
        form.cx->addColumn("Empresa", "CODIGO_EMPRESA", 60);
        form.cx->setQuery(query.get());
        query->open();
        form.show();
        // Keyboard focus exists only in an active window, so every hasFocus check below depends on
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // The query is declared after the form and is therefore destroyed first. Detaching it here
    // keeps the grids from holding a pointer to a dead query while the form goes down.
    void TearDown() override
    {
        form.grid->setQuery(nullptr);
        form.cx->setQuery(nullptr);
    }
    EnterForm form;
    std::unique_ptr<platform::db::Query> query;
};

} // namespace

// Both halves of the rule are driven: Return on column 0 goes to 1, and Enter on column 2, the
// last of three, goes back to 0 with the focus still in the grid.
TEST_F(EnterRuleTest, DataGridMovesToTheNextColumnAndWrapsWithoutConsumingTheKey)
{
    ASSERT_EQ(form.grid->fieldCount(), 3);
    form.grid->setFocus();
    form.grid->setSelectedIndex(0);
    QSignalSpy activated(form.grid, &QAbstractItemView::activated);
    QTest::keyClick(form.grid, Qt::Key_Return);
    EXPECT_EQ(form.grid->selectedIndex(), 1);
    form.grid->setSelectedIndex(2);
    // Qt reports the keypad's Enter as a key of its own, distinct from Key_Return, so each of the
    // two is pressed once.
    QTest::keyClick(form.grid, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form.grid->selectedIndex(), 0);
    EXPECT_TRUE(form.grid->hasFocus());
    // The grid got both keys after the rule had moved its column.
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(0).at(0).value<QModelIndex>().column(), 1);
}

TEST_F(EnterRuleTest, MemoStartsANewLine)
{
    form.memo->setFocus();
    QTest::keyClicks(form.memo, "a");
    QTest::keyClick(form.memo, Qt::Key_Return);
    QTest::keyClicks(form.memo, "b");
    EXPECT_EQ(form.memo->toPlainText(), "a\nb");
    EXPECT_TRUE(form.memo->hasFocus());
}

// The spy on returnPressed tells a key taken before the edit from one the edit handled and passed
// on: both would leave the text at "x", but only the second would emit the signal.
TEST_F(EnterRuleTest, EditMovesTheFocusAndInsertsNothing)
{
    QSignalSpy returned(form.first, &QLineEdit::returnPressed);
    form.first->setFocus();
    QTest::keyClicks(form.first, "x");
    QTest::keyClick(form.first, Qt::Key_Return);
    EXPECT_EQ(form.first->text(), "x");
    EXPECT_EQ(returned.count(), 0); // the edit never saw the key
    EXPECT_TRUE(form.memo->hasFocus());
}

// The key goes to the inner view, which is what holds the focus. Unlike the data grid, no column
// moves: the focus leaves for the next control in the tab chain.
TEST_F(EnterRuleTest, PackGridIsAnOrdinaryControl)
{
    form.cx->view()->setFocus();
    QTest::keyClick(form.cx->view(), Qt::Key_Return);
    EXPECT_TRUE(form.last->hasFocus());
}

// Counting the button's clicked signal shows that Esc goes through Sair's own click and does not
// merely hide the form.
TEST_F(EnterRuleTest, EscInAnEditClosesThroughSair)
{
    QSignalSpy sair(form.B_Sair, &QToolButton::clicked);
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_Escape);
    EXPECT_EQ(sair.count(), 1);
    EXPECT_FALSE(form.isVisible());
}

TEST(SingleForm, SairClosesAndTheGlobalsFollowTheForms)
{
    // The name is a global that outlives each test, so it is emptied first to keep an earlier
    // form's value out of the checks.
    NomeFormularioAtivo.clear();
    auto* form = new TF_Single_Form5;
    // The flag is already set by construction, before the form has a name or is shown; the active
    // name follows only at show().
    EXPECT_TRUE(FormularioCriado);
    form->setObjectName("F_Teste");
    form->show();
    EXPECT_EQ(NomeFormularioAtivo, "F_Teste");
    EXPECT_EQ(form->B_Sair->text(), "&Sair");
    EXPECT_EQ(form->B_Sair->toolTip(), "Fechar a tela");
    form->B_Sair->click();
    EXPECT_FALSE(form->isVisible());
    // Closing only hides the form, and the name stays. It is the destructor that empties it, as
    // the check after the delete shows.
    EXPECT_EQ(NomeFormularioAtivo, "F_Teste");
    delete form;
    EXPECT_EQ(NomeFormularioAtivo, "");
}

TEST(ConsultForm, ToolbarAndLocalizaClearsTheFocus)
{
    TF_Consult_Form5 form;
    auto* edit = new QLineEdit(form.clientArea());
    form.clientLayout()->addWidget(edit);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.windowTitle(), "F_Consult_Form5");
    EXPECT_EQ(form.B_Sair->toolTip(), "Fechar a janela");
    // A child counts as visible only once its window is shown, so this pair means something only
    // after show(): one button stays hidden by itself, the other does not.
    EXPECT_FALSE(form.b_grafico->isVisible());
    EXPECT_TRUE(form.b_detalhe->isVisible());
    edit->setFocus();
    // A programmatic click() does not move the focus, so the edit can lose it only through what
    // the button's handler does.
    form.B_Localiza->click();
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(form.activeControl(), nullptr);
}

// One statement before and after a title click. The field is the bare column name, without quotes,
// as the rewrite is to add them.
struct OrderCase
{
    const char* name;
    QStringList sql;
    QString field;
    QStringList expected;
};

// GoogleTest finds this by its name and prints the case name in failures in place of a dump of the
// struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class CliqueTituloTable : public ::testing::TestWithParam<OrderCase>
{
};

// The statement is rewritten in place, so a copy of the parameter is passed. Only a list of lines
// is involved, and no database is needed.
TEST_P(CliqueTituloTable, Rewrite)
{
    QStringList sql = GetParam().sql;
    CliqueTituloSql(sql, GetParam().field);
    EXPECT_EQ(sql, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Statements, CliqueTituloTable,
    ::testing::Values(OrderCase { "no_markers", { "select * from T" }, "RAZAO_SOCIAL",
                          { "select * from T", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                              "ORDER BY \"RAZAO_SOCIAL\"" } },
        OrderCase { "second_click_replaces_the_last_two",
            { "select * from T", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                "ORDER BY \"A\"" },
            "B",
            { "select * from T", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                "ORDER BY \"B\"" } },
        OrderCase { "where_marker_only_gets_a_second_one",
            { "select * from T", "/* Clausula WHERE */", "where X = 1" }, "A",
            { "select * from T", "/* Clausula WHERE */", "where X = 1", "/* Clausula WHERE */",
                "/* Clausula ORDER BY */", "ORDER BY \"A\"" } },
        OrderCase { "quote_in_the_name_doubled", { "select 1 \"Raz\"\"ao\" from dual" }, "Raz\"ao",
            { "select 1 \"Raz\"\"ao\" from dual", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                "ORDER BY \"Raz\"\"ao\"" } },
        OrderCase { "marker_on_line_0_counts_as_none",
            { "/* Clausula ORDER BY */ select * from T" }, "A",
            { "/* Clausula ORDER BY */ select * from T", "/* Clausula WHERE */",
                "/* Clausula ORDER BY */", "ORDER BY \"A\"" } },
        OrderCase { "last_marker_wins",
            { "select * from T", "/* Clausula ORDER BY */", "x", "/* Clausula ORDER BY */",
                "ORDER BY \"A\"" },
            "Razão Social",
            { "select * from T", "/* Clausula ORDER BY */", "x", "/* Clausula ORDER BY */",
                "ORDER BY \"Razão Social\"" } }),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

class ConsultGridTest : public ::testing::Test, protected framework_test::FrameworkDb
{
protected:
    void SetUp() override
    {
        query = std::make_unique<platform::db::Query>(korvo::data::moduleSession());
        // The aliases hold accents and a space, so an ORDER BY on them is valid only when the name
        // is quoted.
        query->sql()
            = QStringList { "select CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\"",
                  "  from KORVO_FIS.EMPRESA" };
        grid = new DbGrid(form.clientArea());
        form.clientLayout()->addWidget(grid);
        grid->setQuery(query.get());
        // The guard turns an exception in the handler into a call of the application's exception
        // handler, which is how a failed reopen reaches the routed list.
        platform::runtime::connectGuarded(grid, &DbGrid::titleClicked, &form,
            [this](int column) { form.CliqueTitulo(grid, column); });
        query->open();
        Application::instance().setExceptionHandler([this](QObject*, const std::exception& e) {
            routed.append(QString::fromUtf8(e.what()));
        });
    }
    // The handler captures this fixture and must go before it does. The grid is detached because
    // the query is destroyed ahead of the form that owns the grid.
    void TearDown() override
    {
        Application::instance().setExceptionHandler(nullptr);
        grid->setQuery(nullptr);
    }
    TF_Consult_Form5 form;
    DbGrid* grid = nullptr;
    std::unique_ptr<platform::db::Query> query;
    QStringList routed;
};

} // namespace

TEST_F(ConsultGridTest, TitleClickOrdersByTheQuotedColumnName)
{
    emit grid->titleClicked(1);
    // Checked first so that a database error shows its own text here, not as a puzzling row
    // mismatch further down.
    ASSERT_TRUE(routed.isEmpty()) << routed.join("\n").toStdString();
    EXPECT_EQ(query->sql().last(), "ORDER BY \"Razão Social\"");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // Binary order: upper case before lower case.
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "Curtume São João Ltda");
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), "ação ltda");
    emit grid->titleClicked(0);
    // Two original lines, two markers and one clause make five. The second click replaced the
    // clause; appending again would have given eight.
    EXPECT_EQ(query->sql().size(), 5);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "1");
}

// The statement is left as rewritten and the query closed: nothing is rolled back after the
// failure. The line count is two original lines, the added ORDER BY and the three appended ones,
// six in all.
TEST_F(ConsultGridTest, DatabaseErrorOnReopenIsRoutedWithTheCursorRestored)
{
    // A statement with its own ORDER BY and no markers: the appended one
    // makes it invalid.
    query->sql().append(" order by 1");
    query->open();
    emit grid->titleClicked(1);
    ASSERT_EQ(routed.size(), 1);
    // Qt returns null only when its stack of override cursors is empty, so a cursor set for the
    // reopen was removed although the reopen threw.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(query->sql().last(), "ORDER BY \"Razão Social\"");
    EXPECT_EQ(query->sql().size(), 6);
    EXPECT_FALSE(query->active());
}
