/*
 * Shows one page of a Document at a time in a scroll area, and starts the generation and printing
 * of a report. Generation runs inside generate(), which lets Qt process events between pages, so
 * other methods of the viewer, even its destructor, can run before it returns; m_generating and
 * the guarded pointers exist for that. Changes of document, zoom, margin or size recompute the
 * scroll ranges, and painting derives the scale and sheet position afresh from the current state.
 */
#include "viewer.h"

#include "document.h"
#include "page_renderer.h"
#include "printer_device.h"
#include "report.h"
#include "report_archive.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>

namespace platform::report {

namespace {
    constexpr int scrollIncrement = 20; // pixels per arrow step
}

Viewer::Viewer(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(scrollIncrement);
    verticalScrollBar()->setSingleStep(scrollIncrement);
}

// Only asks the report to stop. The flag, the status text and the scroll bars are settled in
// generate() once the report returns.
void Viewer::cancel()
{
    if (m_report && m_generating)
        m_report->cancel();
}

// May run inside generate() when an event processed there deletes the viewer; generate() then
// notices through its guarded pointer. The report is held by a plain pointer, so it must still
// exist here or have been detached with setReport(nullptr).
Viewer::~Viewer()
{
    if (m_report) {
        if (m_generating)
            m_report->cancel();
        m_report->setScreenHandler({});
    }
}

// The viewer does not own the report. The old one loses its handler before the new one is stored,
// and passing null just detaches.
void Viewer::setReport(Report* report)
{
    if (m_report == report)
        return;
    if (m_report)
        m_report->setScreenHandler({});
    m_report = report;
    if (m_report) {
        // The handler is kept by the report, so it captures a guarded pointer instead of this and
        // does nothing once the viewer is gone.
        QPointer<Viewer> self(this);
        m_report->setScreenHandler([self](Report&) {
            if (self)
                self->generate();
        });
    }
}

void Viewer::generate()
{
    // Events processed during a run can ask for another one; a nested call is ignored.
    if (!m_report || m_generating)
        return;
    // The local shared pointer keeps the document alive for the running report even if the viewer
    // is deleted or shows another document meanwhile. It is also put on show at once, so finished
    // pages can be browsed.
    auto document = std::make_shared<Document>(m_report->pageSetup());
    m_document = document;
    // Page 0 means that there is nothing to draw yet.
    m_page = 0;
    m_generating = true;
    setStatus(tr("Gerando página %1").arg(1));
    viewport()->update();

    QPointer<Viewer> self(this);
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    GenerateOptions options;
    options.pageFinished = [self, &sinceEvents](const Document& doc, int index) {
        if (!self)
            return;
        // index counts from 0, so after index 0 the page being worked on is number 2.
        self->setStatus(tr("Gerando página %1").arg(index + 2));
        if (index == 0) {
            self->m_page = 1;
            self->updateScrollBars();
            self->viewport()->update();
            emit self->pageChanged(1);
        }
        // Keep the window alive on long reports: the first page is drawn
        // right away, and the user may page through what is ready or close
        // the window (which cancels) while the rest is generated.
        if (index == 0 || sinceEvents.elapsed() > 100) {
            // The viewer may be destroyed in this call, so after it only the local timer is
            // touched.
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            sinceEvents.restart();
        }
    };
    Report* report = m_report;
    try {
        report->generate(*document, options);
    } catch (...) {
        // Without this reset later calls of generate() and print() would be refused. The members
        // may be touched only if the viewer still exists; the exception goes on to the caller
        // either way.
        if (self) {
            m_generating = false;
            setStatus(tr("Erro ao gerar o relatório"));
        }
        throw;
    }
    if (!self)
        return;
    m_generating = false;
    if (document->isCancelled()) {
        setStatus(tr("Cancelado"));
    } else {
        // Normally the callback has already chosen page 1; this covers a document with pages where
        // no page was selected.
        if (m_page == 0 && document->pageCount() > 0) {
            m_page = 1;
            emit pageChanged(1);
        }
        showPageStatus();
    }
    updateScrollBars();
    viewport()->update();
}

// A null or empty document selects page 0 and clears the status. pageChanged is emitted even when
// the number stays the same, because the content behind it is new.
void Viewer::setDocument(std::shared_ptr<Document> document, const QString& title)
{
    m_document = std::move(document);
    m_title = title;
    m_page = m_document && m_document->pageCount() > 0 ? 1 : 0;
    updateScrollBars();
    viewport()->update();
    emit pageChanged(m_page);
    showPageStatus();
}

void Viewer::openArchive(const QString& fileName)
{
    QString title;
    // Reading comes before any change to the viewer, so if it throws, the current document stays
    // on show.
    std::shared_ptr<Document> document = ReportArchive::read(fileName, &title);
    setDocument(std::move(document), title);
}

int Viewer::pageCount() const { return m_document ? m_document->pageCount() : 0; }

void Viewer::gotoPage(int page)
{
    const int count = pageCount();
    if (count == 0)
        return;
    // With 5 pages on show, a request for 9 becomes 5. During generation the upper limit is the
    // number of pages finished so far.
    const int clamped = std::clamp(page, 1, count);
    // A request outside the report still signals, so a page box that asked
    // for it shows the page really on screen.
    if (clamped == m_page && clamped == page)
        return;
    page = clamped;
    m_page = page;
    viewport()->update();
    emit pageChanged(m_page);
    // While generating, the status line belongs to the progress text.
    if (!m_generating)
        showPageStatus();
}

void Viewer::setZoomSetting(ZoomSetting setting)
{
    m_zoomSetting = setting;
    updateScrollBars();
    viewport()->update();
}

void Viewer::setZoomPercentage(int percentage)
{
    m_zoomPercentage = std::clamp(percentage, 1, 1000);
    m_zoomSetting = ZoomSetting::Percentage;
    updateScrollBars();
    viewport()->update();
}

void Viewer::setDeadSpace(int pixels)
{
    m_deadSpace = std::max(0, pixels);
    updateScrollBars();
    viewport()->update();
}

// At 96 dpi this is about 3.78 pixels.
double Viewer::pixelsPerMm() const { return logicalDpiX() / 25.4; }

double Viewer::effectiveZoom() const
{
    if (m_zoomSetting == ZoomSetting::Percentage)
        return m_zoomPercentage;
    const PageSetup setup = m_document ? m_document->pageSetup()
        : m_report                     ? m_report->pageSetup()
                                       : PageSetup::a4();
    const double natW = toMm(setup.pageWidth()) * pixelsPerMm();
    const double natH = toMm(setup.pageHeight()) * pixelsPerMm();
    // At least one pixel is assumed, so the zoom stays above zero when the margins use up the
    // whole viewport.
    const double availW = std::max(1, viewport()->width() - 2 * m_deadSpace);
    const double availH = std::max(1, viewport()->height() - 2 * m_deadSpace);
    // A page 210 mm wide takes 793.7 pixels at 96 dpi; a viewport of 854 with margins of 30 leaves
    // 794, so the zoom is about 100 percent. WholePage takes the smaller of the two ratios so that
    // both dimensions fit.
    double zoom = availW / natW;
    if (m_zoomSetting == ZoomSetting::WholePage)
        zoom = std::min(zoom, availH / natH);
    return zoom * 100.0;
}

QSizeF Viewer::pageSizePixels(double scale) const
{
    const PageSetup setup = m_document ? m_document->pageSetup()
        : m_report                     ? m_report->pageSetup()
                                       : PageSetup::a4();
    return QSizeF(toMm(setup.pageWidth()) * scale, toMm(setup.pageHeight()) * scale);
}

void Viewer::updateScrollBars()
{
    const double scale = pixelsPerMm() * effectiveZoom() / 100.0;
    const QSizeF page = pageSizePixels(scale);
    const int contentW = static_cast<int>(page.width()) + 2 * m_deadSpace;
    const int contentH = static_cast<int>(page.height()) + 2 * m_deadSpace;
    const QSize view = viewport()->size();
    // The range is what sticks out of the view: content of 854 pixels in a view of 800 scrolls
    // from 0 to 54, and content that fits gets an empty range.
    horizontalScrollBar()->setRange(0, std::max(0, contentW - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, contentH - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void Viewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// Nothing is shifted here; paintEvent() reads the scroll bar positions and draws the sheet at its
// new place.
void Viewer::scrollContentsBy(int, int) { viewport()->update(); }

void Viewer::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (!m_document || m_page < 1 || m_page > m_document->pageCount())
        return;
    const double scale = pixelsPerMm() * effectiveZoom() / 100.0;
    const QSizeF size = pageSizePixels(scale);
    double x = m_deadSpace - horizontalScrollBar()->value();
    // A sheet that fits with its margins is centred horizontally; otherwise it starts at the
    // margin, moved left by the scroll position. Vertically it always starts at the top margin.
    if (size.width() + 2 * m_deadSpace < viewport()->width())
        x = (viewport()->width() - size.width()) / 2;
    const double y = m_deadSpace - verticalScrollBar()->value();
    const QRectF sheet(QPointF(x, y), size);
    painter.fillRect(sheet.translated(3, 3), palette().color(QPalette::Shadow));
    painter.fillRect(sheet, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PageRenderer renderer(*m_document, painter, scale);
    // The renderer counts pages from 0, the viewer from 1.
    renderer.render(m_page - 1, sheet.topLeft());
}

void Viewer::setStatus(const QString& status)
{
    // An unchanged text sends no signal.
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(m_status);
}

void Viewer::showPageStatus()
{
    if (pageCount() > 0)
        setStatus(tr("Página %1 de %2").arg(m_page).arg(pageCount()));
    else
        setStatus(QString());
}

bool Viewer::print()
{
    if (m_generating)
        return false;
    std::shared_ptr<Document> document = m_document;
    // A missing or unfinished document, such as one left by a cancelled run, is generated again
    // for printing. The local pointer owns the result, and the pages on show are not replaced.
    // Without a report the document is printed as it is.
    if (m_report && (!document || !document->isComplete()))
        document = std::shared_ptr<Document>(m_report->generate().release());
    if (!document)
        return false;
    const QString title = m_report ? m_report->documentName() : m_title;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    PrinterDevice::Options options;
    // Counted from 0, so it is -1 when no page is on show.
    options.currentPage = m_page - 1;
    options.title = title;
    if (m_report) {
        options.allowPrintToFile = m_report->allowPrintToFile();
        options.allowPrintToArchive = m_report->allowPrintToArchive();
        if (m_report->allowPrintToFile() && !m_report->outputFileName().isEmpty())
            printer.setOutputFileName(m_report->outputFileName());
    } else {
        // An archive on show may go to a file again.
        options.allowPrintToFile = true;
        options.allowPrintToArchive = true;
    }
    return PrinterDevice::print(*document, printer, options);
}

} // namespace platform::report
