#pragma once
// The module's own database session ("Default"). Every query of the data
// module, the routines and the forms finds "Data_Base" through it. The data
// library is linked statically into each report module with hidden symbols,
// so each module has its own session even when both share one process.

#include "platform/db/session.h"

#include <QString>

namespace korvo::data {

platform::db::Session& moduleSession();

// Names the module in the Qt connection names of a database that connects by
// itself (Qt's connection registry is process-wide). Call before the first
// use of moduleSession(); later calls have no effect.
void setModuleName(const QString& name);
QString moduleName();

} // namespace korvo::data
