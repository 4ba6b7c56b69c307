#pragma once
#include <QAbstractScrollArea>

#include <memory>

namespace platform::report {

class Document;
class Report;

// Screen device of the reports: shows one page of the page model in a scroll
// box, with zoom and page navigation. Page numbers are 1-based and clamped to
// the report's pages. Generation shows the first page as soon as it is
// finished and keeps the window responsive while the rest is generated; the
// status text says what the viewer is doing.
class Viewer : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    // The report "Screen" prints into; the viewer registers itself as the
    // report's screen handler (and unregisters when it goes).
    void setReport(Report* report);
    Report* report() const { return m_report; }

    // Generates the report into the viewer (what the report's print() does
    // with the device "Screen").
    void generate();
    bool isGenerating() const { return m_generating; }
    // Stops a generation in progress (the pages so far stay on show).
    void cancel();
    // Shows an already generated document; `title` names it for printing
    // when no report does.
    void setDocument(std::shared_ptr<Document> document, const QString& title = {});
    // Shows the pages kept in a report archive (no report, no data needed).
    // Throws platform::runtime::Exception when the file is not an archive.
    void openArchive(const QString& fileName);
    const Document* document() const { return m_document.get(); }

    int pageCount() const;
    int absolutePageNo() const { return m_page; }
    // Shows a page, clamped to 1..pageCount. pageChanged is emitted when the
    // page changes, and also when the request was out of range.
    void gotoPage(int page);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(m_page - 1); }
    void nextPage() { gotoPage(m_page + 1); }
    void lastPage() { gotoPage(pageCount()); }

    ZoomSetting zoomSetting() const { return m_zoomSetting; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return m_zoomPercentage; }
    // Sets the zoom setting to Percentage.
    void setZoomPercentage(int percentage);
    // The scale in effect (percent of the real size), whatever the setting.
    double effectiveZoom() const;

    int deadSpace() const { return m_deadSpace; }
    void setDeadSpace(int pixels);

    QString status() const { return m_status; }

    // Prints the report (or the archive on show) on the printer through the
    // print step (the page shown is its current page). False when cancelled.
    bool print();

signals:
    void pageChanged(int page);
    void statusChanged(const QString& status);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void setStatus(const QString& status);
    void updateScrollBars();
    QSizeF pageSizePixels(double scale) const;
    double pixelsPerMm() const;
    void showPageStatus();

    Report* m_report = nullptr;
    std::shared_ptr<Document> m_document;
    QString m_title;
    int m_page = 0;
    ZoomSetting m_zoomSetting = ZoomSetting::PageWidth;
    int m_zoomPercentage = 100;
    int m_deadSpace = 30;
    QString m_status;
    bool m_generating = false;
};

} // namespace platform::report
