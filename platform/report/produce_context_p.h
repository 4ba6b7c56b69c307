#pragma once
// Private to the engine: what a component sees while its band is generated.
#include "font_style.h"
#include "page_item.h"

#include "platform/runtime/format_settings.h"
#include "platform/runtime/value.h"

#include <QDateTime>

#include <vector>

namespace platform::report::detail {

class Generator;

class ProduceContext
{
public:
    ProduceContext(Generator& generator, Length originX)
        : m_generator(generator)
        , m_originX(originX)
    { }

    platform::runtime::Value value(const QString& field) const;
    const platform::runtime::FormatSettings& formatSettings() const;
    QDateTime printDateTime() const;
    int fontIndex(const FontSpec& font);

    // Page x of the band's left edge (the page's left margin).
    Length originX() const { return m_originX; }

    // Items with y relative to the band's top.
    void add(PageItem item)
    {
        noteBottom(item.bottom());
        items.push_back(std::move(item));
    }
    // Items printed only when the band is the first detail line of a page
    // (suppressed repeats).
    void addReprint(PageItem item) { reprint.push_back(std::move(item)); }
    // A stretching component reaches this far down the band.
    void noteBottom(Length bottom)
    {
        if (bottom > stretchedBottom)
            stretchedBottom = bottom;
    }
    void noteStretch(Length bottom)
    {
        noteBottom(bottom);
        if (bottom > stretchBottom)
            stretchBottom = bottom;
        splittable = true;
    }

    std::vector<PageItem> items;
    std::vector<PageItem> reprint;
    Length stretchedBottom = 0;
    Length stretchBottom = 0; // bottom of stretching texts only
    bool splittable = false;

private:
    Generator& m_generator;
    Length m_originX;
};

} // namespace platform::report::detail
