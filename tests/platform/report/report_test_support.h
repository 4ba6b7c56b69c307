#pragma once
// Small report fixtures shared by the engine's tests: a 100 x 100 mm sheet
// with 10 mm margins, a 10 mm page header and footer, so the body holds six
// 10 mm lines per page and page breaks are easy to reason about.
#include "platform/report/document.h"
#include "platform/report/label.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/system_variable.h"

#include <QString>

#include <vector>

namespace reporttest {

using namespace platform::report;
using platform::runtime::Value;

struct Found
{
    int page; // 0-based
    PageItem item;
};

inline std::vector<Found> find(const Document& doc, const QString& text)
{
    std::vector<Found> result;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const PageItem& item : doc.page(p).items()) {
            if (item.kind == ItemKind::Text && doc.resolvedText(item) == text)
                result.push_back({ p, item });
        }
    }
    return result;
}

inline std::vector<Found> findPrefix(const Document& doc, const QString& prefix)
{
    std::vector<Found> result;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const PageItem& item : doc.page(p).items()) {
            if (item.kind == ItemKind::Text && doc.resolvedText(item).startsWith(prefix))
                result.push_back({ p, item });
        }
    }
    return result;
}

// Page of the only occurrence of a text; -1 when absent, -2 when repeated.
inline int pageOf(const Document& doc, const QString& text)
{
    const auto found = find(doc, text);
    if (found.empty())
        return -1;
    return found.size() == 1 ? found.front().page : -2;
}

inline void smallPage(Report& report)
{
    report.pageSetup().setPaperSize(100, 100);
    report.pageSetup().setMargins(10, 10, 10, 10);
    report.pageHeader().setHeight(10);
    report.pageHeader().add<Label>(QStringLiteral("HEADER"), 0, 0, 40, 5);
    report.pageFooter().setHeight(10);
    auto* pages = report.pageFooter().add<SystemVariable>(
        SystemVariableKind::PageNumberOfCount, 40, 2, 40, 5);
    pages->setAlignment(Alignment::Right);
    report.detail().setHeight(10);
}

// Rows "R1".."Rn" in a field NAME, with AMOUNT = row number.
inline void numberedRows(MemoryPipeline& pipeline, int count)
{
    pipeline.setFieldNames({ QStringLiteral("NAME"), QStringLiteral("AMOUNT") });
    for (int i = 1; i <= count; ++i)
        pipeline.addRow({ Value(QStringLiteral("R%1").arg(i)), Value(double(i)) });
}

} // namespace reporttest
