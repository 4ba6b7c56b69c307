/*
 * Turns a text into page items in one of four ways: wrapped lines, a box sized to the text, a
 * figure shrunk to fit, or a text cut at its box. Word wrap is decided first and returns early, so
 * auto-size and figure fitting apply to single-line texts alone.
 */
#include "text_component.h"

#include "figure_fit_p.h"
#include "produce_context_p.h"
#include "text_metrics_p.h"

namespace platform::report {

void TextComponent::emitText(
    detail::ProduceContext& context, const QString& text, bool reprintOnly, bool figure)
{
    auto put = [&](PageItem&& placed) {
        if (reprintOnly)
            context.addReprint(std::move(placed));
        else
            context.add(std::move(placed));
    };

    PageItem item;
    item.kind = ItemKind::Text;
    item.alignment = m_alignment;
    item.font = context.fontIndex(m_font);
    item.color = m_font.color.rgba();
    item.x = context.originX() + left();
    item.y = top();
    item.width = width();
    item.height = height();

    if (m_wordWrap) {
        const QStringList lines = detail::wrapText(m_font, text, width());
        const Length lineH = detail::lineHeight(m_font);
        const Length textHeight = lineH * static_cast<Length>(lines.size());
        // The box grows but does not shrink: three lines of 40 in a box of 100 make it 120, one
        // line leaves it at 100.
        const Length boxHeight = std::max(height(), textHeight);
        if (m_background.alpha() != 0) {
            PageItem box;
            box.kind = ItemKind::Box;
            box.filled = true;
            box.fillColor = m_background.rgba();
            box.x = item.x;
            box.y = item.y;
            box.width = width();
            box.height = boxHeight;
            context.add(std::move(box));
        }
        for (int i = 0; i < lines.size(); ++i) {
            PageItem line = item;
            line.y = top() + lineH * i;
            line.height = lineH;
            line.text = lines[i];
            // Tested line by line, so that only the lines holding the mark are flagged.
            line.hasPageCount = line.text.contains(PageItem::pageCountMark);
            put(std::move(line));
        }
        // Reprinted lines do not stretch the band.
        if (!reprintOnly)
            context.noteStretch(top() + boxHeight);
        return;
    }

    item.text = text;
    item.hasPageCount = text.contains(PageItem::pageCountMark);
    if (m_background.alpha() != 0)
        item.fillColor = m_background.rgba();
    // The aligned edge stays put: right-aligned in a width of 100, a text of 130 moves x by -30
    // and still ends at 100.
    if (m_autoSize) {
        const Length textW = detail::textWidth(m_font, text);
        if (m_alignment == Alignment::Right)
            item.x += width() - textW;
        else if (m_alignment == Alignment::Center)
            item.x += (width() - textW) / 2;
        item.width = textW;
    } else if (figure && !item.hasPageCount) {
        // The page count is not known yet, so a text holding it is no figure
        // to fit here.
        const FontSpec fitted = detail::figureFont(m_font, text, width());
        // An equal font means the figure keeps its size and the item goes out as laid out.
        if (!(fitted == m_font)) {
            if (qAlpha(item.fillColor) != 0) {
                // The background keeps the layout's box.
                PageItem box;
                box.kind = ItemKind::Box;
                box.filled = true;
                box.fillColor = item.fillColor;
                box.x = item.x;
                box.y = item.y;
                box.width = item.width;
                box.height = item.height;
                put(std::move(box));
                // Cleared because the box above already paints the background; the lowered item
                // would paint it again.
                item.fillColor = 0;
            }
            // Smaller, on the baseline of the figures beside it.
            const Length drop = detail::ascent(m_font) - detail::ascent(fitted);
            // With ascents of 12 and 9 the item starts 3 lower and loses 3 of its height, so its
            // bottom edge stays.
            item.y += drop;
            item.height = std::max<Length>(item.height - drop, 0);
            item.font = context.fontIndex(fitted);
        }
    } else
        item.cutAtBox = true;
    put(std::move(item));
}

} // namespace platform::report
