#pragma once
#include "document.h"

#include <QFont>
#include <QImage>
#include <QPointF>

#include <vector>

class QPainter;

namespace platform::report {

// Draws pages of a document on any QPainter (widget, image, QPrinter,
// QPdfWriter). One renderer per painter: it caches the device fonts.
class PageRenderer
{
public:
    // pixelsPerMm: device pixels per millimetre of the sheet (zoom included).
    PageRenderer(const Document& document, QPainter& painter, double pixelsPerMm);

    // Draws the page with the sheet's top-left corner at origin (device pixels).
    // Only the page, not its paper background.
    void render(int pageIndex, QPointF origin = {});

    // A page as a picture on white at the given resolution (dots per inch),
    // for layouts that hand a page out as an image.
    static QImage toImage(const Document& document, int pageIndex, double dpi);

private:
    const QFont& deviceFont(int index);
    // What of a cut text fits `width` device pixels as this device draws it:
    // whole characters only, from the start or (keepEnd) from the end.
    QString trimToDevice(const QString& text, int font, double width, bool keepEnd);
    double px(Length length) const { return length * m_scale; }

    const Document& m_document;
    QPainter& m_painter;
    double m_scale; // device pixels per micrometre
    double m_fontFactor;
    std::vector<QFont> m_fonts;
    std::vector<bool> m_fontReady;
};

} // namespace platform::report
