#pragma once
// Text rules of the original platform that differ from Qt's: upper case of
// the letters a to z only (accented letters stay as they are), and trimming
// of every character up to U+0020 (blanks and control characters).

#include "platform/runtime/runtime_export.h"

#include <QString>

namespace platform::runtime {

PLATFORM_RUNTIME_EXPORT QString asciiUpper(const QString& text);
PLATFORM_RUNTIME_EXPORT QString trimControl(const QString& text);

} // namespace platform::runtime
