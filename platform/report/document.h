#pragma once
#include "font_style.h"
#include "page.h"
#include "page_setup.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace platform::report {

// The generated pages of a report (the page model). Every device draws from
// it, so the preview shows what the printer and the PDF get.
class Document
{
public:
    explicit Document(PageSetup setup = {});

    const PageSetup& pageSetup() const { return m_setup; }

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const Page& page(int index) const { return m_pages.at(index); }
    Page& page(int index) { return m_pages.at(index); }
    Page& appendPage();

    // Complete: generation ran to the end (not cancelled, no error). Until then
    // page-count texts show the pages generated so far.
    bool isComplete() const { return m_complete; }
    void setComplete(bool complete) { m_complete = complete; }
    bool isCancelled() const { return m_cancelled; }
    void setCancelled(bool cancelled) { m_cancelled = cancelled; }

    int fontIndex(const FontSpec& font);
    const FontSpec& font(int index) const { return m_fonts.at(index); }
    int fontCount() const { return static_cast<int>(m_fonts.size()); }

    // The text of an item as it prints (page-count mark resolved).
    QString resolvedText(const PageItem& item) const;
    // What of it shows: a single-line text wider than its box keeps only the
    // characters that fit whole, at the end its alignment shows (start, end,
    // or middle when centred); every device draws just that, so a PDF's text
    // layer holds no more than the page shows.
    ShownText shownText(const PageItem& item) const;

    // Texts of one page in display-list order.
    QStringList texts(int pageIndex) const;

    // One line per item, for tests and diagnostics:
    //   page 1
    //   text x=10.0 y=20.0 w=30.0 h=3.7 left "Arial 8 b" "Total:"
    QString textDump() const;

private:
    PageSetup m_setup;
    // A deque keeps references to earlier pages valid while pages are added.
    std::deque<Page> m_pages;
    std::vector<FontSpec> m_fonts;
    bool m_complete = false;
    bool m_cancelled = false;
};

} // namespace platform::report
