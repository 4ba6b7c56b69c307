/*
 * Takes a component's geometry in millimetres and stores it converted to Length, the unit in which
 * bands are laid out.
 */
#include "component.h"

namespace platform::report {

Component::Component(double leftMm, double topMm, double widthMm, double heightMm)
{
    setGeometry(leftMm, topMm, widthMm, heightMm);
}

void Component::setGeometry(double leftMm, double topMm, double widthMm, double heightMm)
{
    m_left = mm(leftMm);
    m_top = mm(topMm);
    m_width = mm(widthMm);
    m_height = mm(heightMm);
}

} // namespace platform::report
