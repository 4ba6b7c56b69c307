#pragma once
#include "component.h"

#include <QColor>

namespace platform::report {

// A rectangle: framed with a pen, filled with a colour, or both.
class Box : public Component
{
public:
    using Component::Component;

    void setFramed(bool framed) { m_framed = framed; }
    bool isFramed() const { return m_framed; }
    void setPenWidthPt(double points) { m_pen = pt(points); }
    Length penWidth() const { return m_pen; }
    void setPenColor(const QColor& color) { m_penColor = color; }
    // An invalid or transparent colour leaves the box unfilled.
    void setFillColor(const QColor& color) { m_fill = color; }
    QColor fillColor() const { return m_fill; }

protected:
    void produce(detail::ProduceContext& context) override;

private:
    bool m_framed = true;
    Length m_pen = pt(0.75);
    QColor m_penColor = Qt::black;
    QColor m_fill;
};

} // namespace platform::report
