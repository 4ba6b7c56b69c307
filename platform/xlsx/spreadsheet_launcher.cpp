/*
 * Hands an existing file to an outside program, checking that it exists before starting anything.
 * A missing file and a failed start both end in an exception, so the caller can tell that this
 * slot did not work. Callers get their launcher from spreadsheetLauncher(), which prefers the
 * pointer kept by setSpreadsheetLauncher() over a built-in desktop object.
 */
#include "platform/xlsx/spreadsheet_launcher.h"

#include "platform/runtime/exception.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <utility>

namespace platform::xlsx {

using platform::runtime::Exception;

namespace {

    // Returns the pointer by reference, so the getter and the setter work on the same variable.
    SpreadsheetLauncher*& installed()
    {
        static SpreadsheetLauncher* launcher = nullptr;
        return launcher;
    }

} // namespace

void DesktopSpreadsheetLauncher::openInExcel(const QString& file)
{
    if (!QFileInfo::exists(file))
        throw Exception(QStringLiteral("Arquivo não encontrado: %1").arg(file));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        throw Exception(QStringLiteral("Nenhum programa abre o arquivo %1").arg(file));
}

void DesktopSpreadsheetLauncher::loadComponentFromURL(const QString& url)
{
    // soffice takes a path as well as a URL; an absolute path can never be
    // read as one of its options.
    const QUrl parsed(url);
    const QString file = parsed.isLocalFile() ? parsed.toLocalFile() : QString();
    if (file.isEmpty() || !QFileInfo(file).isAbsolute() || !QFileInfo::exists(file))
        throw Exception(QStringLiteral("Arquivo não encontrado: %1").arg(url));
    if (!QProcess::startDetached(QStringLiteral("soffice"), { QStringLiteral("--calc"), file }))
        throw Exception(QStringLiteral("Não foi possível iniciar o soffice"));
}

SpreadsheetLauncher& spreadsheetLauncher()
{
    static DesktopSpreadsheetLauncher desktop;
    return installed() ? *installed() : desktop;
}

SpreadsheetLauncher* setSpreadsheetLauncher(SpreadsheetLauncher* launcher)
{
    // The caller keeps ownership of both launchers and can pass the returned pointer back to
    // restore the earlier state.
    return std::exchange(installed(), launcher);
}

} // namespace platform::xlsx
