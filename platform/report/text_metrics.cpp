/*
 * Turns a font description and a text into widths, heights, wrapped lines and cut-to-fit pieces.
 * The public functions take their font and metrics from one cache, filled on first use, and
 * measure on one virtual device. Whether a text fits is decided in device pixels held as doubles;
 * micrometres are rounded only when a result leaves, so rounding does not influence where a text
 * is broken or cut.
 */
#include "text_metrics_p.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

#include <cmath>
#include <map>

namespace platform::report::detail {

namespace {

    constexpr double measureDpi = 1200.0;

    // The image is made once and lives until the program ends, because the cached metrics were
    // built for it. Qt takes the resolution in dots per metre: 1200 / 0.0254 rounds to 47244.
    const QPaintDevice* measureDevice()
    {
        static QImage device = [] {
            QImage image(1, 1, QImage::Format_ARGB32);
            const int dotsPerMeter = static_cast<int>(std::lround(measureDpi / 0.0254));
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
            return image;
        }();
        return &device;
    }

    // An inch is 25400 micrometres, so 1200 pixels give 25400 and a single pixel rounds to 21.
    Length toLength(double pixels)
    {
        return static_cast<Length>(std::lround(pixels * 25400.0 / measureDpi));
    }

    double toPixels(Length length) { return length * measureDpi / 25400.0; }

    struct Measure
    {
        QFont font;
        QFontMetricsF metrics;
    };

    // Report generation runs on the GUI thread; the cache is not shared between threads.
    const Measure& measure(const FontSpec& spec)
    {
        // Map nodes do not move when others are added and no entry is removed, so a returned
        // reference stays valid while further fonts are measured.
        static std::map<std::tuple<QString, double, bool, bool>, Measure> cache;
        auto key = std::make_tuple(spec.family, spec.pointSize, spec.bold, spec.italic);
        auto it = cache.find(key);
        if (it == cache.end()) {
            QFont font = spec.toQFont();
            it = cache.emplace(key, Measure { font, QFontMetricsF(font, measureDevice()) }).first;
        }
        return it->second;
    }

} // namespace

Length textWidth(const FontSpec& font, const QString& text)
{
    return toLength(measure(font).metrics.horizontalAdvance(text));
}

Length lineHeight(const FontSpec& font) { return toLength(measure(font).metrics.height()); }

Length ascent(const FontSpec& font) { return toLength(measure(font).metrics.ascent()); }

QStringList wrapText(const FontSpec& font, const QString& text, Length width)
{
    QStringList lines;
    const Measure& m = measure(font);
    const double limit = toPixels(width);
    QString normalized = text;
    // The pair has to go first; replacing single carriage returns before it would turn one line
    // break into two.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        // An empty paragraph must still yield a line, so blank lines survive and an empty text
        // gives one empty line. A paragraph that fits keeps its trailing blanks, unlike the
        // wrapped pieces below.
        if (paragraph.isEmpty() || m.metrics.horizontalAdvance(paragraph) <= limit) {
            lines << paragraph;
            continue;
        }
        // The layout needs the same device as the metrics, since limit is expressed in that
        // device's pixels.
        QTextLayout layout(paragraph, m.font, const_cast<QPaintDevice*>(measureDevice()));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(limit);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // The blank at which a line breaks belongs to that line's range, so it is removed to
            // end the piece on its last visible character.
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

ShownText fitText(const FontSpec& font, const QString& text, Length width, Alignment alignment)
{
    const QFontMetricsF& metrics = measure(font).metrics;
    const double limit = toPixels(std::max<Length>(width, 0));
    const double full = metrics.horizontalAdvance(text);
    if (full <= limit)
        return { text, 0, false };

    // Cut only between whole characters (a base letter with its accents, a
    // surrogate pair), never inside one.
    std::vector<qsizetype> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary())
        bounds.push_back(at);
    if (bounds.back() != text.size())
        bounds.push_back(text.size());
    auto widthOf = [&](qsizetype from, qsizetype to) {
        return metrics.horizontalAdvance(text.mid(from, to - from));
    };
    // Widths of prefixes and suffixes grow with their length, so the last
    // boundary that fits is found by halving.
    auto lastPrefixWithin = [&](double most) {
        // mid rounds up because lo = mid must make progress: with lo 0 and hi 1, rounding down
        // would test 0 for ever. Bound 0, the empty prefix, is the answer when nothing fits.
        size_t lo = 0, hi = bounds.size() - 1;
        while (lo < hi) {
            const size_t mid = (lo + hi + 1) / 2;
            if (widthOf(0, bounds[mid]) <= most)
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    };

    ShownText fitted;
    fitted.cut = true;
    qsizetype from = 0;
    qsizetype to = 0;
    double offset = 0;
    switch (alignment) {
    case Alignment::Left:
        to = bounds[lastPrefixWithin(limit)];
        break;
    case Alignment::Right: {
        // The mirrored search finds the earliest start whose tail fits, so here mid rounds down
        // and hi moves onto it. If no character fits, lo ends on the last bound and the text is
        // empty.
        size_t lo = 0, hi = bounds.size() - 1;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (widthOf(bounds[mid], text.size()) <= limit)
                hi = mid;
            else
                lo = mid + 1;
        }
        from = bounds[lo];
        to = text.size();
        offset = limit - widthOf(from, to);
        break;
    }
    case Alignment::Center: {
        // Centred, the text overflows both edges by half the excess; the
        // characters that lie wholly between the edges show, in place.
        const double half = (full - limit) / 2;
        // With a full width of 100 and a limit of 60, half is 20 and the visible span runs from 20
        // to 80. If the longest prefix within 20 is shorter than that, the next character
        // straddles the left edge and is skipped.
        size_t first = lastPrefixWithin(half);
        if (widthOf(0, bounds[first]) < half && first + 1 < bounds.size())
            ++first;
        from = bounds[first];
        size_t last = lastPrefixWithin(full - half);
        // One wide character may cover the whole span, which would put the end before the start;
        // the maximum makes that an empty piece.
        to = std::max(from, bounds[last]);
        offset = widthOf(0, from) - half;
        // A piece measured alone can be wider than the difference of two prefixes, for example
        // through kerning, so characters are dropped until it really fits.
        while (to > from && offset + widthOf(from, to) > limit)
            to = bounds[--last];
        break;
    }
    }
    fitted.text = text.mid(from, to - from);
    fitted.offset = std::clamp<Length>(toLength(std::max(0.0, offset)), 0, width);
    return fitted;
}

} // namespace platform::report::detail
