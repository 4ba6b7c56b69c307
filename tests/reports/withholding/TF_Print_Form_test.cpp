// The withholding module's base report form: the print right governing both
// report buttons (failing closed), the Enter rule without the memo
// exception, the guarded buttons and the context menu without actions.

#include "WithholdingModule.h"

#include "reports/withholding/PermissaoAcao.h"
#include "reports/withholding/TF_Print_Form.h"

#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/speed_button.h"
#include "tests/support/ButtonLook.h"

#include "platform/db/query.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace platform::runtime;
using withholding_test::ModuleDb;

namespace {

// A small concrete form for the tests. Its three fields go into the client area in the order edit,
// memo, last, which is the order Enter is expected to follow. Each call that gets past the guard
// leaves its sender in a list, so a test can tell how many runs there were and who started them.
// Q_OBJECT in a .cpp needs the .moc include at the end.
class TF_TestReport : public TF_Print_Form
{
    Q_OBJECT
public:
    TF_TestReport()
    {
        // The print right is held per form name, and PermissionRoutine finds it granted under this
        // one. The rights tests need the two names to stay equal.
        setObjectName(QStringLiteral("F_RImpostoRetidoFonte"));
        edit = new QLineEdit(clientArea());
        memo = new QPlainTextEdit(clientArea());
        last = new QLineEdit(clientArea());
        clientLayout()->addWidget(edit);
        clientLayout()->addWidget(memo);
        clientLayout()->addWidget(last);
        // One handler for both buttons, as the withholding form binds them.
        EventoImprimeFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
    }
    // The sender is recorded before the hook runs, so a nested call that slipped through the guard
    // would show up as an extra entry.
    void B_VisualizaClick(QObject* sender) override
    {
        senders.append(sender);
        if (onAction)
            onAction();
    }

    QLineEdit* edit;
    QPlainTextEdit* memo;
    QLineEdit* last;
    QList<QObject*> senders;
    // Runs inside the handler, while the guard is still up. Empty by default, hence the test
    // before the call.
    std::function<void()> onAction;
};

// Collects what a form would otherwise show or throw: message boxes in boxes, routed exceptions as
// text in routed. Silent behaviour is proved by both being empty.
class PrintFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::instance().setExceptionHandler([this](QObject*, const std::exception& e) {
            routed.append(QString::fromUtf8(e.what()));
        });
    }
    // The handler installed in SetUp captures this fixture, so it has to go before the fixture
    // does.
    void TearDown() override { Application::instance().setExceptionHandler(nullptr); }
    // ASSERT_TRUE returns from this helper only: after a failed wait the calling test still goes
    // on.
    void show(TF_Print_Form& form)
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    ModuleDb env;
    ScriptedMessageBoxes boxes;
    QStringList routed;
};

// The form is not shown here: captions, hints and menu must be in place from construction.
TEST_F(PrintFormTest, LooksAsTheOlderBaseForm)
{
    TF_TestReport form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_TRUE(form.keyPreview());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    const QList<std::tuple<QToolButton*, const char*, const char*>> buttons {
        { form.B_Visualiza, "&Visualiza", "Exibe o relatório no vídeo" },
        { form.B_Imprime, "&Imprime", "Imprime o relatório" },
        { form.B_Sair, "&Sair", "Fecha a tela" },
    };
    for (const auto& [button, caption, hint] : buttons) {
        // The hints hold accented letters as UTF-8 bytes, so both texts are decoded as such before
        // comparing.
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint));
    }
    // Nothing to export, mail or translate.
    EXPECT_EQ(form.findChild<QObject*>(QStringLiteral("B_Exportar")), nullptr);
    EXPECT_EQ(form.findChild<QObject*>(QStringLiteral("B_Envia")), nullptr);
    QStringList menu;
    // Each action becomes one string, caption then shortcut, such as "&Sair Esc", and a separator
    // becomes "-". Comparing the whole list also catches a changed order or an added entry.
    for (QAction* a : form.PopupMenu1->actions())
        menu << (a->isSeparator() ? QStringLiteral("-")
                                  : a->text() + QLatin1Char(' ') + a->shortcut().toString());
    EXPECT_EQ(menu, (QStringList { "&Visualiza Ctrl+L", "&Imprime Ctrl+P", "-", "&Sair Esc" }));
}

// Calls the routine without a form. Action and form name must both match, and an empty form name
// is refused.
TEST_F(PrintFormTest, PermissionRoutine)
{
    EXPECT_TRUE(PermissaoAcao(QStringLiteral("print"), QStringLiteral("F_RImpostoRetidoFonte")));
    EXPECT_FALSE(PermissaoAcao(QStringLiteral("print"), QStringLiteral("F_OutroFormulario")));
    EXPECT_FALSE(PermissaoAcao(QStringLiteral("delete"), QStringLiteral("F_RImpostoRetidoFonte")));
    EXPECT_FALSE(PermissaoAcao(QStringLiteral("print"), QString()));
    // Another user on another connection has no rights.
    auto other = platform::db::openSqlite(env.db.path(), QStringLiteral("OUTRO"));
    env.module->Database1.attach(other.get());
    EXPECT_FALSE(PermissaoAcao(QStringLiteral("print"), QStringLiteral("F_RImpostoRetidoFonte")));
    // Puts the fixture's connection back while the other one still exists, since that one goes at
    // the end of this test.
    env.module->Database1.attach(env.db.handle());
}

// One state of the rights table and what both report buttons must then look like.
struct PermissionCase
{
    const char* name;
    const char* setUp; // plain SQLite run before the form is shown
    bool enabled;
};

// GoogleTest finds this overload by argument type and prints the case name in its messages, not
// the raw bytes of the struct.
void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }

class PrintFormPermission : public PrintFormTest,
                            public ::testing::WithParamInterface<PermissionCase>
{
};

TEST_P(PrintFormPermission, BothButtonsFollowThePrintRight)
{
    // Looks at the first character, so an empty string means no statement to run. The pointer
    // itself must not be null.
    if (*GetParam().setUp)
        env.db.exec(QString::fromUtf8(GetParam().setUp));
    TF_TestReport form;
    show(form);
    EXPECT_EQ(form.B_Imprime->isEnabled(), GetParam().enabled);
    EXPECT_EQ(form.B_Visualiza->isEnabled(), GetParam().enabled);
    EXPECT_TRUE(form.B_Sair->isEnabled());
    // Refused, they look it: a clerk sees why a click does nothing.
    if (!GetParam().enabled) {
        EXPECT_TRUE(korvo::testing::looksDisabled(*form.B_Visualiza));
        EXPECT_TRUE(korvo::testing::looksDisabled(*form.B_Imprime));
    }
    // No message either way, also when the right cannot be read.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(routed.isEmpty());
    // Sair is not tied to the print right: a refused user can still leave the form.
    form.B_Sair->click();
    EXPECT_FALSE(form.isVisible());
}

// No row, a row for another form and a missing table must all end alike, with the buttons
// disabled. The last makes the read itself fail, which has to count as a refusal.
INSTANTIATE_TEST_SUITE_P(Rights, PrintFormPermission,
    ::testing::Values(PermissionCase { "granted", "", true },
        PermissionCase { "refused", "DELETE FROM KORVO.PERMISSAO_ACAO", false },
        PermissionCase { "other_form_only",
            "UPDATE KORVO.PERMISSAO_ACAO SET FORMULARIO = "
            "'F_RFunruralConferenciaAquisicaoProducaoRural'",
            false },
        PermissionCase { "rights_table_missing", "DROP TABLE KORVO.PERMISSAO_ACAO", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintFormTest, NoConnectionFailsClosedSilently)
{
    env.module->Database1.detach();
    // Without a connection of its own to make (no KORVO_DB), the database
    // cannot connect: the buttons stay disabled and nothing is shown.
    qputenv("KORVO_DB", QByteArray());
    TF_TestReport form;
    show(form);
    EXPECT_FALSE(form.B_Imprime->isEnabled());
    EXPECT_FALSE(form.B_Visualiza->isEnabled());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(routed.isEmpty());
    // The environment belongs to the whole process, so the empty value would otherwise reach later
    // tests. A failed EXPECT does not return, so this line still runs.
    qunsetenv("KORVO_DB");
}

// One form is shown twice and the right is deleted while it is hidden. A state kept from the first
// show would leave the buttons enabled.
TEST_F(PrintFormTest, TheRightIsAskedAgainAtEveryShow)
{
    TF_TestReport form;
    show(form);
    EXPECT_TRUE(form.B_Visualiza->isEnabled());
    form.hide();
    env.db.exec(QStringLiteral("DELETE FROM KORVO.PERMISSAO_ACAO"));
    show(form);
    EXPECT_FALSE(form.B_Visualiza->isEnabled());
    EXPECT_FALSE(form.B_Imprime->isEnabled());
}

TEST_F(PrintFormTest, EnterLeavesEditsAndMemosAlike)
{
    TF_TestReport form;
    show(form);
    form.edit->setFocus();
    QTest::keyClick(form.edit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.memo);
    // Known text in the memo reveals a line break: had Enter been typed into it, "abc" would no
    // longer match.
    form.memo->setPlainText(QStringLiteral("abc"));
    QTest::keyClick(form.memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.last);
    EXPECT_EQ(form.memo->toPlainText(), QStringLiteral("abc"));
}

TEST_F(PrintFormTest, EnterOnTheLastGridColumnWraps)
{
    TF_TestReport form;
    platform::db::Query query(env.module->Database1);
    // Three columns give the indexes 0 to 2; the constant X serves as the last one.
    query.setSql(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, 1 X FROM KORVO_FIS.EMPRESA"));
    query.open();
    auto* grid = new platform::widgets::DbGrid(form.clientArea());
    form.clientLayout()->addWidget(grid);
    grid->setQuery(&query);
    show(form);
    grid->setFocus();
    // Starting at column 1, the first Enter goes to 2 and the second wraps to 0. Focus stays in
    // the grid, unlike in the edits, where Enter moves on.
    grid->setSelectedIndex(1);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

TEST_F(PrintFormTest, BothButtonsRunOneGuardedHandler)
{
    TF_TestReport form;
    show(form);
    int depth = 0;
    form.onAction = [&] {
        EXPECT_TRUE(form.BotaoClicado());
        // Presses again in the first run only. If the guard failed, an unconditional press would
        // recurse without end.
        if (++depth == 1) {
            form.B_Imprime->click(); // a second press while running: nothing
            form.B_Visualiza->click();
        }
    };
    form.B_Imprime->click();
    form.onAction = nullptr;
    form.B_Visualiza->click();
    // Exactly one entry for each outer click, in click order. The second also proves that the
    // guard was released after the first run.
    EXPECT_EQ(form.senders, (QList<QObject*> { form.B_Imprime, form.B_Visualiza }));
    EXPECT_FALSE(form.BotaoClicado());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(routed.isEmpty());
}

// How a clerk reaches a report button without clicking it: its shortcut from
// any control of the form, or its entry of the context menu.
struct MenuCase
{
    const char* name;
    Qt::Key key; // with Ctrl, except Esc
    // A pointer to member lets a case name an action before any form exists; form.*entry then
    // picks it from the form under test.
    QAction* TF_Print_Form::*entry;
    bool byKey;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class PrintFormMenu : public PrintFormTest, public ::testing::WithParamInterface<MenuCase>
{
protected:
    // Starts the action the way the case asks. It is also called from inside a running handler, to
    // try a second start.
    void reach(TF_TestReport& form)
    {
        const MenuCase& c = GetParam();
        if (!c.byKey) {
            (form.*c.entry)->trigger();
            return;
        }
        // Qt fires a window's shortcuts only while that window is active, so the key must wait for
        // activation.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.edit->setFocus();
        QTest::keyClick(
            form.edit, c.key, c.key == Qt::Key_Escape ? Qt::NoModifier : Qt::ControlModifier);
    }
    // Anything but Visualiza1 maps to B_Imprime, Sair1 included, so a caller has to deal with
    // Sair1 first.
    QObject* button(TF_TestReport& form) const
    {
        return GetParam().entry == &TF_Print_Form::Visualiza1 ? form.B_Visualiza : form.B_Imprime;
    }
};

TEST_P(PrintFormMenu, RunsTheButtonsGuardedHandler)
{
    TF_TestReport form;
    show(form);
    if (GetParam().entry == &TF_Print_Form::Sair1) {
        reach(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(form.senders.isEmpty());
        return;
    }
    int runs = 0;
    form.onAction = [&] {
        EXPECT_TRUE(form.BotaoClicado());
        if (++runs == 1)
            reach(form); // again while the first run lasts: nothing
    };
    reach(form);
    // The sender is the button even when a key or a menu entry started the run, so a handler can
    // tell preview from print by the button alone.
    EXPECT_EQ(form.senders, QList<QObject*> { button(form) });
    EXPECT_FALSE(form.BotaoClicado());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(routed.isEmpty()) << routed.join('\n').toStdString();
}

// Without the "print" right neither the shortcuts nor the entries run a report.
TEST_P(PrintFormMenu, WithoutThePrintRightOnlySairActs)
{
    env.db.exec(QStringLiteral("DELETE FROM KORVO.PERMISSAO_ACAO"));
    TF_TestReport form;
    show(form);
    ASSERT_FALSE(form.B_Visualiza->isEnabled());
    reach(form);
    EXPECT_TRUE(form.senders.isEmpty());
    if (GetParam().entry == &TF_Print_Form::Sair1) {
        EXPECT_FALSE(form.isVisible());
    } else {
        // The action is disabled as well as the button. A disabled QAction ignores both trigger()
        // and its shortcut, which keeps senders empty.
        EXPECT_FALSE((form.*GetParam().entry)->isEnabled());
        EXPECT_TRUE(form.isVisible());
    }
}

// Each of the three actions is reached twice, by key and by menu. The menu cases never read their
// key, so it is Key_unknown.
INSTANTIATE_TEST_SUITE_P(Entries, PrintFormMenu,
    ::testing::Values(MenuCase { "ctrl_l", Qt::Key_L, &TF_Print_Form::Visualiza1, true },
        MenuCase { "ctrl_p", Qt::Key_P, &TF_Print_Form::Imprime1, true },
        MenuCase { "esc", Qt::Key_Escape, &TF_Print_Form::Sair1, true },
        MenuCase { "menu_visualiza", Qt::Key_unknown, &TF_Print_Form::Visualiza1, false },
        MenuCase { "menu_imprime", Qt::Key_unknown, &TF_Print_Form::Imprime1, false },
        MenuCase { "menu_sair", Qt::Key_unknown, &TF_Print_Form::Sair1, false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "TF_Print_Form_test.moc"
