/*
 * Prints a range of a document's pages on a paged device: it sets the sheet size, opens a painter,
 * draws page after page through one PageRenderer and closes the painter. Cancelling is a normal
 * return, while a device that fails to open, advance or finish raises an exception.
 */
#include "paged_output_p.h"

#include "document.h"
#include "page_renderer.h"

#include "platform/runtime/exception.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace platform::report::detail {

namespace {

    platform::runtime::Exception unfinished()
    {
        return platform::runtime::Exception(
            QStringLiteral("O dispositivo de impressão não concluiu a impressão"));
    }

} // namespace

bool renderPages(const Document& document, QPagedPaintDevice& device, int from, int to,
    const std::atomic<bool>* cancel)
{
    const PageSetup& setup = document.pageSetup();
    const double w = toMm(setup.pageWidth());
    const double h = toMm(setup.pageHeight());
    const bool landscape = w > h;
    // The size is named as the portrait sheet and the layout turns it: a page of 297 by 210
    // becomes 210 by 297 with Landscape. This has to precede painter.begin, so that the first page
    // already has it.
    const QPageSize size(landscape ? QSizeF(h, w) : QSizeF(w, h), QPageSize::Millimeter, QString(),
        QPageSize::ExactMatch);
    device.setPageLayout(
        QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
            QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));

    QPainter painter;
    if (!painter.begin(&device))
        throw platform::runtime::Exception(
            QStringLiteral("Não foi possível abrir o dispositivo de impressão"));
    // The page's own origin: drawing coordinates start at the paper's corner.
    const QRect paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // Painting starts at the paintable area's corner. If that lies 50 px inside the paper, the
    // origin is -50, which puts the sheet's corner back on the paper's.
    const QPointF origin(paper.left() - paint.left(), paper.top() - paint.top());
    const double pixelsPerMm = device.logicalDpiX() / 25.4;
    PageRenderer renderer(document, painter, pixelsPerMm);
    for (int i = from; i <= to; ++i) {
        // Looked at between pages, so a page once begun is drawn whole.
        if (cancel && *cancel) {
            painter.end();
            return false;
        }
        // Opening the painter already provides the first page; pages 0 to 2 ask for a new one
        // twice.
        if (i > from && !device.newPage()) {
            painter.end();
            throw unfinished();
        }
        renderer.render(i, origin);
    }
    // The device writes its last page and closes its file here.
    if (!painter.end())
        throw unfinished();
    return true;
}

} // namespace platform::report::detail
