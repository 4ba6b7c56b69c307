#pragma once
#include "units.h"

namespace platform::report {

enum class Orientation { Portrait, Landscape };

// Paper and margins of a report. The paper size is given as the portrait
// sheet; landscape swaps width and height.
class PageSetup
{
public:
    PageSetup();

    static PageSetup a4(Orientation orientation = Orientation::Portrait);

    void setPaperSize(double widthMm, double heightMm);
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    void setMargins(double topMm, double leftMm, double rightMm, double bottomMm);

    Orientation orientation() const { return m_orientation; }
    // Sheet as it lies on the page (after orientation).
    Length pageWidth() const;
    Length pageHeight() const;
    Length marginTop() const { return m_top; }
    Length marginLeft() const { return m_left; }
    Length marginRight() const { return m_right; }
    Length marginBottom() const { return m_bottom; }
    Length printableWidth() const { return pageWidth() - m_left - m_right; }
    Length printableHeight() const { return pageHeight() - m_top - m_bottom; }

private:
    Length m_paperWidth;
    Length m_paperHeight;
    Orientation m_orientation = Orientation::Portrait;
    Length m_top = 0;
    Length m_left = 0;
    Length m_right = 0;
    Length m_bottom = 0;
};

} // namespace platform::report
