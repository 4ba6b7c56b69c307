/*
 * Holds the generated pages and tells what their items show. Items name their fonts by an index
 * into one table shared by the whole document. The page count is put into a text when it is read,
 * not when it is stored, because it is not known until generation ends; shownText, texts and
 * textDump all get it through resolvedText.
 */
#include "document.h"

#include "text_metrics_p.h"

namespace platform::report {

Document::Document(PageSetup setup)
    : m_setup(setup)
{ }

Page& Document::appendPage()
{
    m_pages.emplace_back();
    return m_pages.back();
}

int Document::fontIndex(const FontSpec& font)
{
    // Equal fonts share one entry. Entries are not removed or reordered, so an index stored in an
    // item stays valid as the table grows.
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i] == font)
            return static_cast<int>(i);
    }
    m_fonts.push_back(font);
    return static_cast<int>(m_fonts.size() - 1);
}

QString Document::resolvedText(const PageItem& item) const
{
    if (!item.hasPageCount)
        return item.text;
    // Works on a copy and leaves the mark in the item: read after two pages it shows 2, after five
    // it shows 5.
    QString text = item.text;
    text.replace(PageItem::pageCountMark, QString::number(pageCount()));
    return text;
}

ShownText Document::shownText(const PageItem& item) const
{
    // The page count must be in place before fitting, since its digits change the measured width.
    const QString text = resolvedText(item);
    if (!item.cutAtBox || item.kind != ItemKind::Text)
        return { text, 0, false };
    return detail::fitText(font(item.font), text, item.width, item.alignment);
}

QStringList Document::texts(int pageIndex) const
{
    QStringList result;
    for (const PageItem& item : page(pageIndex).items()) {
        if (item.kind == ItemKind::Text)
            result << resolvedText(item);
    }
    return result;
}

static QString number(Length length) { return QString::number(toMm(length), 'f', 2); }

QString Document::textDump() const
{
    // Both tables are indexed by enum value, so their order must follow the enums, and a new
    // enumerator needs an entry here.
    static const char* kinds[] = { "text", "line", "box", "image", "check" };
    static const char* aligns[] = { "left", "center", "right" };
    QString out;
    for (int p = 0; p < pageCount(); ++p) {
        out += QStringLiteral("page %1\n").arg(p + 1);
        for (const PageItem& item : page(p).items()) {
            out += QStringLiteral("%1 x=%2 y=%3 w=%4 h=%5")
                       .arg(QLatin1String(kinds[int(item.kind)]), number(item.x), number(item.y),
                           number(item.width), number(item.height));
            switch (item.kind) {
            case ItemKind::Text: {
                const FontSpec& f = font(item.font);
                // One arg call fills all places in a single pass, so a printed text that itself
                // contains "%1" comes out unchanged.
                out += QStringLiteral(" %1 \"%2 %3%4%5\" \"%6\"")
                           .arg(QLatin1String(aligns[int(item.alignment)]), f.family,
                               QString::number(f.pointSize),
                               f.bold ? QStringLiteral(" b") : QString(),
                               f.italic ? QStringLiteral(" i") : QString(), resolvedText(item));
                break;
            }
            case ItemKind::Line:
                break;
            case ItemKind::Box:
                out += QStringLiteral(" pen=%1%2%3")
                           .arg(number(item.penWidth),
                               item.framed ? QStringLiteral(" framed") : QString(),
                               item.filled ? QStringLiteral(" filled") : QString());
                break;
            case ItemKind::Image:
                out += QStringLiteral(" %1x%2").arg(item.image.width()).arg(item.image.height());
                break;
            case ItemKind::CheckBox:
                out += item.checked ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
                break;
            }
            out += QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace platform::report
