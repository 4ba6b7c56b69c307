#pragma once
#include "component.h"

#include <QColor>

namespace platform::report {

enum class RuleOrientation { Horizontal, Vertical };

// A horizontal or vertical line with a thickness, drawn along the top
// (horizontal) or the left edge (vertical) of its box.
class Rule : public Component
{
public:
    Rule() = default;
    Rule(RuleOrientation orientation, double leftMm, double topMm, double lengthMm,
        double thicknessPt = 0.75);

    void setOrientation(RuleOrientation orientation) { m_orientation = orientation; }
    RuleOrientation orientation() const { return m_orientation; }
    void setThicknessPt(double points) { m_thickness = pt(points); }
    void setThicknessMm(double millimetres) { m_thickness = mm(millimetres); }
    Length thickness() const { return m_thickness; }
    void setColor(const QColor& color) { m_color = color; }

protected:
    void produce(detail::ProduceContext& context) override;

private:
    RuleOrientation m_orientation = RuleOrientation::Horizontal;
    Length m_thickness = pt(0.75);
    QColor m_color = Qt::black;
};

} // namespace platform::report
