#pragma once
#include "component.h"

#include <memory>

namespace platform::report {

class Report;

// A report inside a band, with its own pipeline, title, detail (and groups)
// and summary; its page header and footer are not used, the pages are the
// parent's. Sub-reports of one band print one after another: each starts
// after the end of the previous one, keeping the gap between their designed
// positions. A hidden sub-report takes no room: what follows it moves up by
// its height.
class SubReport : public Component
{
public:
    SubReport();
    SubReport(double leftMm, double topMm, double widthMm, double heightMm);
    ~SubReport() override;

    Report& report() { return *m_report; }
    const Report& report() const { return *m_report; }

    // The whole sub-report on one page when it fits on a page.
    void setKeepTogether(bool keep) { m_keepTogether = keep; }
    bool keepTogether() const { return m_keepTogether; }

protected:
    // The generator streams the sub-report's bands itself.
    void produce(detail::ProduceContext&) override { }

private:
    std::unique_ptr<Report> m_report;
    bool m_keepTogether = false;
};

} // namespace platform::report
