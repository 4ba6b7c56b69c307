#pragma once
#include "units.h"

#include <QString>

namespace platform::report {

namespace detail {
    class ProduceContext;
    class Generator;
}

// Something placed on a band. Geometry in millimetres from the band's
// top-left corner (left measured from the page's left margin).
class Component
{
public:
    Component() = default;
    Component(double leftMm, double topMm, double widthMm, double heightMm);
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    void setGeometry(double leftMm, double topMm, double widthMm, double heightMm);
    Length left() const { return m_left; }
    Length top() const { return m_top; }
    Length width() const { return m_width; }
    Length height() const { return m_height; }

    // Invisible components print nothing; before-print handlers may switch it.
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    void setName(const QString& name) { m_name = name; }
    QString name() const { return m_name; }

protected:
    friend class detail::Generator;
    // Appends the component's items to the band being generated.
    virtual void produce(detail::ProduceContext& context) = 0;
    // Called when a report run starts (state such as suppressed repeats).
    virtual void resetRun() { }

private:
    Length m_left = 0;
    Length m_top = 0;
    Length m_width = 0;
    Length m_height = 0;
    bool m_visible = true;
    QString m_name;
};

} // namespace platform::report
