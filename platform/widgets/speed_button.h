#pragma once
// The toolbar's speed button: flat, glyph above the caption, a mnemonic from
// the '&' of the caption, and no keyboard focus of its own (clicking it
// leaves the focus where it was, as the old speed buttons did).

#include <QToolButton>

namespace platform::widgets {

class SpeedButton : public QToolButton
{
    Q_OBJECT
public:
    // The system's toolbar look: 65 x 26, "MS Sans Serif" 8 pt bold navy
    // (greyed when disabled).
    explicit SpeedButton(const QString& name, const QString& caption, const QString& hint,
        QWidget* parent = nullptr);
};

} // namespace platform::widgets
