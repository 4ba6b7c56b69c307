// Figures (amounts, counts, rates, document and note numbers, codes) are
// never cut at their box: one that does not fit prints in a smaller font,
// on the baseline of its neighbours, down to a floor; past the floor it
// prints whole beyond its box. Other texts are still cut.
#include "report_test_support.h"
#include "tests/support/PdfText.h"

#include "platform/report/calc_field.h"
#include "platform/report/data_field.h"
#include "platform/report/figure_fit_p.h"
#include "platform/report/page_renderer.h"
#include "platform/report/pdf_device.h"
#include "platform/report/text_metrics_p.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// Where the text comes from. The Marked sources call setHoldsFigure(true); number fields and sums
// must count as figures without it.
enum class Source { Label, MarkedLabel, NumberField, MarkedTextField, TextField, Sum };
// AtTheFloorBeyondItsBox means the smallest allowed font was reached and the text still runs over.
enum class Prints { AsLaidOut, Smaller, AtTheFloorBeyondItsBox, Cut };

struct FigureCase
{
    const char* name;
    Source source;
    const char* text; // for a number field or a sum, the value with a dot decimal
    // Width of the box under test; together with the point size it decides whether the text fits.
    double widthMm;
    double pointSize;
    Alignment alignment;
    Prints prints;
};

void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.name; }

// A one-line report holding the case's text at x = 20 mm, behind a label
// "R$" laid out in the same font just left of it (a sum in the summary, with
// an empty detail line above it).
std::unique_ptr<Document> generate(const FigureCase& c, MemoryPipeline& rows)
{
    // Shared by the text and its "R$" neighbour, so any difference in size on the page comes from
    // the fitting.
    const FontSpec font(QStringLiteral("Arial"), c.pointSize);
    const QString text = QString::fromLatin1(c.text);
    Report report;
    Band& band = c.source == Source::Sum ? report.summary() : report.detail();
    band.setHeight(10);
    band.add<Label>(QStringLiteral("R$"), 10, 1, 9, 6)->setFont(font);
    TextComponent* component = nullptr;
    switch (c.source) {
    case Source::Label:
    case Source::MarkedLabel:
        component = report.detail().add<Label>(text, 20, 1, c.widthMm, 6);
        // The label sources differ in this flag alone, and they need neither rows nor a pipeline.
        component->setHoldsFigure(c.source == Source::MarkedLabel);
        break;
    case Source::NumberField:
    case Source::Sum:
        rows.addRow({ Value::fromFloat64(text.toDouble()) });
        if (c.source == Source::Sum) {
            auto* sum
                = band.add<CalcField>(CalcKind::Sum, QStringLiteral("V"), 20, 1, c.widthMm, 6);
            sum->setDisplayFormat(QStringLiteral("#,##0.00"));
            component = sum;
        } else {
            auto* field = report.detail().add<DataField>(QStringLiteral("V"), 20, 1, c.widthMm, 6);
            field->setDisplayFormat(QStringLiteral("#,##0.00"));
            component = field;
        }
        report.setPipeline(&rows);
        break;
    case Source::MarkedTextField:
    case Source::TextField:
        rows.addRow({ Value(text) });
        component = report.detail().add<DataField>(QStringLiteral("V"), 20, 1, c.widthMm, 6);
        // Both text fields print the same kind of string, so only the mark can make one shrink and
        // the other be cut.
        component->setHoldsFigure(c.source == Source::MarkedTextField);
        report.setPipeline(&rows);
        break;
    }
    component->setFont(font);
    component->setAlignment(c.alignment);
    return report.generate();
}

class Figures : public ::testing::TestWithParam<FigureCase>
{
};

TEST_P(Figures, PrintWholeSmallerOrBeyondTheirBox)
{
    const FigureCase c = GetParam();
    // Lives in the test because the report keeps a pointer to it while generating.
    MemoryPipeline rows { { QStringLiteral("V") } };
    const auto doc = generate(c, rows);
    const FontSpec laidOut(QStringLiteral("Arial"), c.pointSize);
    const PageItem* neighbour = nullptr;
    const PageItem* item = nullptr;
    // The page holds two texts, the "R$" label and the one under test, so whatever is not "R$" is
    // the item wanted.
    for (const PageItem& candidate : doc->page(0).items()) {
        if (candidate.kind == ItemKind::Text && candidate.text != QLatin1String("R$"))
            item = &candidate;
        if (candidate.kind == ItemKind::Text && candidate.text == QLatin1String("R$"))
            neighbour = &candidate;
    }
    // Stops here if either is missing, as both are dereferenced below.
    ASSERT_TRUE(item && neighbour);
    const FontSpec& font = doc->font(item->font);
    // What is really drawn, as against item->text, which holds the whole string even when it is
    // cut.
    const ShownText shown = doc->shownText(*item);
    const Length boxWidth = mm(c.widthMm);
    // The box stays as laid out even when the font shrinks or the text runs over; alignment still
    // refers to it.
    EXPECT_EQ(item->width, boxWidth);
    EXPECT_EQ(item->alignment, c.alignment);

    // Cut texts keep their font and end here; the checks below hold for figures only.
    if (c.prints == Prints::Cut) {
        EXPECT_TRUE(shown.cut);
        EXPECT_EQ(font, laidOut);
        return;
    }
    EXPECT_FALSE(shown.cut);
    EXPECT_EQ(shown.text, item->text);
    const Length width = detail::textWidth(font, item->text);
    switch (c.prints) {
    case Prints::AsLaidOut:
        EXPECT_EQ(font, laidOut);
        break;
    // The chosen size lies between the floor and the laid-out size, and a tenth of a point more
    // must overflow. That stops a fit that shrinks further than it needs to.
    case Prints::Smaller: {
        EXPECT_LT(font.pointSize, c.pointSize);
        EXPECT_GE(font.pointSize, detail::figureFloorPointSize(c.pointSize));
        EXPECT_LE(width, boxWidth);
        FontSpec larger = font;
        larger.pointSize += 0.1;
        EXPECT_GT(detail::textWidth(larger, item->text), boxWidth) << "the largest size that fits";
        break;
    }
    // Still too wide at the floor, so it must stop there: a 16 pt text ends at 9.6 pt and a 7 pt
    // one at 5 pt.
    case Prints::AtTheFloorBeyondItsBox:
        EXPECT_DOUBLE_EQ(font.pointSize, detail::figureFloorPointSize(c.pointSize));
        EXPECT_GT(width, boxWidth);
        break;
    // Handled by the early return above; listed so the switch covers each value.
    case Prints::Cut:
        break;
    }
    // Same baseline as the text beside it, whatever its size.
    EXPECT_NEAR(item->y + detail::ascent(font), neighbour->y + detail::ascent(laidOut), 2);
    // Only the size may change, not the family or weight.
    EXPECT_EQ(font.family, laidOut.family);
    EXPECT_EQ(font.bold, laidOut.bold);
}

// The same strings appear on both sides of the rule: "44.555.666/0001-77" shrinks when marked and
// is cut when not, and "212.013.081,14" overruns its box as a marked label but is cut as a plain
// one. The two numbers after the text are the box width in mm and the font size in points.
INSTANTIATE_TEST_SUITE_P(Table, Figures,
    ::testing::Values(FigureCase { "fitting_amount_unchanged", Source::NumberField, "1234.56", 20,
                          7, Alignment::Right, Prints::AsLaidOut },
        FigureCase { "wide_amount_smaller", Source::NumberField, "103597825", 15, 7,
            Alignment::Right, Prints::Smaller },
        FigureCase { "wide_sum_smaller", Source::Sum, "3123456789.01", 18, 8, Alignment::Right,
            Prints::Smaller },
        FigureCase { "marked_identifier_smaller", Source::MarkedTextField, "44.555.666/0001-77", 20,
            7, Alignment::Left, Prints::Smaller },
        FigureCase { "centred_code_smaller", Source::MarkedLabel, "0061234-56.2024", 15, 8,
            Alignment::Center, Prints::Smaller },
        // 60 % of a 16 pt heading is the floor, not 5 pt.
        FigureCase { "large_font_floor_is_60_percent", Source::MarkedLabel, "212.013.081,14", 12,
            16, Alignment::Right, Prints::AtTheFloorBeyondItsBox },
        FigureCase { "past_the_floor_whole", Source::NumberField, "212013081.14", 8, 7,
            Alignment::Right, Prints::AtTheFloorBeyondItsBox },
        FigureCase { "unmarked_text_is_cut", Source::TextField, "44.555.666/0001-77", 15, 7,
            Alignment::Right, Prints::Cut },
        FigureCase { "unmarked_label_is_cut", Source::Label, "212.013.081,14", 12, 8,
            Alignment::Right, Prints::Cut }),
    [](const auto& info) { return std::string(info.param.name); });

// For 8 pt, 60 % is 4.8, so the 5 pt minimum wins; for 10 pt, 60 % gives 6. A 4 pt text is already
// below the minimum and keeps its size.
TEST(Figures, FloorIsFivePointsOrSixtyPercent)
{
    EXPECT_DOUBLE_EQ(detail::figureFloorPointSize(7), 5);
    EXPECT_DOUBLE_EQ(detail::figureFloorPointSize(8), 5);
    EXPECT_DOUBLE_EQ(detail::figureFloorPointSize(10), 6);
    EXPECT_DOUBLE_EQ(detail::figureFloorPointSize(4), 4) << "never larger than the text itself";
}

// Three right-aligned amounts side by side in 15 mm columns, each too wide:
// the PDF holds them whole, and on a screen picture each stays in its
// column, the shaded one over its whole box.
TEST(Figures, WholeInThePdfAndInsideTheirColumnsOnScreen)
{
    MemoryPipeline rows { { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") } };
    rows.addRow({ Value::fromFloat64(103597825.0), Value::fromFloat64(251124050.0),
        Value::fromFloat64(2374650.0) });
    Report report;
    report.setPipeline(&rows);
    report.detail().setHeight(5);
    const char* names[] = { "A", "B", "C" };
    for (int i = 0; i < 3; ++i) {
        // Boxes start at 0, 16 and 32 mm and are 15 mm wide, leaving a 1 mm gap after each column
        // for the ink check below.
        auto* field
            = report.detail().add<DataField>(QString::fromLatin1(names[i]), 16.0 * i, 0.5, 15, 3.5);
        field->setFont(FontSpec(QStringLiteral("Arial"), 8, true));
        field->setAlignment(Alignment::Right);
        field->setDisplayFormat(QStringLiteral("##,###,##0.00"));
        // Only the last column is shaded, so the gaps on both sides of the middle one stay white.
        if (i == 2)
            field->setBackground(QColor(192, 192, 192));
    }
    const auto doc = report.generate();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("valores.pdf"));
    // Written and read back as text, which shows that no digit was dropped from the file.
    ASSERT_TRUE(PdfDevice::write(*doc, file));
    const QString text = korvo::testing::pdfText(file);
    for (const char* whole : { "103.597.825,00", "251.124.050,00", "2.374.650,00" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(whole))) << text.toStdString();

    const double dpi = 300;
    // About 11.8 pixels per mm at 300 dpi.
    const double pxPerMm = dpi / 25.4;
    const QImage page = PageRenderer::toImage(*doc, 0, dpi);
    // Counts dark pixels in the top 5 mm between two x positions. The limit of 100 leaves the
    // shading, gray 192, out of the count. Field positions serve directly as page positions, so
    // this relies on the line printing at the page's top left corner.
    auto inkBetween = [&](double fromMm, double toMm) {
        int ink = 0;
        for (int y = 0; y < int(5 * pxPerMm); ++y) {
            for (int x = int(fromMm * pxPerMm); x < int(toMm * pxPerMm); ++x)
                ink += qGray(page.pixel(x, y)) < 100 ? 1 : 0;
        }
        return ink;
    };
    // Shows that the amounts were drawn at all; on a blank page the empty gaps below would prove
    // nothing.
    EXPECT_GT(inkBetween(0, 15), 100);
    EXPECT_GT(inkBetween(16, 31), 100);
    // The gap runs from 15 to 16 mm; 0.05 mm is left off each side so that rounding to pixels at a
    // box edge does not count.
    EXPECT_EQ(inkBetween(15.05, 15.95), 0) << "an amount left its column";
    EXPECT_EQ(inkBetween(31.05, 31.95), 0) << "an amount left its column";
    // The shaded box keeps its laid-out size behind the smaller amount.
    const int top = int(0.6 * pxPerMm);
    // The box spans 0.5 to 4.0 mm, so the two samples lie 0.1 mm inside its top and bottom.
    // Shading that followed the smaller font instead of the box would miss at least one of them.
    const int bottom = int(3.9 * pxPerMm);
    EXPECT_EQ(page.pixel(int(32.2 * pxPerMm), top), qRgb(192, 192, 192));
    EXPECT_EQ(page.pixel(int(32.2 * pxPerMm), bottom), qRgb(192, 192, 192));
}

} // namespace
