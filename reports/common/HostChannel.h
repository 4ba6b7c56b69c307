#pragma once
// The channel between a host program and a report module it loaded, beside
// the three exports. Both sides include this header and share nothing else:
// the host sets environment variables before it loads the module, and the
// module hands results back through properties of the process's one
// QApplication (the host's). docs/ARCHITECTURE.md describes it.
//
// Host -> module, read once by the module's start-up:
//   KORVO_HOST_SCRIPT  non-empty: a script drives the module, nobody sits at
//                      the screen (HostScriptMode_p.h says what changes);
//   KORVO_PDF_DIR      in that mode, the folder a print writes its PDF into.
// Module -> host:
//   korvo.exportError     the failure of the last export call, empty when it
//                         ran through (an exception never crosses into the host);
//   korvo.script.actions  print or preview actions the script started,
//   korvo.script.previews previews that showed pages,
//   korvo.script.printed  PDF files and archives printed, each once it is whole.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace korvo::hostchannel {

inline constexpr char kScriptModeVariable[] = "KORVO_HOST_SCRIPT";
inline constexpr char kPdfFolderVariable[] = "KORVO_PDF_DIR";

inline constexpr char kExportError[] = "korvo.exportError";
inline constexpr char kActions[] = "korvo.script.actions";
inline constexpr char kPreviews[] = "korvo.script.previews";
inline constexpr char kPrinted[] = "korvo.script.printed";

// Host side, before loading the module.
inline void setScriptMode() { qputenv(kScriptModeVariable, "1"); }
inline void setPdfFolder(const QString& folder) { qputenv(kPdfFolderVariable, folder.toUtf8()); }

// Module side, at start-up.
inline bool scriptMode() { return !qEnvironmentVariableIsEmpty(kScriptModeVariable); }
inline QString pdfFolder() { return qEnvironmentVariable(kPdfFolderVariable); }

// Module side: what happened in an export call and in the script's actions.
inline void setExportError(const QString& failure)
{
    if (qApp)
        qApp->setProperty(kExportError, failure.isEmpty() ? QVariant() : QVariant(failure));
}

inline void countAction()
{
    if (qApp)
        qApp->setProperty(kActions, qApp->property(kActions).toInt() + 1);
}

inline void countPreview()
{
    if (qApp)
        qApp->setProperty(kPreviews, qApp->property(kPreviews).toInt() + 1);
}

inline void addPrinted(const QString& path)
{
    if (qApp)
        qApp->setProperty(kPrinted, qApp->property(kPrinted).toStringList() << path);
}

// Host side, after the calls.
inline QString exportError() { return qApp ? qApp->property(kExportError).toString() : QString(); }

// What the script's print and preview actions came to. When the script ends
// the host compares them: an action that printed or showed nothing fails the
// run.
struct Outcome
{
    int actions = 0;
    int previews = 0;
    QStringList printed;
};

inline Outcome outcome()
{
    if (!qApp)
        return {};
    return { qApp->property(kActions).toInt(), qApp->property(kPreviews).toInt(),
        qApp->property(kPrinted).toStringList() };
}

} // namespace korvo::hostchannel
