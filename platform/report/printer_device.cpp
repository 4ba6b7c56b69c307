/*
 * Runs the print step, turns its answer into a 0-based page span and sends that span to an
 * archive, a printer or a PDF file. The dialog handler is shared by the whole process and may be
 * replaced. Handler and print() talk through the PrintRequest, whose printer is the caller's own
 * object, so changes to it outlast the call.
 */
#include "printer_device.h"

#include "document.h"
#include "paged_output_p.h"
#include "pdf_check_p.h"
#include "print_dialog.h"
#include "report_archive.h"

#include "platform/runtime/exception.h"
#include "platform/runtime/staged_file.h"

#include <QPrinter>

#include <algorithm>

namespace platform::report {

namespace {

    bool defaultDialog(PrintRequest& request)
    {
        PrintDialog dialog(request);
        return dialog.exec() == QDialog::Accepted;
    }

    PrinterDevice::DialogHandler& handler()
    {
        // Created on first use, so a handler can be set even during static initialization.
        static PrinterDevice::DialogHandler h = defaultDialog;
        return h;
    }

    // A printer whose output is a file (a PDF) draws into a staging file
    // beside it, and the file takes its name only once written whole.
    void printToFile(const Document& document, QPrinter& printer, int from, int to)
    {
        // Copied before the staging path replaces it on the printer.
        const QString fileName = printer.outputFileName();
        platform::runtime::StagedFile file(fileName);
        printer.setOutputFileName(file.stagingPath());
        // Puts the real name back on success and on an exception alike. print() reads it from the
        // printer afterwards to report the file.
        struct Restore
        {
            QPrinter& printer;
            const QString& fileName;
            ~Restore() { printer.setOutputFileName(fileName); }
        } restore { printer, fileName };
        try {
            detail::renderPages(document, printer, from, to, nullptr);
        } catch (const platform::runtime::Exception& e) {
            file.discard(e.message());
        }
        // A QPrinter reports a failed job through its state, so this is asked even when no
        // exception came.
        if (printer.printerState() == QPrinter::Error
            || printer.printerState() == QPrinter::Aborted)
            file.discard(QStringLiteral("a impressora recusou o arquivo"));
        file.commit(detail::pdfDefect);
    }

} // namespace

void PrinterDevice::setDialogHandler(DialogHandler h)
{
    // An empty handler would throw when called, so it means the default dialog.
    handler() = h ? std::move(h) : DialogHandler(defaultDialog);
}

void PrinterDevice::resetDialogHandler() { handler() = defaultDialog; }

bool PrinterDevice::print(const Document& document, QPrinter& printer, const Options& options)
{
    const int count = document.pageCount();
    if (count == 0)
        return true;
    printer.setFromTo(0, 0);
    PrintRequest request { printer, count, options.currentPage, options.allowPrintToFile,
        options.allowPrintToFile && options.allowPrintToArchive, QString(), {} };
    if (options.showDialog && !handler()(request))
        return false;
    int from = 0;
    int to = count - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // Printer pages are 1-based, the span 0-based and inclusive. With 10 pages, 3 to 20
        // becomes 2 to 9. An end of 0 means the last page.
        from = std::clamp(printer.fromPage() - 1, 0, count - 1);
        to = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : count - 1, from, count - 1);
    } else if (printer.printRange() == QPrinter::CurrentPage && options.currentPage >= 0) {
        from = to = std::clamp(options.currentPage, 0, count - 1);
    }
    if (!request.archiveFileName.isEmpty()) {
        // A replaced handler can set an archive name without permission, so the permission is
        // checked again.
        if (!request.allowPrintToArchive)
            throw platform::runtime::Exception(
                QStringLiteral("Este relatório não pode ser gravado em arquivo do relatório"));
        ReportArchive::write(document, request.archiveFileName, options.title, from, to);
        if (request.printedToFile)
            request.printedToFile(request.archiveFileName);
        return true;
    }
    // Without a file name the pages go straight to the printer, with no staging.
    if (printer.outputFileName().isEmpty())
        return detail::renderPages(document, printer, from, to, nullptr);
    printToFile(document, printer, from, to);
    if (request.printedToFile)
        request.printedToFile(printer.outputFileName());
    return true;
}

} // namespace platform::report
