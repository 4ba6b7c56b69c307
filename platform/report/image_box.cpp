/*
 * Turns the box's picture into a single image item of the band being produced.
 */
#include "image_box.h"

#include "produce_context_p.h"

namespace platform::report {

void ImageBox::produce(detail::ProduceContext& context)
{
    if (m_image.isNull())
        return;
    PageItem item;
    item.kind = ItemKind::Image;
    // Only x takes in the context's origin; y stays relative to the band's top.
    item.x = context.originX() + left();
    item.y = top();
    item.width = width();
    item.height = height();
    item.image = m_image;
    context.add(std::move(item));
}

} // namespace platform::report
