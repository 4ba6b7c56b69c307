/*
 * Swaps the interactive parts of the module for callbacks that need no user, when the host's
 * environment asks for it. Error windows, message boxes, previews and folder prints become single
 * records on standard output, while actions, previews that showed pages and finished files are
 * also counted through the host channel. installHostScriptMode() registers it all, and the PDF
 * folder decides which of two print handlers is used. The callbacks stay registered after it
 * returns, so they must not hold references to its locals.
 */
#include "reports/common/HostScriptMode_p.h"

#include "data/ModuleSession.h"
#include "framework/ReportActionGuard.h"
#include "framework/TF_Erro.h"
#include "framework/preview/TF_Preview.h"
#include "platform/report/print_dialog.h"
#include "platform/report/printer_device.h"
#include "platform/report/viewer.h"
#include "platform/runtime/ui/message_box.h"
#include "reports/common/HostChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>

#include <cstdio>

namespace korvo::module {

namespace {

    const char* typeWord(platform::runtime::MsgDlgType type)
    {
        switch (type) {
        case platform::runtime::MsgDlgType::Warning:
            return "warning";
        case platform::runtime::MsgDlgType::Error:
            return "error";
        case platform::runtime::MsgDlgType::Confirmation:
            return "confirmation";
        default:
            return "information";
        }
    }

    // Flushed at once: standard output is block-buffered when it is a pipe, and a host reading
    // along would otherwise get the line late.
    void reportMessage(const char* type, const QString& text)
    {
        std::fprintf(stdout, "MESSAGE %s \"%s\"\n", type, qPrintable(text));
        std::fflush(stdout);
    }

    // Without a PDF folder the script drives the print step itself; a PDF file or
    // report archive written from there is the action's print, counted once it is
    // whole under its name.
    void countFilesOfThePrintStep()
    {
        // A dialog that is not accepted returns false before the callback is set, so a cancelled
        // print adds no file.
        platform::report::PrinterDevice::setDialogHandler(
            [](platform::report::PrintRequest& request) {
                platform::report::PrintDialog dialog(request);
                if (dialog.exec() != QDialog::Accepted)
                    return false;
                request.printedToFile
                    = [](const QString& file) { korvo::hostchannel::addPrinted(file); };
                return true;
            });
    }

    // Every print goes to a PDF file of its own in `pdfDir`, without the print step.
    void printIntoFolder(const QString& pdfDir)
    {
        // The folder is captured by value because the handler outlives this call.
        platform::report::PrinterDevice::setDialogHandler(
            [pdfDir](platform::report::PrintRequest& request) {
                QPrinter& printer = request.printer;
                // Copied so that the callback below carries the number itself and does not reach
                // back into the request, which may be gone when it runs.
                const int pageCount = request.pageCount;
                // Static, so numbering runs on through the whole process and prints do not share a
                // name: a module named "abc" writes abc-1.pdf, then abc-2.pdf.
                static int printed = 0;
                const QString path = QDir(pdfDir).filePath(
                    QStringLiteral("%1-%2.pdf").arg(korvo::data::moduleName()).arg(++printed));
                QDir().mkpath(pdfDir);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(path);
                // Told only once the file is whole and in place; a print that
                // fails shows the error window instead.
                request.printedToFile = [pageCount](const QString& file) {
                    std::fprintf(stdout, "PRINTED %s pages=%d\n", qPrintable(file), pageCount);
                    std::fflush(stdout);
                    korvo::hostchannel::addPrinted(file);
                };
                return true;
            });
    }

} // namespace

void installHostScriptMode()
{
    if (!korvo::hostchannel::scriptMode())
        return;
    TF_Erro::setDisplayListener([](const QString& shown) { reportMessage("error", shown); });
    framework::ReportActionGuard::setStartedListener([] { korvo::hostchannel::countAction(); });
    // Answers without showing a box: the default button if there is one, else the first button
    // offered, else OK. With Yes and No offered in that order and no default, the answer is Yes.
    platform::runtime::setMessageBoxHook([](const platform::runtime::MessageBoxRequest& request) {
        reportMessage(typeWord(request.type), request.text);
        if (request.defaultButton != platform::runtime::MsgButton::None)
            return request.defaultButton;
        return request.buttons.isEmpty() ? platform::runtime::MsgButton::OK
                                         : request.buttons.first();
    });
    // Stands in for the modal loop: the window is shown and events are pumped here, since the
    // report needs them to make progress. The wait ends once the window has executed and its
    // viewer has stopped generating, or after 120 seconds, in which case the pages made so far are
    // reported.
    TF_Preview::setModalRunner([](TF_Preview& window) {
        window.show();
        QElapsedTimer clock;
        clock.start();
        while ((!window.Executed || window.ppViewer1->isGenerating()) && clock.elapsed() < 120'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const int pages = window.ppViewer1->pageCount();
        std::fprintf(stdout, "PREVIEW pages=%d\n", pages);
        std::fflush(stdout);
        // An empty preview is left uncounted, so the host can see that the action showed nothing.
        if (pages > 0)
            korvo::hostchannel::countPreview();
        // Closed only after the page count has been read from its viewer.
        window.close();
    });
    const QString pdfDir = korvo::hostchannel::pdfFolder();
    if (pdfDir.isEmpty())
        countFilesOfThePrintStep();
    else
        printIntoFolder(pdfDir);
}

} // namespace korvo::module
