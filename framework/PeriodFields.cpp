/*
 * Supplies the invalid-date messages and stops a report action when a date field holds unusable
 * text, by showing a box and then throwing the silent abort.
 */
#include "framework/PeriodFields.h"

#include "platform/runtime/silent_abort.h"
#include "platform/widgets/nullable_date_edit.h"

namespace framework {

const platform::lang::Translated& startDateNotADate()
{
    static const platform::lang::Translated text { QStringLiteral("Data inicial inválida: %1"),
        QStringLiteral("Fecha inicial inválida: %1"), QStringLiteral("Invalid start date: %1") };
    return text;
}

const platform::lang::Translated& endDateNotADate()
{
    static const platform::lang::Translated text { QStringLiteral("Data final inválida: %1"),
        QStringLiteral("Fecha final inválida: %1"), QStringLiteral("Invalid end date: %1") };
    return text;
}

void refuseTextThatIsNotADate(platform::widgets::NullableDateEdit* field, const QString& message,
    platform::runtime::MsgDlgType type)
{
    // Goes on when the field has text but no date value; a blank field and a valid date both
    // return here.
    if (field->isBlank() || !field->isEmpty())
        return;
    platform::runtime::messageDlg(
        message.arg(field->displayText()), type, platform::runtime::MsgButton::OK);
    // Done before the throw, since nothing after it runs; the selection lets new typing replace
    // the bad text.
    field->setFocus();
    field->selectAll();
    throw platform::runtime::SilentAbort();
}

} // namespace framework
