#pragma once
#include <QString>

#include <functional>

class QPrinter;

namespace platform::report {

class Document;

// What the print step is asked and what the user chose in it.
struct PrintRequest
{
    QPrinter& printer; // printer, page range, copies; a PDF file: PdfFormat and its name
    int pageCount = 0;
    int currentPage = -1; // 0-based page on show in a viewer; -1 when there is none
    bool allowPrintToFile = false; // the pages may go to a file instead of a printer
    bool allowPrintToArchive = false; // ... and that file may be a report archive
    // Chosen by the dialog: keep the pages in this report archive (".raf")
    // instead of printing them.
    QString archiveFileName;
    // Set by the print step when it wants to know: called with the file's
    // name once the pages are in it (a PDF or an archive), whole and under
    // that name. Not called when the pages go to a printer or fail.
    std::function<void(const QString& fileName)> printedToFile;
};

// Prints a document on a QPrinter, through the print step when asked. The
// print step may send the pages to a PDF file or, where allowed, keep them in
// a report archive instead.
class PrinterDevice
{
public:
    // The print step: may change the printer (page range, copies, output
    // file) or choose an archive, and returns false when the user cancels.
    // The default shows PrintDialog; tests and script runs replace it.
    using DialogHandler = std::function<bool(PrintRequest& request)>;
    static void setDialogHandler(DialogHandler handler);
    static void resetDialogHandler();

    struct Options
    {
        bool showDialog = true;
        bool allowPrintToFile = false;
        bool allowPrintToArchive = false;
        int currentPage = -1; // for the dialog's "current page"
        QString title; // the archive's document name
    };

    // Prints the pages the printer's range selects (all, a range, or the
    // current page), or writes them to the archive the print step chose.
    // False when the dialog was cancelled. A file takes its name only once
    // written whole; throws platform::runtime::Exception when it cannot be
    // (a file already there then stays as it was).
    static bool print(const Document& document, QPrinter& printer, const Options& options);
};

} // namespace platform::report
