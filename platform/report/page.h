#pragma once
#include "page_item.h"

#include <vector>

namespace platform::report {

// The display list of one generated page.
class Page
{
public:
    const std::vector<PageItem>& items() const { return m_items; }
    std::vector<PageItem>& items() { return m_items; }
    void add(PageItem item) { m_items.push_back(std::move(item)); }

private:
    std::vector<PageItem> m_items;
};

} // namespace platform::report
