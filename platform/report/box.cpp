/*
 * Describes the box as a single page item and hands it to the context, whose origin shifts x but
 * not y.
 */
#include "box.h"

#include "produce_context_p.h"

namespace platform::report {

void Box::produce(detail::ProduceContext& context)
{
    PageItem item;
    item.kind = ItemKind::Box;
    item.x = context.originX() + left();
    item.y = top();
    item.width = width();
    item.height = height();
    item.framed = m_framed;
    item.penWidth = m_pen;
    item.color = m_penColor.rgba();
    // An unset QColor is invalid yet reports full alpha, so both tests are needed.
    item.filled = m_fill.isValid() && m_fill.alpha() != 0;
    item.fillColor = item.filled ? m_fill.rgba() : 0;
    context.add(std::move(item));
}

} // namespace platform::report
