#pragma once
// The white toolbar strip every screen of the system carries at its top:
// Panel_ToolBar (37 px) holding Panel_TopToolBar (5 px), ToolBar1 (30 px,
// buttons left to right) and Bevel_Panel (a 3 px bottom line). Below it the
// client area takes the rest of the window.

class QFrame;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace framework {

struct ToolBarStrip
{
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QHBoxLayout* buttons = nullptr; // ToolBar1's row; ends with a stretch
    QWidget* client = nullptr;
    QVBoxLayout* clientLayout = nullptr;

    // Builds the strip and the client area as the form's whole layout.
    static ToolBarStrip build(QWidget* form);

    // Appends a widget to the toolbar row (before the closing stretch).
    void add(QWidget* widget) const;
    // A gap of the given width (the toolbar's divider).
    QWidget* addDivider(const char* name, int width) const;
};

} // namespace framework
