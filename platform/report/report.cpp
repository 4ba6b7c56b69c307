/*
 * Generates the pages and routes them to the device named by the report. The screen gets the
 * report itself, and its viewer starts the generation; the other devices first generate a whole
 * document and stop if it was cancelled. The generating flag, the cancel flag and the print moment
 * belong to the report, so it runs one generation at a time.
 */
#include "report.h"

#include "generator_p.h"
#include "pdf_device.h"
#include "printer_device.h"
#include "report_archive.h"
#include "viewer.h"

#include "platform/runtime/exception.h"

#include <QDialog>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>

namespace platform::report {

Report::Report() = default;
Report::~Report() = default;

Group& Report::addGroup(const QString& fieldName)
{
    // Held by pointer, so references returned earlier stay valid when the vector grows.
    m_groups.push_back(std::make_unique<Group>(fieldName));
    return *m_groups.back();
}

const platform::runtime::FormatSettings& Report::formatSettings() const
{
    return m_settings ? *m_settings : platform::runtime::formatSettings();
}

std::unique_ptr<Document> Report::generate(const GenerateOptions& options)
{
    auto document = std::make_unique<Document>(m_pageSetup);
    generate(*document, options);
    return document;
}

void Report::generate(Document& into, const GenerateOptions& options)
{
    // Callbacks run during generation and could start another one on the same report.
    if (m_generating)
        throw platform::runtime::Exception(QStringLiteral("O relatório já está sendo gerado"));
    // Clears the flag on every way out, exceptions included; otherwise the report would refuse to
    // generate again.
    struct Flag
    {
        bool& flag;
        explicit Flag(bool& f)
            : flag(f)
        {
            flag = true;
        }
        ~Flag() { flag = false; }
    } generating(m_generating);
    // A cancel requested before this point is forgotten.
    m_cancel = false;
    // Taken once, so all pages show the same time.
    m_moment = m_fixedMoment.isValid() ? m_fixedMoment : QDateTime::currentDateTime();
    detail::Generator generator(*this, into, options);
    generator.run();
}

bool Report::print()
{
    if (m_device.compare(screenDevice(), Qt::CaseInsensitive) == 0) {
        if (m_screen) {
            m_screen(*this);
            return true;
        }
        // No viewer of the caller's: a plain preview window of our own.
        QDialog dialog;
        dialog.setWindowTitle(m_documentName);
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* viewer = new Viewer(&dialog);
        layout->addWidget(viewer);
        viewer->setReport(this);
        dialog.resize(900, 700);
        // Fires once exec() runs its event loop, so generation starts inside the modal window.
        QTimer::singleShot(0, viewer, [viewer] { viewer->generate(); });
        dialog.exec();
        // Detaches the report, which outlives the local dialog and its viewer.
        viewer->setReport(nullptr);
        return true;
    }
    if (m_device.compare(pdfDevice(), Qt::CaseInsensitive) == 0) {
        std::unique_ptr<Document> document = generate();
        if (document->isCancelled())
            return false;
        // The same flag that generation cleared lets cancel() stop the PDF output too.
        return PdfDevice::write(*document, m_outputFileName, m_documentName, &m_cancel);
    }
    if (m_device.compare(archiveDevice(), Qt::CaseInsensitive) == 0) {
        std::unique_ptr<Document> document = generate();
        if (document->isCancelled())
            return false;
        ReportArchive::write(*document, m_archiveFileName, m_documentName);
        return true;
    }
    if (m_device.compare(printerDevice(), Qt::CaseInsensitive) == 0) {
        std::unique_ptr<Document> document = generate();
        if (document->isCancelled())
            return false;
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(m_documentName);
        // A preset name makes the print dialog open with the file chosen; without the dialog the
        // pages go directly to that file.
        if (m_allowPrintToFile && !m_outputFileName.isEmpty())
            printer.setOutputFileName(m_outputFileName);
        PrinterDevice::Options options;
        options.showDialog = m_showPrintDialog;
        options.allowPrintToFile = m_allowPrintToFile;
        options.allowPrintToArchive = m_allowPrintToArchive;
        options.title = m_documentName;
        return PrinterDevice::print(*document, printer, options);
    }
    throw platform::runtime::Exception(
        QStringLiteral("Dispositivo de impressão desconhecido: %1").arg(m_device));
}

} // namespace platform::report
