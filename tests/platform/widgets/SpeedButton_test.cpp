#include "platform/widgets/speed_button.h"

#include <QLineEdit>
#include <QSignalSpy>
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 2; }, 2000));
    EXPECT_TRUE(edit->hasFocus());
}
