#include "printer_device.h"

#include "document.h"
#include "paged_output_p.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace platform::report {

namespace {

    bool defaultDialog(QPrinter& printer, int pageCount, bool allowPrintToFile)
    {
        QPrintDialog dialog(&printer);
        dialog.setMinMax(1, std::max(1, pageCount));
        QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange
            | QAbstractPrintDialog::PrintCurrentPage | QAbstractPrintDialog::PrintShowPageSize;
        if (allowPrintToFile)
            options |= QAbstractPrintDialog::PrintToFile;
        dialog.setOptions(options);
        return dialog.exec() == QDialog::Accepted;
    }

    PrinterDevice::DialogHandler& handler()
    {
        static PrinterDevice::DialogHandler h = defaultDialog;
        return h;
    }

} // namespace

void PrinterDevice::setDialogHandler(DialogHandler h)
{
    handler() = h ? std::move(h) : DialogHandler(defaultDialog);
}

void PrinterDevice::resetDialogHandler() { handler() = defaultDialog; }

bool PrinterDevice::print(const Document& document, QPrinter& printer, bool showDialog,
    bool allowPrintToFile, int currentPage)
{
    const int count = document.pageCount();
    if (count == 0)
        return true;
    printer.setFromTo(0, 0);
    if (showDialog && !handler()(printer, count, allowPrintToFile))
        return false;
    int from = 0;
    int to = count - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::clamp(printer.fromPage() - 1, 0, count - 1);
        to = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : count - 1, from, count - 1);
    } else if (printer.printRange() == QPrinter::CurrentPage && currentPage >= 0) {
        from = to = std::clamp(currentPage, 0, count - 1);
    }
    return detail::renderPages(document, printer, from, to, nullptr);
}

} // namespace platform::report
