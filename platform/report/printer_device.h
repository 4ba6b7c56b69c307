#pragma once
#include <functional>

class QPrinter;

namespace platform::report {

class Document;

// Prints a document on a QPrinter, through the print dialog when asked.
class PrinterDevice
{
public:
    // The dialog step: may change the printer (page range, copies, output
    // file) and returns false when the user cancels. The default shows
    // QPrintDialog; tests and script runs replace it.
    using DialogHandler
        = std::function<bool(QPrinter& printer, int pageCount, bool allowPrintToFile)>;
    static void setDialogHandler(DialogHandler handler);
    static void resetDialogHandler();

    // Prints the pages the printer's range selects (all, a range, or the
    // current page when currentPage >= 0 is given). False when the dialog was
    // cancelled.
    static bool print(const Document& document, QPrinter& printer, bool showDialog,
        bool allowPrintToFile, int currentPage = -1);
};

} // namespace platform::report
