/*
 * Shows real windows and checks how a toolbar button looks and reacts. A click and the caption's
 * mnemonic must both fire it while a neighbouring edit keeps the keyboard focus. Disabled buttons
 * are judged by the shared looksDisabled check.
 */
#include "platform/widgets/speed_button.h"
#include "tests/support/ButtonLook.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using platform::widgets::SpeedButton;

TEST(SpeedButton, ToolbarLookAndNoFocusOfItsOwn)
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* edit = new QLineEdit(&w);
    auto* b = new SpeedButton("B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo", &w);
    layout->addWidget(edit);
    layout->addWidget(b);
    w.show();
    // Focus exists only in an active window, so the hasFocus checks below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(b->objectName(), "B_Visualiza");
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(b->size(), QSize(65, 26));
    EXPECT_TRUE(b->font().bold());
    EXPECT_TRUE(b->autoRaise());

    edit->setFocus();
    QSignalSpy clicked(b, &SpeedButton::clicked);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(edit->hasFocus());

    // The caption's mnemonic clicks it, and the focus still stays put.
    QTest::keyClick(edit, Qt::Key_V, Qt::AltModifier);
    // The spy keeps counting from the mouse click, so the mnemonic's click brings the total to 2.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 2; }, 2000));
    EXPECT_TRUE(edit->hasFocus());
}

// Navy while it acts; disabled, greyed as the style draws a disabled button,
// with a caption or with a glyph only.
TEST(SpeedButton, DisabledLooksDisabled)
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* captioned = new SpeedButton("B_Imprime", "&Imprime", "Imprime o relatório", &w);
    auto* glyph = new SpeedButton("SpeedButton3", QString(), "Primeira página", &w);
    glyph->setToolButtonStyle(Qt::ToolButtonIconOnly);
    glyph->setIcon(w.style()->standardIcon(QStyle::SP_MediaSkipBackward));
    layout->addWidget(captioned);
    layout->addWidget(glyph);
    w.show();
    // Exposure is enough here: no focus is involved, and the colour is asked of the Active palette
    // group explicitly.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(
        captioned->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 128));
    // Disabling comes after the navy check, so the caption colour set for the enabled state must
    // give way too.
    for (SpeedButton* b : { captioned, glyph }) {
        b->setEnabled(false);
        EXPECT_TRUE(korvo::testing::looksDisabled(*b));
    }
}
