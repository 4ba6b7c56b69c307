/*
 * Holds a date purely as masked text, which date() parses afresh on each call and setDate()
 * writes.
 */
#include "platform/widgets/nullable_date_edit.h"

namespace platform::widgets {

NullableDateEdit::NullableDateEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

QDate NullableDateEdit::date() const
{
    return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
}

bool NullableDateEdit::isBlank() const
{
    // The mask's slashes stay in text() with nothing typed, so testing for an empty string would
    // not do.
    for (const QChar c : text()) {
        if (c.isDigit())
            return false;
    }
    return true;
}

void NullableDateEdit::setDate(const QDate& date)
{
    if (date.isValid())
        setText(date.toString(QStringLiteral("dd/MM/yyyy")));
    else
        clear();
}

} // namespace platform::widgets
