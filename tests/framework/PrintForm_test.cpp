// The base report form: the guarded Visualiza and Imprime actions, the
// translation table, Preview's hook and the Enter rule.
#include "framework/TF_Print_Form5.h"
#include "framework/TNumEdit.h"
#include "framework/preview/TF_Preview.h"

#include "platform/lang/language_dispatcher.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/guard.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/widgets/speed_button.h"
#include "tests/support/ButtonLook.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform::runtime;
using platform::lang::LanguageDispatcher;

namespace {

// A report form as descendants write them: one handler for both buttons,
// choosing by the sender.
class TF_TestReport : public TF_Print_Form5
{
    Q_OBJECT
public:
    // The title is the descendant's own, which the language tests expect to survive a change of
    // language. The numeric edit comes first in the tab chain.
    TF_TestReport()
    {
        setWindowTitle("FIS020 - Conferência Aquisição Produção Rural");
        edit = new TNumEdit(clientArea());
        other = new QLineEdit(clientArea());
        clientLayout()->addWidget(edit);
        clientLayout()->addWidget(other);
    }
    void B_VisualizaClick(QObject* sender) override { action(sender); }
    void B_ImprimeClick(QObject* sender) override { action(sender); }

    std::function<void(QObject*)> onAction;
    QList<QObject*> senders;
    // The guard flag as read inside each action, at the same index as its sender; it can be seen
    // raised only from there.
    QList<bool> flagDuringAction;
    TNumEdit* edit;
    QLineEdit* other;

private:
    // The sender is recorded before the callback runs, so an action that throws is still counted.
    void action(QObject* sender)
    {
        senders.append(sender);
        flagDuringAction.append(BotaoClicado());
        if (onAction)
            onAction(sender);
    }
};

// The message box words are global and a form can change them along with the language, so each
// test saves them and puts them back.
class PrintFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = messageWords();
        Application::instance().setExceptionHandler([this](QObject*, const std::exception& e) {
            routed.append(QString::fromUtf8(e.what()));
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it may not stay installed after the test.
        Application::instance().setExceptionHandler(nullptr);
        setMessageWords(saved);
    }
    void showForm()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    MessageWords saved;
    ScriptedMessageBoxes boxes;
    QStringList routed;
    TF_TestReport form;
};

} // namespace

// The first action clicks both buttons again from inside itself. Only one sender is recorded, so
// the inner clicks were dropped without a box or an error, and the flag is down again afterwards.
TEST_F(PrintFormTest, SecondClickWhileAnActionRunsDoesNothingAndShowsNothing)
{
    int inner = 0;
    form.onAction = [&](QObject*) {
        // Should the guard ever let an inner click through, this stops the callback from clicking
        // on without end, and the test fails on its count instead.
        if (++inner > 1)
            return;
        form.B_Imprime->click();
        form.B_Visualiza->click();
    };
    form.B_Visualiza->click();
    EXPECT_EQ(form.senders.size(), 1);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(routed.isEmpty());
    EXPECT_FALSE(form.BotaoClicado());
}

// The flag has to come down when the action throws as well, or both buttons would stay dead. The
// count is three: the action that threw and the two that followed.
TEST_F(PrintFormTest, AfterAnActionRaisedBothButtonsWorkAgain)
{
    form.onAction = [](QObject*) { throw Exception("ORA-01476: divisor is equal to zero"); };
    form.B_Imprime->click();
    ASSERT_EQ(routed, QStringList { "ORA-01476: divisor is equal to zero" });
    EXPECT_FALSE(form.BotaoClicado());
    form.onAction = nullptr;
    form.B_Visualiza->click();
    form.B_Imprime->click();
    EXPECT_EQ(form.senders.size(), 3);
}

TEST_F(PrintFormTest, SenderIsTheButtonAndTheFlagIsUpDuringTheAction)
{
    form.B_Visualiza->click();
    form.B_Imprime->click();
    EXPECT_EQ(form.senders, (QList<QObject*> { form.B_Visualiza, form.B_Imprime }));
    EXPECT_EQ(form.flagDuringAction, (QList<bool> { true, true }));
}

TEST_F(PrintFormTest, AcceleratorTakesTheGuardedPathAfterTheEditsExit)
{
    showForm();
    QSignalSpy exited(form.edit, &TNumEdit::exited);
    // The value -1 stands for an action that never ran, which a count of 0 would not tell apart
    // from one that ran before the exit.
    int exitsSeenByAction = -1;
    form.onAction = [&](QObject*) { exitsSeenByAction = exited.count(); };
    form.edit->setFocus();
    QTest::keyClick(form.edit, Qt::Key_V, Qt::AltModifier);
    // The accelerator's click may arrive after keyClick has returned, so the test waits up to two
    // seconds for the action.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.senders.isEmpty(); }, 2000));
    EXPECT_EQ(form.senders.first(), form.B_Visualiza);
    EXPECT_EQ(form.flagDuringAction.first(), true);
    EXPECT_EQ(exitsSeenByAction, 1); // the edit's exit ran before the action
}

TEST_F(PrintFormTest, HiddenButtonsDoNothing)
{
    // The form is never shown here, and isVisible would be false for all its buttons; isHidden
    // tells which ones were hidden explicitly.
    EXPECT_TRUE(form.B_Exportar->isHidden());
    EXPECT_TRUE(form.B_Envia->isHidden());
    form.B_Exportar->click();
    form.B_Envia->click();
    EXPECT_TRUE(form.senders.isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

// A button that will not act shows it: greyed as the style draws a
// disabled button, not navy as an enabled one.
TEST_F(PrintFormTest, DisabledButtonsLookDisabled)
{
    // Drawn on a shown form, so the buttons are compared as the user sees them.
    showForm();
    for (QAbstractButton* button : { form.B_Visualiza, form.B_Imprime, form.B_Sair }) {
        button->setEnabled(false);
        EXPECT_TRUE(korvo::testing::looksDisabled(*button));
        button->setEnabled(true);
    }
}

TEST_F(PrintFormTest, SairCloses)
{
    showForm();
    form.B_Sair->click();
    EXPECT_FALSE(form.isVisible());
}

// Only the leaving is checked, as the last edit has no fixed neighbour to name.
TEST_F(PrintFormTest, EnterMovesOn)
{
    showForm();
    form.other->setFocus();
    QTest::keyClick(form.other, Qt::Key_Return);
    EXPECT_FALSE(form.other->hasFocus());
}

// One language with the toolbar texts and message box words expected after switching to it.
struct LanguageCase
{
    const char* name;
    int language;
    QString visualiza, imprime, envia, sair, hintSair;
    QString warning, yes, cancel, ignore;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class PrintFormLanguage : public ::testing::TestWithParam<LanguageCase>
{
};

TEST_P(PrintFormLanguage, ToolbarHintsAndMessageBoxWords)
{
    const LanguageCase& c = GetParam();
    const MessageWords saved = messageWords();
    LanguageDispatcher dispatcher;
    TF_TestReport form;
    // The form is attached before the language is chosen, so the switch itself has to bring the
    // new texts to it.
    form.setLanguageDispatcher(&dispatcher);
    dispatcher.setActive(c.language);
    EXPECT_EQ(form.B_Visualiza->text(), c.visualiza);
    EXPECT_EQ(form.B_Imprime->text(), c.imprime);
    EXPECT_EQ(form.B_Envia->text(), c.envia);
    EXPECT_EQ(form.B_Sair->text(), c.sair);
    EXPECT_EQ(form.B_Sair->toolTip(), c.hintSair);
    // Never translated; a descendant keeps its own caption.
    EXPECT_EQ(form.B_Exportar->text(), "E&xportar");
    EXPECT_EQ(form.B_Exportar->toolTip(), "Exportar");
    EXPECT_EQ(form.windowTitle(), "FIS020 - Conferência Aquisição Produção Rural");

    ScriptedMessageBoxes boxes;
    messageDlg("?", MsgDlgType::Warning, MsgButton::Yes | MsgButton::Cancel | MsgButton::Ignore);
    // Restored before the ASSERT, which would leave the test at once and carry this language's
    // words into the next one.
    setMessageWords(saved);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].title, c.warning);
    EXPECT_EQ(boxes.shown()[0].buttonCaptions, (QStringList { c.yes, c.cancel, c.ignore }));
}

// The Spanish case is the only one whose box words differ from English, so it is the one that
// proves they are switched at all.
INSTANTIATE_TEST_SUITE_P(Languages, PrintFormLanguage,
    ::testing::Values(
        // Portuguese boxes show the English words.
        LanguageCase { "portuguese", 1, "&Visualiza", "&Imprime", "&Envia", "&Sair",
            "Fechar a janela", "Warning", "&Yes", "Cancel", "&Ignore" },
        LanguageCase { "spanish", 2, "&Ver", "&Imprime", "&Envia", "&Salir", "Cierre la ventana",
            "Advertencia", "&Sí", "Cancelar", "&Pasar por alto" },
        LanguageCase { "english", 3, "&View", "&Print", "&Send", "E&xit", "Close the window",
            "Warning", "&Yes", "Cancel", "&Ignore" }),
    [](const auto& info) { return std::string(info.param.name); });

// The caption of the base form follows the language both ways, from Relatorio to Reporte and then
// to Report.
TEST(PrintFormCaption, TheClassRowTranslatesOnlyTheBaseFormItself)
{
    LanguageDispatcher dispatcher;
    TF_Print_Form5 form;
    const MessageWords saved = messageWords();
    form.setLanguageDispatcher(&dispatcher);
    EXPECT_EQ(form.windowTitle(), "Relatorio");
    dispatcher.setActive(LanguageDispatcher::Spanish);
    EXPECT_EQ(form.windowTitle(), "Reporte");
    dispatcher.setActive(LanguageDispatcher::English);
    EXPECT_EQ(form.windowTitle(), "Report");
    setMessageWords(saved);
}

// A descendant that forgot Q_OBJECT reports its base's class name to Qt.
class TF_PlainDescendant : public TF_Print_Form5
{
};

// The class name alone would take this form for the base and rename it Report. Its own caption
// must survive, while the inherited buttons are still translated.
TEST(PrintFormCaption, ADescendantWithoutItsOwnMetaObjectKeepsItsCaption)
{
    LanguageDispatcher dispatcher;
    TF_PlainDescendant form;
    form.setWindowTitle("Meu relatório");
    const MessageWords saved = messageWords();
    form.setLanguageDispatcher(&dispatcher);
    dispatcher.setActive(LanguageDispatcher::English);
    setMessageWords(saved);
    EXPECT_EQ(form.windowTitle(), "Meu relatório");
    EXPECT_EQ(form.B_Sair->text(), "E&xit");
}

// Preview shows the report in the preview window, created for it and
// released afterwards; a runner put in its place runs instead, and an empty
// one brings the preview window back.
TEST(PrintFormPreview, ShowsThePreviewWindowUnlessAnotherRunnerIsSet)
{
    TF_Print_Form5 form;
    platform::report::Report report;
    platform::report::Report* inWindow = nullptr;
    QPointer<TF_Preview> window;
    // Stands in for the modal show, which would block the test, and notes which report the
    // window's viewer was given.
    TF_Preview::setModalRunner([&](TF_Preview& w) {
        window = &w;
        inWindow = w.ppViewer1->report();
    });
    form.Preview(form.B_Visualiza, report);
    EXPECT_EQ(inWindow, &report);
    // The window is released with deleteLater, which needs an event loop; sending the deferred
    // deletes by hand lets the QPointer turn null now.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "the window is released after the show";

    QObject* seen = nullptr;
    platform::report::Report* shown = nullptr;
    TF_Print_Form5::setPreviewRunner([&](QObject* sender, platform::report::Report& r) {
        seen = sender;
        shown = &r;
    });
    // Cleared so that a null afterwards proves the preview window was not used while the other
    // runner was set.
    inWindow = nullptr;
    form.Preview(form.B_Visualiza, report);
    EXPECT_EQ(seen, form.B_Visualiza);
    EXPECT_EQ(shown, &report);
    EXPECT_EQ(inWindow, nullptr);

    TF_Print_Form5::setPreviewRunner(nullptr);
    form.Preview(form.B_Visualiza, report);
    EXPECT_EQ(inWindow, &report);
    // This hook is static too and refers to locals of the test, so it is emptied before they go
    // out of scope.
    TF_Preview::setModalRunner({});
}

#include "PrintForm_test.moc"
