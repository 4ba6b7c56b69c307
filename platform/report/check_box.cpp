/*
 * Turns a check box into a single page item; x is already a page position here, while y stays
 * relative to the band.
 */
#include "check_box.h"

#include "produce_context_p.h"

namespace platform::report {

void CheckBox::produce(detail::ProduceContext& context)
{
    PageItem item;
    item.kind = ItemKind::CheckBox;
    item.x = context.originX() + left();
    item.y = top();
    item.width = width();
    item.height = height();
    item.checked = m_checked;
    item.color = m_color.rgba();
    context.add(std::move(item));
}

} // namespace platform::report
