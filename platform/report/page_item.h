#pragma once
#include "units.h"

#include <QImage>
#include <QRgb>
#include <QString>

#include <cstdint>

namespace platform::report {

enum class ItemKind : std::uint8_t { Text, Line, Box, Image, CheckBox };
enum class Alignment : std::uint8_t { Left, Center, Right };

// One entry of a page's display list. Coordinates are absolute on the page
// (micrometres from the top-left corner of the sheet).
struct PageItem
{
    // Stands for the page count inside a text until the document is complete.
    static constexpr QChar pageCountMark = QChar(0xE000);
    // Stands for the page number until the item is placed on its page.
    static constexpr QChar pageNumberMark = QChar(0xE001);

    ItemKind kind = ItemKind::Text;
    Alignment alignment = Alignment::Left;
    bool hasPageCount = false; // text holds pageCountMark
    // Text: a single line in a box of fixed size; what does not fit is cut
    // at the box's edges (see Document::shownText). Texts that grow (word
    // wrap, auto-size) are never cut, nor are figures: those carry the
    // smaller font they fit in, or overrun the box whole.
    bool cutAtBox = false;
    bool filled = false; // Box: filled with fillColor
    bool framed = false; // Box: outline of penWidth in color
    bool checked = false; // CheckBox
    Length x = 0;
    Length y = 0;
    Length width = 0;
    Length height = 0;
    Length penWidth = 0;
    int font = -1; // Text: index in the document's font table
    QRgb color = 0xff000000; // text, line or frame colour
    QRgb fillColor = 0; // background (alpha 0: none)
    QString text;
    QImage image; // Image: drawn stretched to the rectangle

    Length right() const { return x + width; }
    Length bottom() const { return y + height; }
};

// What of a text item shows on the page.
struct ShownText
{
    QString text;
    Length offset = 0; // from the box's left edge, for the text drawn left-aligned
    bool cut = false; // something did not fit and was left out
};

} // namespace platform::report
