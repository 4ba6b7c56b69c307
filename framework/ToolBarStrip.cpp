#include "framework/ToolBarStrip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace framework {

static QFrame* whitePanel(QWidget* parent, const char* name, int height)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(QFrame::NoFrame);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, Qt::white);
    p->setPalette(pal);
    if (height > 0)
        p->setFixedHeight(height);
    return p;
}

ToolBarStrip ToolBarStrip::build(QWidget* form)
{
    ToolBarStrip s;
    auto* root = new QVBoxLayout(form);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    s.Panel_ToolBar = whitePanel(form, "Panel_ToolBar", 37);
    auto* strip = new QVBoxLayout(s.Panel_ToolBar);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    s.Panel_TopToolBar = whitePanel(s.Panel_ToolBar, "Panel_TopToolBar", 5);
    s.ToolBar1 = whitePanel(s.Panel_ToolBar, "ToolBar1", 0);
    s.ToolBar1->setFixedHeight(29);
    s.buttons = new QHBoxLayout(s.ToolBar1);
    s.buttons->setContentsMargins(0, 0, 0, 0);
    s.buttons->setSpacing(0);
    s.buttons->addStretch(1);
    s.Bevel_Panel = new QFrame(s.Panel_ToolBar);
    s.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    s.Bevel_Panel->setFrameShape(QFrame::HLine);
    s.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    s.Bevel_Panel->setFixedHeight(3);
    strip->addWidget(s.Panel_TopToolBar);
    strip->addWidget(s.ToolBar1);
    strip->addWidget(s.Bevel_Panel);
    root->addWidget(s.Panel_ToolBar);

    s.client = new QWidget(form);
    s.client->setObjectName(QStringLiteral("ClientArea"));
    s.clientLayout = new QVBoxLayout(s.client);
    s.clientLayout->setContentsMargins(0, 0, 0, 0);
    s.clientLayout->setSpacing(0);
    root->addWidget(s.client, 1);
    return s;
}

void ToolBarStrip::add(QWidget* widget) const
{
    buttons->insertWidget(buttons->count() - 1, widget);
}

QWidget* ToolBarStrip::addDivider(const char* name, int width) const
{
    auto* gap = new QWidget(ToolBar1);
    gap->setObjectName(QString::fromLatin1(name));
    gap->setFixedSize(width, 26);
    add(gap);
    return gap;
}

} // namespace framework
