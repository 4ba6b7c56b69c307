#pragma once
#include "component.h"

#include <QImage>

namespace platform::report {

// An image stretched to its box (proportions not kept). A null image prints
// nothing.
class ImageBox : public Component
{
public:
    using Component::Component;

    void setImage(const QImage& image) { m_image = image; }
    QImage image() const { return m_image; }
    void clear() { m_image = QImage(); }

protected:
    void produce(detail::ProduceContext& context) override;

private:
    QImage m_image;
};

} // namespace platform::report
