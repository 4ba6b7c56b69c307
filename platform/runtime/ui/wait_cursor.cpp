/*
 * Pushes and pops Qt's override-cursor stack, so the hourglass stays until the outermost object
 * dies.
 */
#include "platform/runtime/ui/wait_cursor.h"

#include <QApplication>
#include <QCursor>

namespace platform::runtime {

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace platform::runtime
