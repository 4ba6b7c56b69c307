#pragma once
// What text XML 1.0 can carry: tab, line feed, carriage return, U+0020 to
// U+D7FF, U+E000 to U+FFFD and U+10000 upwards (a whole surrogate pair). Any
// other character makes the writer's output malformed, or is dropped by it.

#include <QString>
#include <QStringView>

#include <optional>

namespace platform::soap {

// The first character of text that XML 1.0 cannot carry, as "U+0001" (a
// surrogate without its other half as itself, "U+D800"), or nothing.
std::optional<QString> firstNonXmlCharacter(QStringView text);

} // namespace platform::soap
