#include "text_metrics_p.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include <cmath>
#include <map>

namespace platform::report::detail {

namespace {

    constexpr double measureDpi = 1200.0;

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

QStringList wrapText(const FontSpec& font, const QString& text, Length width)
{
    QStringList lines;
    const Measure& m = measure(font);
    const double limit = toPixels(width);
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty() || m.metrics.horizontalAdvance(paragraph) <= limit) {
            lines << paragraph;
            continue;
        }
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
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace platform::report::detail
