#pragma once
// Root of the system's form tree: a bare window with the white toolbar strip.
// Descendants put their buttons in ToolBar1 (addToolButton) and their
// content in the client area below the strip.

#include "framework/ToolBarStrip.h"
#include "platform/runtime/ui/form.h"

class QFrame;
class QHBoxLayout;
class QVBoxLayout;

class TF_Global_Form5 : public platform::runtime::Form
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QWidget* ToolBar1;
    QFrame* Panel_Separator_1;

    void addToolButton(QWidget* button) { m_strip.add(button); }
    QWidget* addToolDivider(const char* name, int width) { return m_strip.addDivider(name, width); }
    QWidget* clientArea() const { return m_strip.client; }
    QVBoxLayout* clientLayout() const { return m_strip.clientLayout; }

protected:
    // Fixed border: the client size cannot change. Sizeable descendants
    // switch it off.
    void setFixedBorder(bool fixed, const QSize& clientSize);

private:
    framework::ToolBarStrip m_strip;
};
