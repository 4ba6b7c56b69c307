#pragma once
// The line rules of the original memo: "" has no line, "a\n" one line,
// "a\nb" two; a line break is "\n" or "\r\n".

#include "platform/runtime/ascii_text.h"

#include <QString>
#include <QStringList>

namespace funrural {

QStringList memoLines(const QString& text);
inline int memoLineCount(const QString& text) { return int(memoLines(text).size()); }

// Blanks and control characters (everything up to ' ') off both ends.
using platform::runtime::trimControl;

} // namespace funrural
