/*
 * Checks what messageDlg and showMessage ask for and what they return. While a
 * ScriptedMessageBoxes object lives it takes the place of the real dialog, records each request
 * and supplies the answer, so those tests need no event loop. The table runs kinds, button sets
 * and defaults through one test body, and further tests cover replaced words and nested hooks. The
 * last one installs no hook and presses a button of a real QMessageBox from a queued timer.
 */
#include "platform/runtime/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform::runtime;

namespace {

struct BoxCase
{
    const char* name;
    MsgDlgType type;
    MsgButtons buttons;
    MsgButton defaultButton;
    QString title;
    QStringList captions;
    MsgButton expectedDefault;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxTable : public ::testing::TestWithParam<BoxCase>
{
};

} // namespace

TEST_P(MessageBoxTable, TitleButtonsAndDefault)
{
    const BoxCase& c = GetParam();
    ScriptedMessageBoxes boxes;
    // No answer is scripted, so the hook returns the request's default button; that is why the
    // answer is compared with expectedDefault as well.
    const MsgButton answer = messageDlg("texto", c.type, c.buttons, c.defaultButton);
    ASSERT_EQ(boxes.count(), 1);
    const MessageBoxRequest& r = boxes.shown().first();
    EXPECT_EQ(r.title, c.title);
    EXPECT_EQ(r.text, "texto");
    EXPECT_EQ(r.buttonCaptions, c.captions);
    EXPECT_EQ(r.defaultButton, c.expectedDefault);
    EXPECT_EQ(answer, c.expectedDefault);
}

INSTANTIATE_TEST_SUITE_P(Words, MessageBoxTable,
    ::testing::Values(BoxCase { "warning_ok", MsgDlgType::Warning, MsgButton::OK, MsgButton::None,
                          "Warning", { "OK" }, MsgButton::OK },
        // The old dialog lays buttons out in a fixed order whatever the flags.
        BoxCase { "confirm_yes_no_cancel", MsgDlgType::Confirmation,
            MsgButton::Cancel | MsgButton::No | MsgButton::Yes, MsgButton::No, "Confirm",
            { "&Yes", "&No", "Cancel" }, MsgButton::No },
        BoxCase { "error_abort_retry_ignore", MsgDlgType::Error,
            MsgButton::Ignore | MsgButton::Retry | MsgButton::Abort, MsgButton::None, "Error",
            { "&Abort", "&Retry", "&Ignore" }, MsgButton::Abort },
        BoxCase { "info_all_kinds", MsgDlgType::Information,
            MsgButton::All | MsgButton::NoToAll | MsgButton::YesToAll | MsgButton::Help,
            MsgButton::Help, "Information", { "&All", "N&o to All", "Yes to &All", "&Help" },
            MsgButton::Help },
        // A default that is not among the buttons falls back to the first.
        BoxCase { "foreign_default", MsgDlgType::Warning, MsgButton::OK, MsgButton::Yes, "Warning",
            { "OK" }, MsgButton::OK }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBox, CaptionsFollowTheActiveWords)
{
    // The words are shared by the whole process, so they are put back before the checks. The
    // recorded request still holds the Spanish ones, because captions are settled when the box is
    // asked for. The untouched \"No\" keeps its stock caption.
    const MessageWords saved = messageWords();
    MessageWords spanish;
    spanish.warning = "Advertencia";
    spanish.yes = "&Sí";
    setMessageWords(spanish);
    ScriptedMessageBoxes boxes;
    messageDlg("x", MsgDlgType::Warning, MsgButton::Yes | MsgButton::No);
    setMessageWords(saved);
    EXPECT_EQ(boxes.shown()[0].title, "Advertencia");
    EXPECT_EQ(boxes.shown()[0].buttonCaptions, (QStringList { "&Sí", "&No" }));
}

TEST(MessageBox, ScriptedAnswersAreUsedInOrderAndHooksNest)
{
    ScriptedMessageBoxes outer;
    {
        // The newest hook takes the requests while it lives; leaving the block hands them back to
        // outer, which therefore counts just the message \"c\".
        ScriptedMessageBoxes inner;
        inner.answer(MsgButton::No);
        EXPECT_EQ(messageDlg("a", MsgDlgType::Confirmation, MsgButton::Yes | MsgButton::No),
            MsgButton::No);
        // The one scripted answer is used up, so this call falls back to the default; none was
        // named, which makes it the first button, Yes.
        EXPECT_EQ(messageDlg("b", MsgDlgType::Confirmation, MsgButton::Yes | MsgButton::No),
            MsgButton::Yes);
        EXPECT_EQ(inner.count(), 2);
    }
    showMessage("c");
    ASSERT_EQ(outer.count(), 1);
    EXPECT_EQ(outer.shown()[0].text, "c");
    EXPECT_EQ(outer.shown()[0].type, MsgDlgType::Custom);
}

TEST(MessageBox, RealBoxShowsTranslatedButtonsAndReportsTheOnePressed)
{
    // Without a hook the real modal box runs; press its second button.
    QStringList seen;
    // Has to be queued before messageDlg, which does not return until a button is pressed; the
    // timer fires inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            seen.append(b->text());
        // The captions are gathered in full before this loop, since the click ends the dialog.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&No")
                b->click();
    });
    const MsgButton pressed
        = messageDlg("Continuar?", MsgDlgType::Confirmation, MsgButton::Yes | MsgButton::No);
    EXPECT_EQ(pressed, MsgButton::No);
    EXPECT_TRUE(seen.contains("&Yes"));
    EXPECT_TRUE(seen.contains("&No"));
}
