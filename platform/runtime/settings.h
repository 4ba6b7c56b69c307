#pragma once

#include "platform/runtime/runtime_export.h"

#include <QString>
#include <optional>

namespace platform::runtime {

// Deployment settings (database path, ODBC data source, role password...).
// A key is looked up first in the environment, then in the key=value file
// named by the environment variable KORVO_CONFIG (blank lines and lines
// starting with '#' ignored; blanks around key and value trimmed). Values are
// never logged by this function or its callers.
PLATFORM_RUNTIME_EXPORT std::optional<QString> setting(const QString& key);

} // namespace platform::runtime
