#pragma once
// Entry-point code shared by both report modules: the start-up block, the
// session take-over, the show of a report form and the tear-down. Each module
// binds it to its own report form and exports thin extern "C" wrappers.

#include "platform/db/connection.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace platform::runtime {
class Form;
}

namespace korvo::module {

// Creates the module-wide objects (the search dialogs, the error window, then
// the data module, last) and sets the short date format. Runs once, at load.
void IniciaBiblioteca(const QString& moduleName);

// Takes over the host's connection, its session parameters and its language.
void DBSync(platform::db::DBHandle handle);

// Shows a freshly created report form: modally (after the server-clock check)
// and then frees it, or modelessly and leaves it alive.
void ExibeRelatorio(platform::runtime::Form* form, bool modal);

// Frees the module-wide objects but the grid search dialog.
void LibExit();

// Unload: deletes whatever the application object still owns (everything when
// LibExit was not called), then the application object itself.
void FinalizaBiblioteca();

// The message of the refused modal show.
inline const QString kClockSkewMessage
    = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// The local clock ExibeRelatorio compares the server's with; tests inject one.
void setLocalClock(std::function<QDateTime()> clock);

// True when two clocks differ by more than three hours (exactly three passes).
bool clocksTooFarApart(const QDateTime& server, const QDateTime& local);

// Runs one export body: nothing escapes to the host. A failure is written to
// standard error and handed to the host through the host channel
// (HostChannel.h: the export error, cleared at the start of each call).
void runExport(const char* exportName, const std::function<void()>& body) noexcept;

} // namespace korvo::module
