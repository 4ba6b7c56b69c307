/*
 * Places a line as a component whose box is as long as the line and as thin as its thickness, then
 * emits it as one Line item for the page.
 */
#include "rule.h"

#include "produce_context_p.h"

namespace platform::report {

Rule::Rule(
    RuleOrientation orientation, double leftMm, double topMm, double lengthMm, double thicknessPt)
    : m_orientation(orientation)
    , m_thickness(pt(thicknessPt))
{
    if (orientation == RuleOrientation::Horizontal)
        setGeometry(leftMm, topMm, lengthMm, toMm(m_thickness));
    else
        setGeometry(leftMm, topMm, toMm(m_thickness), lengthMm);
}

void Rule::produce(detail::ProduceContext& context)
{
    PageItem item;
    item.kind = ItemKind::Line;
    item.color = m_color.rgba();
    item.x = context.originX() + left();
    item.y = top();
    // The thin side comes from m_thickness and not from the box, so a thickness set after
    // construction still takes effect.
    if (m_orientation == RuleOrientation::Horizontal) {
        item.width = width();
        item.height = m_thickness;
    } else {
        item.width = m_thickness;
        item.height = height();
    }
    item.penWidth = m_thickness;
    context.add(std::move(item));
}

} // namespace platform::report
