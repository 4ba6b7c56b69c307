#pragma once
// Types a date into a masked date field as a clerk does: the field emptied, the cursor at its
// start, the digits typed (the slashes are the mask's own). "31/02/2026" stays on screen as typed.

#include <QLineEdit>
#include <QTest>

namespace korvo::testing {

inline void typeDate(QLineEdit* field, const char* text)
{
    field->clear();
    field->setFocus();
    field->home(false);
    QTest::keyClicks(field, QString::fromLatin1(text).remove(QLatin1Char('/')));
}

} // namespace korvo::testing
