/*
 * Runs pdftotext on the file and scans its output once with a single regular expression, turning
 * each word element into a PdfWord. Page and word tags are met in document order, so a running
 * page counter is all that ties a word to its page. A failed run adds a test failure and gives an
 * empty list, so a caller sees no words rather than an exception.
 */
#pragma once
// The words of a PDF's text layer with their boxes, as `pdftotext -bbox`
// reads them, in millimetres from the top-left corner of the page. What a
// reader copying text out of the PDF gets is exactly these words.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace korvo::testing {

struct PdfWord
{
    int page = 0; // 0-based
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    QString text;

    double xMiddle() const { return (xMin + xMax) / 2; }
    double yMiddle() const { return (yMin + yMax) / 2; }
};

inline std::vector<PdfWord> pdfWords(const QString& file, int timeoutMs = 60000)
{
    QProcess process;
    process.start(
        QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), file, QStringLiteral("-") });
    // waitForFinished is also false when the program could not be started, so a missing pdftotext
    // ends here just as a timeout does.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox failed on " << file.toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // For a page tag the five captures stay empty, so the loop must test the whole match before it
    // reads them.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                       "yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    // A point is 1/72 inch: an xMin of 72 becomes 25.4 mm.
    constexpr double mmPerPoint = 25.4 / 72.0;
    std::vector<PdfWord> words;
    // The first page tag raises this to 0.
    int page = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // The ampersand is decoded last: done first, it would turn &amp;lt; into &lt; and then
        // into a bare <.
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.push_back({ page, m.captured(1).toDouble() * mmPerPoint,
            m.captured(2).toDouble() * mmPerPoint, m.captured(3).toDouble() * mmPerPoint,
            m.captured(4).toDouble() * mmPerPoint, text });
    }
    return words;
}

} // namespace korvo::testing
