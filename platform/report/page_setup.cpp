/*
 * Keeps the paper as the portrait sheet, A4 with no margins unless told otherwise, and applies the
 * orientation when the size is asked for.
 */
#include "page_setup.h"

namespace platform::report {

PageSetup::PageSetup()
    : m_paperWidth(mm(210))
    , m_paperHeight(mm(297))
{ }

PageSetup PageSetup::a4(Orientation orientation)
{
    PageSetup setup;
    setup.setOrientation(orientation);
    return setup;
}

void PageSetup::setPaperSize(double widthMm, double heightMm)
{
    m_paperWidth = mm(widthMm);
    m_paperHeight = mm(heightMm);
}

void PageSetup::setMargins(double topMm, double leftMm, double rightMm, double bottomMm)
{
    m_top = mm(topMm);
    m_left = mm(leftMm);
    m_right = mm(rightMm);
    m_bottom = mm(bottomMm);
}

Length PageSetup::pageWidth() const
{
    // The stored size stays as given, so setPaperSize and setOrientation may come in either order:
    // 210 by 297 reads as 297 by 210 in landscape. Margins do not turn with the sheet.
    return m_orientation == Orientation::Portrait ? m_paperWidth : m_paperHeight;
}

Length PageSetup::pageHeight() const
{
    return m_orientation == Orientation::Portrait ? m_paperHeight : m_paperWidth;
}

} // namespace platform::report
