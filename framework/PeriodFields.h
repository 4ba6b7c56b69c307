#pragma once
// The report forms' period fields: a field that holds a text that is not a date (31/02/2026,
// 12/0_/____) is named in a message of its own, and the focus goes back to it, before a form
// checks for empty fields. A blank field is left to the form's own message.

#include "platform/lang/language_dispatcher.h" // translation_table.h needs it whole
#include "platform/lang/translation_table.h"
#include "platform/runtime/ui/message_box.h"

namespace platform::widgets {
class NullableDateEdit;
}

namespace framework {

// The messages, in the three languages; %1 is the field's text as shown.
const platform::lang::Translated& startDateNotADate();
const platform::lang::Translated& endDateNotADate();

// When `field` holds a text that is not a date: `message` (with %1 replaced by the text) in a box
// of `type`, the focus and the selection on the field, and the run ends silently.
void refuseTextThatIsNotADate(platform::widgets::NullableDateEdit* field, const QString& message,
    platform::runtime::MsgDlgType type);

} // namespace framework
