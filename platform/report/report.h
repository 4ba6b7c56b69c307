#pragma once
#include "band.h"
#include "document.h"
#include "group.h"
#include "page_setup.h"

#include "platform/runtime/format_settings.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::report {

class Pipeline;

struct GenerateOptions
{
    // Runs after each page is complete (its footer printed). The viewer shows
    // the first page from here and keeps its window responsive.
    std::function<void(const Document&, int pageIndex)> pageFinished;
};

// A banded report defined in code. Generation walks the pipeline once:
// page header at the top of every page, the title once under the first page
// header, group headers and footers around the lines of each group, detail
// per row, summary at the end, page footer at the bottom of every page (the
// body never runs into it). A band that does not fit goes to the next page;
// a band stretched by word-wrapped text continues there instead. Kept-together
// groups and sub-reports move to a new page as a whole when they fit on one.
// Output goes to a page model that every device draws.
//
// Devices ("Screen", "Printer", "PDFFile", "ArchiveFile") follow the
// report's device type when print() is called.
class Report
{
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup& pageSetup() { return m_pageSetup; }
    const PageSetup& pageSetup() const { return m_pageSetup; }

    Band& title() { return m_title; }
    Band& pageHeader() { return m_pageHeader; }
    Band& detail() { return m_detail; }
    Band& pageFooter() { return m_pageFooter; }
    Band& summary() { return m_summary; }

    // Groups are added from the outermost to the innermost.
    Group& addGroup(const QString& fieldName);
    int groupCount() const { return static_cast<int>(m_groups.size()); }
    Group& group(int index) { return *m_groups.at(index); }

    // Without a pipeline the detail band prints once (a one-record report,
    // such as a form or a bank slip).
    void setPipeline(Pipeline* pipeline) { m_pipeline = pipeline; }
    Pipeline* pipeline() const { return m_pipeline; }

    // Formats of data fields and system variables; default: the module's
    // platform::runtime::formatSettings() at the time of generation.
    void setFormatSettings(const platform::runtime::FormatSettings& settings)
    {
        m_settings = settings;
    }
    const platform::runtime::FormatSettings& formatSettings() const;

    // Runs once before generation starts.
    void setBeforePrint(std::function<void()> handler) { m_beforePrint = std::move(handler); }

    // The moment printed by date and time variables; by default the clock
    // when generation starts. A fixed moment is for tests and reprints.
    void setPrintDateTime(const QDateTime& moment) { m_fixedMoment = moment; }
    QDateTime printDateTime() const { return m_moment; }

    // Document name for print jobs and the PDF title.
    void setDocumentName(const QString& name) { m_documentName = name; }
    QString documentName() const { return m_documentName; }

    std::unique_ptr<Document> generate(const GenerateOptions& options = {});
    // Generates into a document the caller already shows (pages appear as
    // they are finished). Errors of before-print handlers propagate; the
    // document then stays incomplete.
    void generate(Document& into, const GenerateOptions& options = {});
    // Asks a running generation (or PDF output) to stop at the next line or
    // page; the document is left incomplete and marked cancelled.
    void cancel() { m_cancel = true; }
    bool cancelRequested() const { return m_cancel; }
    bool isGenerating() const { return m_generating; }

    // Devices.
    static QString screenDevice() { return QStringLiteral("Screen"); }
    static QString printerDevice() { return QStringLiteral("Printer"); }
    static QString pdfDevice() { return QStringLiteral("PDFFile"); }
    // The generated pages kept in a report archive (see ReportArchive).
    static QString archiveDevice() { return QStringLiteral("ArchiveFile"); }
    void setDeviceType(const QString& device) { m_device = device; }
    QString deviceType() const { return m_device; }
    void setOutputFileName(const QString& fileName) { m_outputFileName = fileName; }
    QString outputFileName() const { return m_outputFileName; }
    void setShowPrintDialog(bool show) { m_showPrintDialog = show; }
    bool showPrintDialog() const { return m_showPrintDialog; }
    // The print step may send the pages to a PDF file instead of a printer
    // and, with the archive allowed too, keep them in a report archive.
    void setAllowPrintToFile(bool allow) { m_allowPrintToFile = allow; }
    bool allowPrintToFile() const { return m_allowPrintToFile; }
    void setAllowPrintToArchive(bool allow) { m_allowPrintToArchive = allow; }
    bool allowPrintToArchive() const { return m_allowPrintToArchive; }
    // Where the device "ArchiveFile" writes.
    void setArchiveFileName(const QString& fileName) { m_archiveFileName = fileName; }
    QString archiveFileName() const { return m_archiveFileName; }
    // What "Screen" does: a viewer registers itself here; without one print()
    // opens a modal preview window of its own.
    void setScreenHandler(std::function<void(Report&)> handler) { m_screen = std::move(handler); }

    // Generates and sends the pages to the device type. Returns false when
    // the user cancelled the print dialog or the generation was cancelled.
    // Throws platform::runtime::Exception when the output cannot be written
    // or the device type is unknown.
    bool print();

private:
    friend class detail::Generator;
    PageSetup m_pageSetup = PageSetup::a4();
    Band m_title { BandKind::Title };
    Band m_pageHeader { BandKind::PageHeader };
    Band m_detail { BandKind::Detail };
    Band m_pageFooter { BandKind::PageFooter };
    Band m_summary { BandKind::Summary };
    std::vector<std::unique_ptr<Group>> m_groups;
    Pipeline* m_pipeline = nullptr;
    std::optional<platform::runtime::FormatSettings> m_settings;
    std::function<void()> m_beforePrint;
    QDateTime m_fixedMoment;
    QDateTime m_moment;
    QString m_documentName;
    std::atomic<bool> m_cancel { false };
    bool m_generating = false;

    QString m_device = QStringLiteral("Screen");
    QString m_outputFileName;
    bool m_showPrintDialog = true;
    bool m_allowPrintToFile = false;
    bool m_allowPrintToArchive = false;
    QString m_archiveFileName;
    std::function<void(Report&)> m_screen;
};

} // namespace platform::report
