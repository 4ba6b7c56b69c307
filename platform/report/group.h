#pragma once
#include "band.h"

#include "platform/runtime/value.h"

#include <QString>

namespace platform::report {

// A break on the value of a field: a header before the first line of each
// run of equal values, a footer after its last line. Rows must arrive
// ordered by the group fields (the statement orders them).
class Group
{
public:
    explicit Group(const QString& fieldName);

    QString fieldName() const { return m_fieldName; }
    Band& header() { return m_header; }
    Band& footer() { return m_footer; }

    // Header, lines and footer of one group on one page, when they fit on a
    // page at all; otherwise the group starts where it is and breaks.
    void setKeepTogether(bool keep) { m_keepTogether = keep; }
    bool keepTogether() const { return m_keepTogether; }
    // Every group after the first starts on a new page.
    void setNewPage(bool newPage) { m_newPage = newPage; }
    bool newPage() const { return m_newPage; }

    // Detail lines of the current group so far (in the footer: all of them).
    int detailCount() const { return m_detailCount; }
    // The value the current group breaks on.
    platform::runtime::Value currentValue() const { return m_value; }

private:
    friend class detail::Generator;
    QString m_fieldName;
    Band m_header { BandKind::GroupHeader };
    Band m_footer { BandKind::GroupFooter };
    bool m_keepTogether = false;
    bool m_newPage = false;
    int m_detailCount = 0;
    platform::runtime::Value m_value;
};

} // namespace platform::report
