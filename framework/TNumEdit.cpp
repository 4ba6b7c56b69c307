#include "framework/TNumEdit.h"

#include "platform/runtime/format_settings.h"
#include "platform/runtime/ui/beep.h"
#include "platform/runtime/ui/guard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <utility>

using platform::runtime::formatSettings;

namespace {

constexpr char16_t kCtrlC = 3;
constexpr char16_t kBackspace = 8;
constexpr char16_t kCtrlV = 22;
constexpr char16_t kCtrlX = 24;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

TNumEdit::TNumEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double TNumEdit::TextoParaValor(const QString& text)
{
    const QChar separator = formatSettings().decimalSeparator;
    QString buffer = QStringLiteral("0");
    bool separatorSeen = false;
    for (QChar c : text) {
        if (isDigit(c)) {
            buffer += c;
        } else if (c == separator && !separatorSeen) {
            buffer += c;
            separatorSeen = true;
        }
    }
    double value = platform::runtime::strToFloat(buffer);
    if (buffer != QLatin1String("0") && text.startsWith(QLatin1Char('-')))
        value = -value;
    return value;
}

double TNumEdit::Value() const
{
    // A box still showing its own name is an empty box of the form designer;
    // "NumEdit12" must not read as 12.
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return TextoParaValor(text());
}

void TNumEdit::setValue(double value)
{
    setText(platform::runtime::formatFixed(value, m_decimals, false));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    const double value = Value();
    m_decimals = std::clamp(decimals, 0, 255);
    setValue(value);
}

void TNumEdit::setAlignmentProperty(Qt::Alignment a)
{
    if (a == alignment())
        return;
    setAlignment(a);
    if (hasFocus())
        selectAll();
}

void TNumEdit::setShowSeparator(bool on)
{
    if (on == m_showSeparator)
        return;
    m_showSeparator = on;
    update();
}

QString TNumEdit::paintedText() const
{
    try {
        return platform::runtime::formatFixed(Value(), m_decimals, m_showSeparator);
    } catch (...) {
        // Pasted text the conversion cannot read: show it as it is rather
        // than raising from a paint.
        return text();
    }
}

bool TNumEdit::ValidaFaixa()
{
    if (m_maxValue == 0 && m_minValue == 0)
        return true;
    const double value = Value();
    if (value <= m_maxValue && value >= m_minValue)
        return true;
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange)))
        emit outOfRange();
    else
        platform::runtime::beep();
    selectAll();
    setFocus(Qt::OtherFocusReason);
    return false;
}

void TNumEdit::rewriteText()
{
    setText(platform::runtime::formatFixed(Value(), m_decimals, false));
}

bool TNumEdit::valueIsNegative() const
{
    try {
        return Value() < 0;
    } catch (...) {
        return false;
    }
}

void TNumEdit::refuse() { platform::runtime::beep(); }

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    platform::runtime::runGuarded(this, [&] { filterKey(event); });
}

void TNumEdit::filterKey(QKeyEvent* event)
{
    // One key event stands for the old key-down and character messages: keys
    // that produce no character go straight to the edit.
    QChar key;
    if (event->matches(QKeySequence::Copy))
        key = QChar(kCtrlC);
    else if (event->matches(QKeySequence::Paste))
        key = QChar(kCtrlV);
    else if (event->matches(QKeySequence::Cut))
        key = QChar(kCtrlX);
    else if (event->key() == Qt::Key_Backspace)
        key = QChar(kBackspace);
    else if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        ;
    else if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A
        && event->key() <= Qt::Key_Z)
        key = QChar(char16_t(event->key() - Qt::Key_A + 1));
    else if (event->key() != Qt::Key_Delete && !event->text().isEmpty())
        key = event->text().at(0);
    if (key.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    if (OnKeyPress) {
        OnKeyPress(key);
        if (key.isNull())
            return;
    }

    const QChar separator = formatSettings().decimalSeparator;
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = separator;
    const char16_t code = key.unicode();
    const bool allowed = code == kCtrlC || code == kBackspace || code == kCtrlV || code == kCtrlX
        || key == separator || key == QLatin1Char('-') || isDigit(key);
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    if (!allowed
        || (valueIsNegative() && caret == 0 && !hasSelectedText() && key != QLatin1Char('-'))
        || (key == separator && m_decimals == 0)) {
        refuse();
        return;
    }
    // An empty text counts as wholly selected, as it did on the old control.
    const bool allSelected = selectedText().size() == text().size();

    if (key == QLatin1Char('-') && !allSelected) {
        QString t = text();
        const qsizetype before = t.size();
        double value = 0;
        try {
            value = Value();
        } catch (...) { }
        if (value > 0)
            t.prepend(QLatin1Char('-'));
        else if (value < 0)
            t.remove(0, 1);
        setText(t);
        setCursorPosition(std::clamp(int(caret + t.size() - before), 0, int(t.size())));
        return;
    }

    if (key == separator) {
        const int existing = text().indexOf(separator);
        if (existing >= 0 && !allSelected) {
            setCursorPosition(existing + 1);
            return;
        }
        if (!allSelected && text().size() - caret > m_decimals) {
            setText(text().left(caret + m_decimals));
            setCursorPosition(caret);
        }
    }

    // The decimals limit. Only for digits: Ctrl+C after the separator must
    // not eat a decimal.
    if (isDigit(key)) {
        const int p = text().indexOf(separator) + 1; // 1-based, 0 when absent
        if (p > 0 && caret >= p && text().size() - p >= m_decimals && !hasSelectedText()) {
            if (caret < text().size()) {
                QString t = text();
                t.chop(1);
                setText(t);
                setCursorPosition(caret);
            } else {
                refuse();
                return;
            }
        }
    }

    switch (code) {
    case kCtrlC:
        copy();
        break;
    case kCtrlV:
        paste();
        break;
    case kCtrlX:
        cut();
        break;
    case kBackspace:
        backspace();
        break;
    default:
        insert(QString(key));
        break;
    }
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    m_focusedByMouse = event->reason() == Qt::MouseFocusReason;
    if (m_inside || event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    m_inside = true;
    platform::runtime::runGuarded(this, [this] { rewriteText(); });
    QLineEdit::focusInEvent(event);
    emit entered();
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    // A popup or another window taking the focus is not leaving the control.
    if (!m_inside || event->reason() == Qt::PopupFocusReason
        || event->reason() == Qt::ActiveWindowFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    QLineEdit::focusOutEvent(event);
    bool passed = false;
    bool threw = true;
    platform::runtime::runGuarded(this, [&] {
        passed = ValidaFaixa();
        threw = false;
    });
    if (threw)
        m_inside = false; // the error was reported; the focus has gone
    if (!passed)
        return;
    m_inside = false;
    update();
    emit exited();
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    // Qt gives the focus before it delivers the press, so the press that
    // focused the box is known from the focus reason.
    const bool focusingPress = std::exchange(m_focusedByMouse, false) || !hasFocus();
    QLineEdit::mousePressEvent(event);
    m_selectOnRelease = focusingPress && event->button() == Qt::LeftButton;
    if (m_selectOnRelease)
        selectAll();
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The press that focused the box landed inside the new selection, so
    // the edit takes the release for the end of a click in a selection and
    // drops it; the whole text stays selected instead.
    QLineEdit::mouseReleaseEvent(event);
    if (std::exchange(m_selectOnRelease, false))
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    r = r.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(r, int(alignment()), paintedText());
}
