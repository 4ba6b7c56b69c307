#pragma once
// korvo-host --archive: the preview window on a report archive (a report
// printed to a ".raf" file), with no module and no database behind it.

#include "host/ScriptRunner.h"

#include <QList>
#include <QString>

namespace korvo::host {

// Shows the archive in the preview window until it closes and returns the
// host's exit status: 0 when it was shown, 2 when the file cannot be read or
// is not a whole report archive (said on standard error, no window shown).
// Under a script (`scripted`), prints PREVIEW pages=N as the window opens,
// runs the steps inside it, closes it after the last one, and returns 5 when
// a step failed.
int showArchive(const QString& fileName, const QList<ScriptStep>& steps, bool scripted);

} // namespace korvo::host
