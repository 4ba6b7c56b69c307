/*
 * Both constructors create the owned report, so report() has an object to return from the start.
 */
#include "sub_report.h"

#include "report.h"

namespace platform::report {

SubReport::SubReport()
    : m_report(std::make_unique<Report>())
{ }

SubReport::SubReport(double leftMm, double topMm, double widthMm, double heightMm)
    : Component(leftMm, topMm, widthMm, heightMm)
    , m_report(std::make_unique<Report>())
{ }

// Defined here because unique_ptr needs the complete Report type to delete it.
SubReport::~SubReport() = default;

} // namespace platform::report
