#include "platform/widgets/speed_button.h"

namespace platform::widgets {

SpeedButton::SpeedButton(
    const QString& name, const QString& caption, const QString& hint, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setText(caption);
    setToolTip(hint);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(65, 26);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    f.setBold(true);
    setFont(f);
    // Navy while it can act; disabled it keeps the style's greyed text, so
    // a button that will not act looks it.
    QPalette p = palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        p.setColor(group, QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(p);
}

} // namespace platform::widgets
