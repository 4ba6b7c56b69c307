// Single-line texts wider than their boxes: what shows is cut at the box on
// every device (page model, PDF text layer, screen picture); texts that grow
// are never cut.
#include "report_test_support.h"
#include "tests/support/PdfText.h"
#include "tests/support/WordsInBoxes.h"

#include "platform/report/data_field.h"
#include "platform/report/memo.h"
#include "platform/report/page_renderer.h"
#include "platform/report/pdf_device.h"
#include "platform/report/text_metrics_p.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

const FontSpec kSeven(QStringLiteral("Arial"), 7);

// A one-line report holding one label; returns its document.
std::unique_ptr<Document> oneLabel(
    const QString& text, double widthMm, Alignment alignment, bool autoSize = false)
{
    Report report;
    report.detail().setHeight(5);
    auto* label = report.detail().add<Label>(text, 10, 0, widthMm, 4);
    label->setFont(kSeven);
    label->setAlignment(alignment);
    label->setAutoSize(autoSize);
    return report.generate();
}

const PageItem& firstText(const Document& doc)
{
    for (const PageItem& item : doc.page(0).items()) {
        if (item.kind == ItemKind::Text)
            return item;
    }
    throw std::runtime_error("no text on the page");
}

Length widthOf(const QString& text) { return detail::textWidth(kSeven, text); }

enum class Shows { Whole, Start, End, Middle, Nothing };

struct CutCase
{
    const char* name;
    const char* text;
    double widthMm;
    Alignment alignment;
    Shows shows;
    const char* expected; // the exact text shown, when the case pins it
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class TextCut : public ::testing::TestWithParam<CutCase>
{
};

TEST_P(TextCut, KeepsTheWholeCharactersThatFitAtTheAlignedEnd)
{
    const CutCase c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const auto doc = oneLabel(text, c.widthMm, c.alignment);
    const PageItem& item = firstText(*doc);
    ASSERT_TRUE(item.cutAtBox);
    const ShownText shown = doc->shownText(item);

    EXPECT_EQ(shown.cut, c.shows != Shows::Whole);
    EXPECT_LE(shown.offset + widthOf(shown.text), item.width) << "what shows stays in the box";
    EXPECT_GE(shown.offset, 0);
    if (c.expected) {
        EXPECT_EQ(shown.text, QString::fromUtf8(c.expected));
    }
    switch (c.shows) {
    case Shows::Whole:
        EXPECT_EQ(shown.text, text);
        EXPECT_EQ(shown.offset, 0);
        break;
    case Shows::Start:
        ASSERT_TRUE(text.startsWith(shown.text));
        EXPECT_GT(widthOf(text.left(shown.text.size() + 1)), item.width)
            << "one more character would not fit";
        break;
    case Shows::End:
        ASSERT_TRUE(text.endsWith(shown.text));
        EXPECT_GT(widthOf(text.right(shown.text.size() + 1)), item.width);
        // Drawn right-aligned, its last character touches the box's right edge.
        EXPECT_NEAR(shown.offset + widthOf(shown.text), item.width, 20);
        break;
    case Shows::Middle: {
        ASSERT_FALSE(shown.text.isEmpty());
        const qsizetype at = text.indexOf(shown.text);
        ASSERT_GT(at, 0) << "the start is cut";
        EXPECT_LT(at + shown.text.size(), text.size()) << "and so is the end";
        // In place: where the character was in the whole centred text.
        const Length start = (item.width - widthOf(text)) / 2 + widthOf(text.left(at));
        EXPECT_NEAR(shown.offset, start, 20);
        break;
    }
    case Shows::Nothing:
        EXPECT_TRUE(shown.text.isEmpty());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TextCut,
    ::testing::Values(
        CutCase { "fits_unchanged", "ABC", 20, Alignment::Left, Shows::Whole, nullptr },
        CutCase { "fits_right_aligned", "1.234,56", 20, Alignment::Right, Shows::Whole, nullptr },
        CutCase { "name_keeps_its_start", "00001247 - AGROPECUÁRIA CAPÃO BONITO EIRELI", 40,
            Alignment::Left, Shows::Start, nullptr },
        // A date with a time in a date column: the date shows, the time goes.
        CutCase { "date_keeps_the_date", "19/10/2026 15:54:00", 13.5, Alignment::Left, Shows::Start,
            "19/10/2026 " },
        CutCase { "amount_keeps_its_right_end", "-123.456.789.012,34", 10, Alignment::Right,
            Shows::End, nullptr },
        CutCase { "centred_keeps_the_middle", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 12, Alignment::Center,
            Shows::Middle, nullptr },
        // Decomposed accents: a letter never loses its accent to the cut.
        CutCase { "accent_stays_with_its_letter",
            "A\xcc\x83"
            "A\xcc\x83"
            "A\xcc\x83"
            "A\xcc\x83"
            "A\xcc\x83"
            "A\xcc\x83"
            "A\xcc\x83"
            "A\xcc\x83"
            "A\xcc\x83"
            "A\xcc\x83",
            5.3, Alignment::Left, Shows::Start, nullptr },
        CutCase {
            "box_narrower_than_a_letter", "WWW", 0.5, Alignment::Left, Shows::Nothing, nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextCut, AccentedLettersAreCutWhole)
{
    QString text;
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral("A\u0303");
    for (double width = 1.0; width < 14; width += 0.25) {
        const auto doc = oneLabel(text, width, Alignment::Left);
        const ShownText shown = doc->shownText(firstText(*doc));
        EXPECT_EQ(shown.text.size() % 2, 0) << "width " << width << ": " << shown.text.size();
    }
}

TEST(TextCut, TextsThatGrowAreNeverCut)
{
    const QString text = QStringLiteral("AGROPECUÁRIA CAPÃO BONITO EIRELI");
    // Auto-size: the box takes the text's width.
    const auto sized = oneLabel(text, 5, Alignment::Right, /*autoSize=*/true);
    EXPECT_FALSE(firstText(*sized).cutAtBox);
    EXPECT_EQ(sized->shownText(firstText(*sized)).text, text);

    // Word wrap: every line of a memo prints whole, even a word wider than the box.
    Report report;
    report.detail().setHeight(4);
    auto* memo = report.detail().add<Memo>(10, 0, 12, 4);
    memo->setFont(kSeven);
    memo->setText(QStringLiteral("CAPÃO BONITO 00000000000000000000000000001247 EIRELI"));
    const auto doc = report.generate();
    QString joined;
    for (const PageItem& item : doc->page(0).items()) {
        if (item.kind != ItemKind::Text)
            continue;
        EXPECT_FALSE(item.cutAtBox);
        EXPECT_FALSE(doc->shownText(item).cut);
        joined += doc->shownText(item).text;
    }
    EXPECT_EQ(joined.remove(QLatin1Char(' ')), memo->text().remove(QLatin1Char(' ')));
}

TEST(TextCut, PageNumbersAreCutAfterTheCountIsKnown)
{
    Report report;
    smallPage(report);
    MemoryPipeline rows;
    numberedRows(rows, 13); // three pages: "Página 1 de 3"
    report.setPipeline(&rows);
    auto* pages = report.pageFooter().add<SystemVariable>(
        SystemVariableKind::PageNumberOfCount, 0, 0, 6, 4);
    pages->setFont(kSeven);
    pages->setAlignment(Alignment::Right);
    const auto doc = report.generate();
    ASSERT_EQ(doc->pageCount(), 3);
    for (const PageItem& item : doc->page(2).items()) {
        if (item.kind == ItemKind::Text && item.hasPageCount && item.width == mm(6)) {
            EXPECT_TRUE(doc->resolvedText(item).endsWith(doc->shownText(item).text))
                << doc->shownText(item).text.toStdString();
        }
    }
}

// Three columns side by side, each holding more than fits: a left-aligned
// name, a right-aligned number and a centred date with a time.
struct Columns
{
    MemoryPipeline rows { { QStringLiteral("NOME"), QStringLiteral("DOC"),
        QStringLiteral("DATA") } };
    Report report;

    Columns()
    {
        rows.addRow({ Value(QStringLiteral("SEGURANÇA PATRIMONIAL RIO VERDE LTDA EPP")),
            Value(QStringLiteral("EX-000123456789012345678")),
            Value(QStringLiteral("19/10/2026 15:54:00")) });
        rows.addRow({ Value(QStringLiteral("ANA")), Value(QStringLiteral("87")),
            Value(QStringLiteral("01/11/2026")) });
        report.setPipeline(&rows);
        report.detail().setHeight(4);
        const char* names[] = { "NOME", "DOC", "DATA" };
        const double lefts[] = { 0, 35, 60 };
        const double widths[] = { 34, 24, 14 };
        const Alignment aligns[] = { Alignment::Left, Alignment::Right, Alignment::Center };
        for (int i = 0; i < 3; ++i) {
            auto* field = report.detail().add<DataField>(
                QString::fromLatin1(names[i]), lefts[i], 0, widths[i], 3.5);
            field->setFont(kSeven);
            field->setAlignment(aligns[i]);
        }
    }
};

TEST(TextCut, PdfTextLayerHoldsOnlyWhatShows)
{
    QTemporaryDir dir;
    Columns columns;
    const auto doc = columns.report.generate();
    const QString file = dir.filePath(QStringLiteral("cortes.pdf"));
    const auto check = korvo::testing::writePdfAndCheckWordsInBoxes(*doc, file);
    EXPECT_TRUE(check.overruns.isEmpty()) << check.overruns.join('\n').toStdString();
    EXPECT_GE(check.wordsChecked, 8);

    const QString text = korvo::testing::pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("SEGURANÇA PATRIMONIAL"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("EPP"))) << "the cut end is not in the text layer";
    EXPECT_FALSE(text.contains(QStringLiteral("EX-0"))) << "a right-aligned text loses its start";
    EXPECT_TRUE(text.contains(QStringLiteral("45678")));
    EXPECT_FALSE(text.contains(QStringLiteral("15:54:00")));
    // The short row prints whole.
    for (const char* whole : { "ANA", "87", "01/11/2026" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(whole))) << whole;
}

TEST(TextCut, ScreenShowsNothingPastTheBox)
{
    Columns columns;
    const auto doc = columns.report.generate();
    const double dpi = 300;
    const QImage page = PageRenderer::toImage(*doc, 0, dpi);
    const double pxPerMm = dpi / 25.4;
    // The first row's band: the margin-free sheet starts at 0, the row at 0..3.5 mm.
    auto inkBetween = [&](double fromMm, double toMm) {
        int ink = 0;
        for (int y = 0; y < int(3.5 * pxPerMm); ++y) {
            for (int x = int(fromMm * pxPerMm); x < int(toMm * pxPerMm); ++x)
                ink += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
        }
        return ink;
    };
    // Each column prints inside its box; the gaps between the boxes stay
    // blank (before, the name ran on over the number, the number back over
    // the name, and the date's time past both its edges).
    EXPECT_GT(inkBetween(0, 34), 100);
    EXPECT_GT(inkBetween(35, 59), 100);
    EXPECT_GT(inkBetween(60, 74), 50);
    EXPECT_EQ(inkBetween(34.05, 34.95), 0) << "the name or the number left its box";
    EXPECT_EQ(inkBetween(59.05, 59.95), 0) << "the date runs past its box's left edge";
    EXPECT_EQ(inkBetween(74.05, 80), 0) << "the date runs past its box's right edge";
}

} // namespace
