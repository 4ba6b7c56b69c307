/*
 * Sets up the base window: font, palette, the toolbar strip and a fixed client size of 398 by 210.
 * The strip is built once in the constructor, and its widgets are then reached through the public
 * pointers or through the helpers that descendants call.
 */
#include "framework/TF_Global_Form5.h"

#include <QFrame>
#include <QScreen>

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : platform::runtime::Form(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    // Built before the separator, which needs ToolBar1 as its parent.
    m_strip = framework::ToolBarStrip::build(this);
    Panel_ToolBar = m_strip.Panel_ToolBar;
    Bevel_Panel = m_strip.Bevel_Panel;
    Panel_TopToolBar = m_strip.Panel_TopToolBar;
    ToolBar1 = m_strip.ToolBar1;
    Panel_Separator_1 = new QFrame(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedSize(1, 26);
    m_strip.add(Panel_Separator_1);
    setFixedBorder(true, QSize(398, 210));
    setCenteredOnScreen(true);
}

void TF_Global_Form5::setFixedBorder(bool fixed, const QSize& clientSize)
{
    if (fixed) {
        setFixedSize(clientSize);
    } else {
        // setFixedSize sets both limits to one size, so both are lifted before the resize, which
        // would otherwise be held to the old size.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(clientSize);
    }
}
