// Context-menu shortcuts fire from any control of a window, the innermost
// menu first, before the focused control can keep the key; the key preview
// sees keys before the control.
#include "platform/runtime/ui/form.h"
#include "platform/runtime/ui/key_router.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform::runtime;

namespace {

// Notes the code of each key offered to the preview and answers with a switch set by the test, so
// one form can play both a preview that merely watches and one that swallows the key.
class PreviewForm : public Form
{
public:
    QList<int> previewed;
    // Handed back as the preview's answer: false lets the key go on to the focused control, true
    // stops it there.
    bool consume = false;

protected:
    bool keyPreviewEvent(QKeyEvent* e, QWidget*) override
    {
        previewed.append(e->key());
        return consume;
    }
};

// One window with two nested scopes: edit sits in panel, which has its own menu, while memo sits
// directly on the form and has just the form's menu above it.
class KeyRouterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&form);
        panel = new QWidget(&form);
        auto* inner = new QVBoxLayout(panel);
        edit = new QLineEdit(panel);
        inner->addWidget(edit);
        memo = new QPlainTextEdit(&form);
        layout->addWidget(panel);
        layout->addWidget(memo);

        // Escape is bound here and again in panelMenu, so the text that lands in fired tells which
        // menu answered.
        formMenu = new QMenu(&form);
        formEsc = formMenu->addAction("Sair");
        formEsc->setShortcut(Qt::Key_Escape);
        formUndo = formMenu->addAction("Desfazer");
        formUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        form.setPopupMenu(&form, formMenu);

        panelMenu = new QMenu(&form);
        panelEsc = panelMenu->addAction("Cancelar");
        panelEsc->setShortcut(Qt::Key_Escape);
        form.setPopupMenu(panel, panelMenu);

        // The lambda copies the loop's action pointer, since a reference to it would dangle once
        // the loop ends.
        for (QAction* a : { formEsc, formUndo, panelEsc })
            QObject::connect(a, &QAction::triggered, [this, a] { fired.append(a->text()); });
        // Focus and key delivery need an active window; if it does not become active, the fatal
        // assertion keeps the test body from running.
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    PreviewForm form;
    QWidget* panel = nullptr;
    QLineEdit* edit = nullptr;
    QPlainTextEdit* memo = nullptr;
    QMenu* formMenu = nullptr;
    QMenu* panelMenu = nullptr;
    QAction* formEsc = nullptr;
    QAction* formUndo = nullptr;
    QAction* panelEsc = nullptr;
    QStringList fired;
};

} // namespace

TEST_F(KeyRouterTest, InnermostMenuWinsOverTheWindowMenu)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(fired, QStringList { "Cancelar" });
    memo->setFocus();
    // memo lies outside panel, so the search starts at the form's menu. fired is not cleared
    // between the two presses, hence both texts in order.
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_EQ(fired, (QStringList { "Cancelar", "Sair" }));
}

TEST_F(KeyRouterTest, DisabledItemLetsTheOuterMenuAnswer)
{
    panelEsc->setEnabled(false);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(fired, QStringList { "Sair" });
}

TEST_F(KeyRouterTest, LineEditDoesNotKeepCtrlZ)
{
    edit->setFocus();
    // Typing gives the edit an undo history of its own; without it an unchanged text would prove
    // nothing.
    QTest::keyClicks(edit, "12");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fired, QStringList { "Desfazer" });
    EXPECT_EQ(edit->text(), "12"); // the edit's own undo did not run
}

TEST_F(KeyRouterTest, PreviewSeesKeysFirstAndMayConsumeThem)
{
    form.setKeyPreview(true);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A);
    EXPECT_EQ(form.previewed, QList<int> { Qt::Key_A });
    EXPECT_EQ(memo->toPlainText(), "a");
    form.consume = true;
    // The consumed key is still recorded, which makes two previewed keys while the memo keeps its
    // single letter.
    QTest::keyClick(memo, Qt::Key_B);
    EXPECT_EQ(memo->toPlainText(), "a");
    // Keys that bubble up to the window are not previewed twice.
    EXPECT_EQ(form.previewed.size(), 2);
}

TEST_F(KeyRouterTest, PreviewOffAndControlsAddedLater)
{
    // setKeyPreview has not been called yet, so this also pins that the preview starts switched
    // off.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A);
    EXPECT_TRUE(form.previewed.isEmpty());

    form.setKeyPreview(true);
    auto* late = new QLineEdit(panel);
    panel->layout()->addWidget(late);
    late->show();
    late->setFocus();
    // Escape goes to the panel's menu and is missing from previewed: a shortcut is taken before
    // the preview is asked.
    QTest::keyClick(late, Qt::Key_Escape);
    QTest::keyClick(late, Qt::Key_X);
    EXPECT_EQ(fired, QStringList { "Cancelar" });
    EXPECT_EQ(form.previewed, QList<int> { Qt::Key_X });
}

TEST(KeySequence, KeypadEnterCountsAsReturn)
{
    // Qt gives the keypad's Enter a code of its own, so a shortcut on Return would miss it unless
    // the two are folded together.
    QKeyEvent keypad(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(keySequenceOf(&keypad), QKeySequence(Qt::Key_Return));
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(keySequenceOf(&shift).isEmpty());
}

TEST(FormModal, ResultSetByAQueuedActionAndCloseMeansCancel)
{
    Form form;
    // Queued before showModal blocks, so it runs inside the modal loop and ends it.
    QTimer::singleShot(0, &form, [&] { form.setModalResult(Form::mrOk); });
    EXPECT_EQ(form.showModal(), Form::mrOk);
    EXPECT_FALSE(form.isVisible());
    // The same form is shown again, so the mrOk of the first run must not survive into the second.
    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.showModal(), Form::mrCancel);
}

TEST(FormPlacement, CentredOnItsScreenWhenFirstShown)
{
    Form form;
    form.resize(200, 100);
    form.setCenteredOnScreen(true);
    form.show();
    ASSERT_NE(form.screen(), nullptr);
    const QPoint centre = form.screen()->availableGeometry().center();
    // Integer halving of the rectangles can shift each axis by a pixel, hence the small tolerance.
    EXPECT_LE((form.frameGeometry().center() - centre).manhattanLength(), 2);
}
