// Page-model tests of the report engine: where bands land, when pages break,
// what groups add up, and how handlers change what prints.
#include "report_test_support.h"

#include "platform/report/box.h"
#include "platform/report/calc_field.h"
#include "platform/report/check_box.h"
#include "platform/report/data_field.h"
#include "platform/report/image_box.h"
#include "platform/report/memo.h"
#include "platform/report/rule.h"
#include "platform/report/sub_report.h"

#include "platform/runtime/exception.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// --- Page breaks, header and footer -----------------------------------------

struct BreakCase
{
    // Serves as the printed label of the case and, with its spaces replaced, as the suffix of the
    // test's name, so it has to be unique in the table.
    const char* name;
    int rows;
    // A run without rows still counts one page, which carries the header and footer.
    int pages;
    // Between 1 and 6 when there are rows, since a full last page does not open another; 0 only
    // for the empty run.
    int rowsOnLastPage;
};

// googletest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of BreakCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class PageBreaks : public ::testing::TestWithParam<BreakCase>
{
};

// The body of the small page runs from 20 mm to 80 mm, so six lines of 10 mm fill it exactly. The
// table stands on both sides of that limit: 6 rows give one page, 7 give two, and 12 again fill
// the last page without adding an empty third.
TEST_P(PageBreaks, SixTenMillimetreLinesFitOnASmallPage)
{
    const BreakCase c = GetParam();
    MemoryPipeline rows;
    numberedRows(rows, c.rows);
    Report report;
    smallPage(report);
    report.setPipeline(&rows);
    report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 40, 5);

    const auto doc = report.generate();
    ASSERT_TRUE(doc->isComplete());
    // Has to stop the test on a mismatch, because the loops below ask for pages by index up to
    // c.pages.
    ASSERT_EQ(doc->pageCount(), c.pages);
    for (int p = 0; p < c.pages; ++p) {
        const QStringList texts = doc->texts(p);
        EXPECT_EQ(texts.count(QStringLiteral("HEADER")), 1) << "page " << p + 1;
        // The total is not known while the first pages are laid out, so a right answer on page 1
        // shows that it is filled in afterwards. With 13 rows the pages read 1 de 3, 2 de 3 and 3
        // de 3.
        EXPECT_TRUE(texts.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(c.pages)))
            << texts.join(QLatin1Char('|')).toStdString();
    }
    int onLast = 0;
    // Counting by the first letter works because neither the header caption nor the page number
    // text begins with R. Another fixed text starting with R would upset the count.
    for (const QString& t : doc->texts(c.pages - 1))
        onLast += t.startsWith(QLatin1Char('R')) ? 1 : 0;
    EXPECT_EQ(onLast, c.rowsOnLastPage);
    // Every row exactly once, in order, six to a page.
    for (int i = 1; i <= c.rows; ++i) {
        // The lookup has to match the whole text: with 13 rows a prefix match for R1 would also
        // return R10 to R13 and break the count of one.
        const auto found = find(*doc, QStringLiteral("R%1").arg(i));
        ASSERT_EQ(found.size(), 1u) << i;
        // Pages are numbered from 0 here. R6 gives 5 / 6 = 0 and R7 gives 6 / 6 = 1.
        EXPECT_EQ(found[0].page, (i - 1) / 6) << i;
        // The position starts over on each page. R12 has remainder 5 and stands at 20 + 50 = 70
        // mm, the last slot; R13 has remainder 0 and is back at 20 mm.
        EXPECT_EQ(found[0].item.y, mm(20) + mm(10) * ((i - 1) % 6)) << i;
        EXPECT_EQ(found[0].item.x, mm(10));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PageBreaks,
    ::testing::Values(BreakCase { "empty", 0, 1, 0 }, BreakCase { "one", 1, 1, 1 },
        BreakCase { "exactly full", 6, 1, 6 }, BreakCase { "one over", 7, 2, 1 },
        BreakCase { "two full", 12, 2, 6 }, BreakCase { "thirteen", 13, 3, 1 }),
    [](const auto& info) {
        // googletest accepts only letters, digits and underscores in a test name, so "exactly
        // full" becomes "exactly_full".
        QString n = QString::fromLatin1(info.param.name);
        n.replace(QLatin1Char(' '), QLatin1Char('_'));
        return n.toStdString();
    });

TEST(PageSetup, MillimetresAddUpExactlyAndLandscapeSwaps)
{
    // Landscape turns the 210 by 297 mm sheet on its side. The margins are given afterwards and
    // are taken from the sides as they stand then.
    PageSetup a4 = PageSetup::a4(Orientation::Landscape);
    a4.setMargins(6.35, 6.35, 6.35, 5.08);
    EXPECT_EQ(a4.pageWidth(), mm(297));
    EXPECT_EQ(a4.pageHeight(), mm(210));
    EXPECT_EQ(a4.printableWidth(), mm(297 - 12.7));
    // 210 - 6.35 - 5.08 = 198.57 mm, written as a bare number to pin the unit: a length counts
    // thousandths of a millimetre.
    EXPECT_EQ(a4.printableHeight(), 198570);

    // 37 lines of 3.7 mm in a body of exactly 136.9 mm: one page, no drift.
    MemoryPipeline rows;
    // One row more than fits, so the test fails both when rounding pushes R37 off the page and
    // when it lets R38 onto it.
    numberedRows(rows, 38);
    Report report;
    // The paper height is built up from the wanted body: 37 x 3.7 = 136.9 mm, plus the top margin
    // of 6.35 and the bottom margin of 12.192. There is no header or footer to take a share, so
    // nothing is left over for an error to hide in.
    report.pageSetup().setPaperSize(100, 136.9 + 6.35 + 12.192);
    report.pageSetup().setMargins(6.35, 5, 5, 12.192);
    report.detail().setHeight(3.7);
    report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 30, 3.7);
    report.setPipeline(&rows);
    const auto doc = report.generate();
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R37")), 0);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R38")), 1);
    // The line height is converted first and multiplied afterwards, as when 36 bands are stacked
    // one by one. R37 starts at 6.35 + 133.2 = 139.55 mm, compared for exact equality.
    EXPECT_EQ(find(*doc, QStringLiteral("R37"))[0].item.y, mm(6.35) + mm(3.7) * 36);
}

TEST(Header, TitleOnceAfterTheFirstPageHeaderAndSummaryAtTheEnd)
{
    MemoryPipeline rows;
    numberedRows(rows, 8);
    Report report;
    smallPage(report);
    report.setPipeline(&rows);
    // As tall as one detail line, so the title costs exactly one of the six slots of page 1.
    report.title().setHeight(10);
    report.title().add<Label>(QStringLiteral("TITLE"), 0, 0, 40, 5);
    report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 40, 5);
    report.summary().setHeight(10);
    report.summary().add<Label>(QStringLiteral("SUMMARY"), 0, 0, 40, 5);
    const auto doc = report.generate();
    // Title takes one line of page 1: five rows there, three on page 2, then the summary.
    ASSERT_EQ(doc->pageCount(), 2);
    // The title stands at the top of the body, below the page header, and so pushes the first row
    // to 30 mm.
    EXPECT_EQ(find(*doc, QStringLiteral("TITLE"))[0].item.y, mm(20));
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R5")), 0);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R6")), 1);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("SUMMARY")), 1);
    // Page 2 has R6, R7 and R8 at 20, 30 and 40 mm, so the summary follows at 50 mm. It comes
    // straight after the last row and is not moved down to the page footer.
    EXPECT_EQ(find(*doc, QStringLiteral("SUMMARY"))[0].item.y, mm(20) + mm(10) * 3);
}

TEST(Header, BeforePrintRunsOnEveryPageAndChangesWhatPrints)
{
    MemoryPipeline rows;
    // Thirteen rows make three pages, one for each state that the handler sets up below.
    numberedRows(rows, 13);
    Report report;
    smallPage(report);
    report.setPipeline(&rows);
    report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 40, 5);
    // The pointers that add returns are kept so that the handler can change the items between one
    // page and the next.
    auto* caption = report.pageHeader().add<Label>(QString(), 40, 0, 40, 5);
    auto* check = report.pageHeader().add<CheckBox>(80, 0, 4, 4);
    auto* logo = report.pageHeader().add<ImageBox>(85, 0, 5, 5);
    int calls = 0;
    // Every property is set on each call, not only when it differs from the default, because the
    // items are the same objects on all pages and keep what the last call left in them.
    report.pageHeader().setBeforePrint([&] {
        ++calls;
        caption->setText(QStringLiteral("call %1").arg(calls));
        check->setChecked(calls == 2);
        if (calls == 3) {
            // Twice as wide as it is high, while the box is square. Only an image stretched
            // without regard to its proportions can come out as 5 by 5 mm.
            QImage image(4, 2, QImage::Format_RGB32);
            image.fill(Qt::red);
            logo->setImage(image);
        } else {
            logo->clear();
        }
    });
    bool reportBefore = false;
    // Starts out false and turns true only if no header has been printed yet, so the check below
    // catches both a handler that runs too late and one that does not run.
    report.setBeforePrint([&] { reportBefore = calls == 0; });
    const auto doc = report.generate();
    ASSERT_EQ(doc->pageCount(), 3);
    EXPECT_TRUE(reportBefore) << "the report's handler runs before the first band";
    // Exactly one call a page. An extra call, for example while measuring the band, would shift
    // the captions and the page on which the check and the image appear.
    EXPECT_EQ(calls, 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(pageOf(*doc, QStringLiteral("call %1").arg(p + 1)), p);
        int checks = 0, images = 0;
        for (const PageItem& item : doc->page(p).items()) {
            // Only checked boxes are counted, since an unchecked box may be on the page as an item
            // as well.
            if (item.kind == ItemKind::CheckBox)
                checks += item.checked ? 1 : 0;
            if (item.kind == ItemKind::Image) {
                ++images;
                EXPECT_EQ(item.width, mm(5)); // stretched to the box
                EXPECT_EQ(item.height, mm(5));
            }
        }
        // The index p is one less than the number of the call: the second call checks the box on
        // page index 1 and the third sets the image on page index 2.
        EXPECT_EQ(checks, p == 1 ? 1 : 0);
        EXPECT_EQ(images, p == 2 ? 1 : 0);
    }
}

// --- Groups -------------------------------------------------------------------

struct GroupedReport
{
    // Has to be declared before the report, which is given a pointer to it: members are destroyed
    // in reverse order, so the report goes first. The fixture must not be copied or moved either,
    // since that pointer and the footer's handler refer to this very object.
    MemoryPipeline rows { { QStringLiteral("KEY"), QStringLiteral("NAME"),
        QStringLiteral("AMOUNT") } };
    Report report;
    Group* group = nullptr;
    // Takes the line count of each group in the order in which the footers come up for printing.
    std::vector<int> footerCounts;

    // Group sizes in order; amounts are 1.5 per line.
    explicit GroupedReport(const std::vector<int>& sizes)
    {
        // Runs on through all groups, so the row names are unique in the report. Sizes 2, 1, 3
        // give R1 and R2 under K1, R3 under K2, and R4 to R6 under K3.
        int n = 0;
        for (size_t g = 0; g < sizes.size(); ++g) {
            for (int i = 0; i < sizes[g]; ++i) {
                ++n;
                rows.addRow({ Value(QStringLiteral("K%1").arg(g + 1)),
                    Value(QStringLiteral("R%1").arg(n)), Value(1.5) });
            }
        }
        smallPage(report);
        report.setPipeline(&rows);
        report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 20, 5);
        group = &report.addGroup(QStringLiteral("KEY"));
        Band& footer = group->footer();
        // Also 10 mm, so a footer takes one slot just as a line does. The page arithmetic of the
        // group tests rests on this.
        footer.setHeight(10);
        footer.add<Label>(QStringLiteral("END"), 0, 0, 10, 5);
        // The footer shows the key of the group's last line, not the next one's.
        footer.add<DataField>(QStringLiteral("KEY"), 10, 0, 10, 5);
        auto* sum = footer.add<CalcField>(CalcKind::Sum, QStringLiteral("AMOUNT"), 20, 0, 30, 5);
        // Without a reset group the sum would run on over the whole report, as the total in the
        // summary does on purpose.
        sum->setResetGroup(group);
        sum->setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
        auto* count = footer.add<CalcField>(CalcKind::Count, QString(), 50, 0, 20, 5);
        count->setResetGroup(group);
        // Runs before the footer prints, when the group's count has to be complete already and not
        // yet reset for the next group.
        footer.setBeforePrint([this] { footerCounts.push_back(group->detailCount()); });
        report.summary().setHeight(10);
        // Has no reset group, so it adds up every line: sizes 2, 1, 3 make 6 x 1.5 = 9,00.
        auto* total = report.summary().add<CalcField>(
            CalcKind::Sum, QStringLiteral("AMOUNT"), 20, 0, 30, 5);
        total->setDisplayFormat(QStringLiteral("#,0.00"));
        total->setName(QStringLiteral("total"));
    }
};

TEST(Groups, FooterSumsAndCountsRestartPerGroup)
{
    GroupedReport fixture({ 2, 1, 3 });
    const auto doc = fixture.report.generate();
    // Each sum is the group's size times 1.5. The masks are written with a decimal point, yet the
    // result shows a comma, because the separators come from the settings in force and not from
    // the mask.
    const std::vector<std::pair<QString, QString>> expected = {
        { QStringLiteral("K1"), QStringLiteral("3,00") },
        { QStringLiteral("K2"), QStringLiteral("1,50") },
        { QStringLiteral("K3"), QStringLiteral("4,50") },
    };
    const auto ends = find(*doc, QStringLiteral("END"));
    ASSERT_EQ(ends.size(), 3u);
    for (size_t g = 0; g < ends.size(); ++g) {
        // Items of one footer share its y.
        QStringList line;
        // Gathers the whole footer by its position, which also checks the order of its items:
        // label, key, sum, count, as they were added to the band.
        for (const PageItem& item : doc->page(ends[g].page).items()) {
            if (item.kind == ItemKind::Text && item.y == ends[g].item.y)
                line << doc->resolvedText(item);
        }
        EXPECT_EQ(line,
            QStringList({ QStringLiteral("END"), expected[g].first, expected[g].second,
                QString::number(std::vector<int> { 2, 1, 3 }[g]) }));
    }
    // The handler saw the same numbers as those printed, one for each group and in group order.
    EXPECT_EQ(fixture.footerCounts, (std::vector<int> { 2, 1, 3 }));
    // No group adds up to 9,00 by itself (3,00, 1,50 and 4,50), so one match can only be the
    // summary's total.
    EXPECT_EQ(find(*doc, QStringLiteral("9,00")).size(), 1u) << "report total over every line";
}

TEST(Groups, FooterHiddenByItsBeforePrintHandler)
{
    // Short and long groups alternate, so visibility has to be turned off and on again. The
    // handler therefore sets it both ways each time; a handler that only hid the footer would lose
    // the later ones too.
    GroupedReport fixture({ 1, 2, 1, 3 });
    // As the FUNRURAL subtotal: only groups of more than one line.
    fixture.group->footer().setBeforePrint(
        [&] { fixture.group->footer().setVisible(fixture.group->detailCount() > 1); });
    const auto doc = fixture.report.generate();
    const auto ends = find(*doc, QStringLiteral("END"));
    // Only the second and fourth groups, of 2 and 3 lines, have more than one line.
    ASSERT_EQ(ends.size(), 2u);
    // Hidden footers take no space: R2 follows R1 directly.
    EXPECT_EQ(
        find(*doc, QStringLiteral("R2"))[0].item.y - find(*doc, QStringLiteral("R1"))[0].item.y,
        mm(10));
}

TEST(Groups, HeaderShowsTheNewGroupAndNewPageStartsEachGroupOnItsOwnPage)
{
    // Each group needs a header, two lines and a footer, which is four of the six slots. Two stay
    // free on page 1, so the second group's header would fit there and only the new page setting
    // moves it.
    GroupedReport fixture({ 2, 2 });
    fixture.group->header().setHeight(10);
    fixture.group->header().add<DataField>(QStringLiteral("KEY"), 0, 0, 10, 5)->setName("head");
    fixture.group->setNewPage(true);
    const auto doc = fixture.report.generate();
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R1")), 0);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R3")), 1);
    // Header then two lines then footer on each page.
    const auto k2 = find(*doc, QStringLiteral("K2"));
    // The matches come in print order, so the first is the header and the second the footer.
    ASSERT_EQ(k2.size(), 2u); // header and footer
    EXPECT_EQ(k2[0].page, 1);
    // The group header stands directly under the page header, with no gap carried over from the
    // page before.
    EXPECT_EQ(k2[0].item.y, mm(20));
}

struct KeepCase
{
    const char* name;
    bool keep;
    // Page index expected for both the first and the last line of the second group, R3 and R5.
    int firstPageOfSecondGroup;
    // Differs from the page of the lines when the group is not kept together: R3 to R5 fill slots
    // four to six of page 1 and leave the footer alone on page 2.
    int footerPageOfSecondGroup;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class KeepTogether : public ::testing::TestWithParam<KeepCase>
{
};

TEST_P(KeepTogether, GroupThatDoesNotFitMovesToTheNextPage)
{
    const KeepCase c = GetParam();
    // Group 1: 2 lines + footer = 3 slots; group 2: 3 lines + footer = 4 slots,
    // which does not fit in the 3 slots left on page 1.
    GroupedReport fixture({ 2, 3 });
    fixture.group->setKeepTogether(c.keep);
    const auto doc = fixture.report.generate();
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R3")), c.firstPageOfSecondGroup);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("K2")), c.footerPageOfSecondGroup);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R5")), c.firstPageOfSecondGroup);
    if (c.keep) {
        // Checked only for the kept group, which starts at the top of page 2. The other one
        // carries on at 50 mm on page 1, under group 1's two lines and footer.
        EXPECT_EQ(find(*doc, QStringLiteral("R3"))[0].item.y, mm(20));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KeepTogether,
    ::testing::Values(KeepCase { "kept", true, 1, 1 }, KeepCase { "not_kept", false, 0, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Groups, KeptGroupTallerThanAPageStillPrintsEveryLine)
{
    // The second group needs nine lines and a footer, ten slots, where a page has six. Moving it
    // to a new page would not make it fit, so keeping it together has to give way, without losing
    // lines or trying forever.
    GroupedReport fixture({ 1, 9 });
    fixture.group->setKeepTogether(true);
    const auto doc = fixture.report.generate();
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(find(*doc, QStringLiteral("R%1").arg(i)).size(), 1u) << i;
    // It starts on the first page after group 1 instead of wasting a page.
    EXPECT_EQ(pageOf(*doc, QStringLiteral("R2")), 0);
}

TEST(Groups, NestedGroupsCloseInnerFirstOnAnOuterBreak)
{
    MemoryPipeline rows({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("V") });
    rows.addRow({ Value("a1"), Value("b1"), Value(1.0) });
    rows.addRow({ Value("a1"), Value("b2"), Value(2.0) });
    rows.addRow({ Value("a2"), Value("b2"), Value(4.0) }); // same B, new A: both break
    Report report;
    report.setPipeline(&rows);
    report.detail().setHeight(5);
    // Groups nest in the order in which they are added: the first is the outermost.
    Group& outer = report.addGroup(QStringLiteral("A"));
    Group& inner = report.addGroup(QStringLiteral("B"));
    for (Group* g : { &outer, &inner }) {
        g->footer().setHeight(5);
        auto* sum = g->footer().add<CalcField>(CalcKind::Sum, QStringLiteral("V"), 0, 0, 20, 5);
        sum->setResetGroup(g);
        // The quoted part of the mask is printed as it stands, so each footer says which group it
        // belongs to and the order can be read from the texts alone.
        sum->setDisplayFormat(g == &outer ? QStringLiteral("'A='0") : QStringLiteral("'B='0"));
    }
    const auto doc = report.generate();
    // Row 2 changes only B and closes it with 1. Row 3 changes A, which closes B with 2 and then A
    // with 1 + 2 = 3. The end closes both with 4. If the inner group did not close on the
    // unchanged b2, its sum would run on to 2 + 4 = 6.
    EXPECT_EQ(doc->texts(0), QStringList({ "B=1", "B=2", "A=3", "B=4", "A=4" }));
}

// --- Suppressed repeats -------------------------------------------------------

TEST(Suppression, RepeatedValueSuppressedAndReprintedAtTheTopOfANewPage)
{
    MemoryPipeline rows({ QStringLiteral("WHO"), QStringLiteral("NAME") });
    // Ana fills page 1 and runs on into R7 and R8, so the page break falls inside a run of equal
    // values. Bia in R9 shows that a changed value prints as usual.
    for (int i = 1; i <= 9; ++i)
        rows.addRow({ Value(i <= 8 ? QStringLiteral("Ana") : QStringLiteral("Bia")),
            Value(QStringLiteral("R%1").arg(i)) });
    Report report;
    smallPage(report);
    report.setPipeline(&rows);
    report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 20, 5);
    report.detail()
        .add<DataField>(QStringLiteral("WHO"), 20, 0, 20, 5)
        ->setSuppressRepeatedValues(true);
    const auto doc = report.generate();
    ASSERT_EQ(doc->pageCount(), 2);
    const auto ana = find(*doc, QStringLiteral("Ana"));
    // Two out of eight: at R1, where the value is new, and at R7, where the page is.
    ASSERT_EQ(ana.size(), 2u);
    EXPECT_EQ(ana[0].page, 0);
    EXPECT_EQ(ana[0].item.y, find(*doc, QStringLiteral("R1"))[0].item.y);
    EXPECT_EQ(ana[1].page, 1) << "reprinted on the first line of page 2";
    EXPECT_EQ(ana[1].item.y, find(*doc, QStringLiteral("R7"))[0].item.y);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("Bia")), 1);
}

// --- Stretching memo ------------------------------------------------------------

TEST(Stretch, MemoGrowsItsBandAndContinuesOnTheNextPage)
{
    QStringList words;
    // The numbers are padded to two digits, so w01 to w40 are all the same length and none is the
    // beginning of another.
    for (int i = 1; i <= 40; ++i)
        words << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
    MemoryPipeline rows({ QStringLiteral("NAME"), QStringLiteral("TEXT") });
    rows.addRow({ Value("R1"), Value("short") });
    rows.addRow({ Value("R2"), Value(words.join(QLatin1Char('\n'))) }); // 40 lines
    rows.addRow({ Value("R3"), Value("after") });
    Report report;
    smallPage(report);
    report.setPipeline(&rows);
    // Less than the memo needs, so the room for its forty lines can only come from the band
    // growing past its designed height.
    report.detail().setHeight(5);
    report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 10, 5);
    auto* memo = report.detail().add<Memo>(10, 0, 60, 5);
    memo->setFieldName(QStringLiteral("TEXT"));
    memo->setFont(FontSpec(QStringLiteral("Arial"), 8));
    const auto doc = report.generate();

    ASSERT_GE(doc->pageCount(), 2);
    // Every line once, in order, never overlapping the page footer.
    const Length footerTop = mm(100 - 10 - 10);
    int lastPage = 0;
    // Below any real position, so that the first line passes the order check even at the very top
    // of a page.
    Length lastY = -1;
    for (const QString& w : words) {
        const auto found = find(*doc, w);
        ASSERT_EQ(found.size(), 1u) << w.toStdString();
        const Found& f = found.front();
        EXPECT_LE(f.item.bottom(), footerTop) << w.toStdString();
        // Lines are ordered by page and then by position. The position may fall only when the page
        // rises, so a line printed over another or out of turn is caught.
        EXPECT_TRUE(f.page > lastPage || (f.page == lastPage && f.item.y > lastY))
            << w.toStdString();
        lastPage = f.page;
        lastY = f.item.y;
    }
    EXPECT_EQ(pageOf(*doc, QStringLiteral("w01")), 0);
    EXPECT_GT(pageOf(*doc, QStringLiteral("w40")), 0);
    // The next line follows the end of the memo.
    const Found r3 = find(*doc, QStringLiteral("R3")).front();
    EXPECT_EQ(r3.page, lastPage);
    // The bottom of the last memo line is its top plus its height. The comparison means something
    // only because both items stand on the same page, as checked just before.
    EXPECT_GE(r3.item.y, lastY + find(*doc, QStringLiteral("w40"))[0].item.height);
    // Continuation starts under the page header.
    const auto onPage2 = doc->texts(1);
    // The page that the memo runs on to begins as any other does, with the page header printed
    // ahead of the remaining lines.
    EXPECT_EQ(onPage2.at(0), QStringLiteral("HEADER"));
}

TEST(Stretch, WrapsLongTextToTheWidthAndFixedBandDoesNotGrow)
{
    const QString text = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa");
    // Wrapping has to be the same in both rounds. Only the place where the next band starts
    // depends on the stretch setting.
    for (bool stretch : { true, false }) {
        Report report;
        report.detail().setHeight(5);
        report.detail().setStretch(stretch);
        auto* memo = report.detail().add<Memo>(0, 0, 20, 5);
        memo->setText(text);
        report.summary().setHeight(5);
        report.summary().add<Label>(QStringLiteral("END"), 0, 0, 10, 5);
        const auto doc = report.generate();
        QStringList lines;
        // Taken as the largest bottom over all lines, so it does not depend on the order of the
        // items on the page.
        Length memoBottom = 0;
        for (const PageItem& item : doc->page(0).items()) {
            if (item.kind == ItemKind::Text && item.text != QLatin1String("END")) {
                lines << item.text;
                memoBottom = std::max(memoBottom, item.bottom());
                EXPECT_LE(item.width, mm(20));
            }
        }
        EXPECT_GT(lines.size(), 2);
        // Joining the lines with single spaces gives the text back only if it was broken between
        // words, no word was lost and no space was left at a line's end. It holds for the fixed
        // band too, whose text runs past the band without being cut.
        EXPECT_EQ(lines.join(QLatin1Char(' ')), text);
        // The summary starts where the detail band ends, so its label shows how tall the detail
        // came out: down to the last memo line if stretched, the designed 5 mm if not.
        const Length endY = find(*doc, QStringLiteral("END"))[0].item.y;
        if (stretch)
            EXPECT_EQ(endY, memoBottom);
        else
            EXPECT_EQ(endY, mm(5));
    }
}

// --- Sub-reports ------------------------------------------------------------------

// A small-page report whose 30 mm summary holds "Total:" at its top, two
// sub-reports designed at the given tops and heights, and "BELOW" under them.
struct TwoSubReports
{
    // Tops are measured from the top of the summary band, and all values are in millimetres. The
    // heights are only the designed ones: the tests read from them the gap that has to stay
    // between one item and the next, whatever the sub-reports really take up.
    TwoSubReports(int mainLines, double firstTop, double firstHeight, double secondTop,
        double secondHeight, double belowTop)
    {
        numberedRows(mainRows, mainLines);
        smallPage(report);
        report.setPipeline(&mainRows);
        report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 20, 5);
        Band& summary = report.summary();
        summary.setHeight(30);
        summary.add<Label>(QStringLiteral("Total:"), 0, 0, 20, 5);
        first = summary.add<SubReport>(0, firstTop, 80, firstHeight);
        second = summary.add<SubReport>(0, secondTop, 80, secondHeight);
        summary.add<Label>(QStringLiteral("BELOW"), 0, belowTop, 20, 5);
    }

    // Declared before the report that points to it, so that it outlives the report on destruction,
    // although the constructor above mentions both.
    MemoryPipeline mainRows;
    Report report;
    SubReport* first = nullptr;
    SubReport* second = nullptr;
};

TEST(SubReports, PlacedOneAfterTheOtherEachOverItsOwnPipeline)
{
    MemoryPipeline first({ QStringLiteral("X"), QStringLiteral("V") });
    for (int i = 1; i <= 8; ++i)
        first.addRow({ Value(QStringLiteral("S%1").arg(i)), Value(10.0) });
    MemoryPipeline second({ QStringLiteral("X") });
    second.addRow({ Value("P1") });
    second.addRow({ Value("P2") });

    // The first sub-report is designed at 10 to 15 mm, the second at 15 to 20 mm and the label at
    // 25 mm. That leaves no gap between the sub-reports and 5 mm above the label.
    TwoSubReports fixture(2, 10, 5, 15, 5, 25);
    Report& report = fixture.report;
    Report& r1 = fixture.first->report();
    r1.setPipeline(&first);
    r1.title().setHeight(10);
    r1.title().add<Label>(QStringLiteral("Resumo"), 0, 0, 20, 5);
    r1.detail().setHeight(10);
    r1.detail().add<DataField>(QStringLiteral("X"), 0, 0, 20, 5);
    r1.summary().setHeight(10);
    r1.summary()
        .add<CalcField>(CalcKind::Sum, QStringLiteral("V"), 0, 0, 20, 5)
        ->setDisplayFormat("0");

    Report& r2 = fixture.second->report();
    r2.setPipeline(&second);
    r2.title().setHeight(10);
    r2.title().add<Label>(QStringLiteral("Processos"), 0, 0, 20, 5);
    r2.detail().setHeight(10);
    r2.detail().add<DataField>(QStringLiteral("X"), 0, 0, 20, 5);

    const auto doc = report.generate();
    ASSERT_TRUE(doc->isComplete());
    // Page 1: R1 R2 Total: (+gap) Resumo S1 -> six slots; S2..S7 on page 2, S8 and sum on page 3...
    auto at = [&](const QString& text) { return find(*doc, text).at(0); };
    EXPECT_EQ(at("Total:").page, 0);
    EXPECT_EQ(at("Resumo").item.y - at("Total:").item.y, mm(10))
        << "the sub-report's designed offset";
    // Two neighbours are either exactly one line apart or parted by a page break. The test thus
    // holds wherever the breaks fall, and still catches overlaps and gaps.
    for (int i = 2; i <= 8; ++i) {
        const Found prev = at(QStringLiteral("S%1").arg(i - 1));
        const Found cur = at(QStringLiteral("S%1").arg(i));
        EXPECT_TRUE(cur.page > prev.page || cur.item.y == prev.item.y + mm(10)) << i;
    }
    // Eight rows of 10 add up to 80, printed without decimals by the mask.
    const Found sum = at("80");
    const Found processes = at("Processos");
    // The second sub-report begins right after the end of the first,
    // wherever the first ended, then the band's items below them.
    if (processes.page == sum.page)
        EXPECT_EQ(processes.item.y, sum.item.y + mm(10));
    else
        EXPECT_EQ(processes.item.y, mm(20));
    const Found p2 = at("P2");
    const Found below = at("BELOW");
    // The label keeps its designed 5 mm under the second sub-report, now counted from the real end
    // of P2's 10 mm line: 25 - (15 + 5) = 5.
    EXPECT_TRUE(below.page > p2.page || below.item.y == p2.item.y + mm(10) + mm(5));
    // Nothing comes after the label, so the page it stands on has to be the last, with no empty
    // one behind it.
    EXPECT_EQ(doc->pageCount(), below.page + 1);
}

TEST(SubReports, HiddenSubReportPrintsNothingAndKeepTogetherMovesIt)
{
    MemoryPipeline mainRows;
    numberedRows(mainRows, 4);
    MemoryPipeline subRows({ QStringLiteral("X") });
    for (int i = 1; i <= 3; ++i)
        subRows.addRow({ Value(QStringLiteral("S%1").arg(i)) });
    // Both rounds read the same main pipeline, which the first leaves at its end. The four lines
    // that push the sub-report to page 2 in the second round appear only if generate starts again
    // from the first row.
    for (bool visible : { false, true }) {
        Report report;
        smallPage(report);
        report.setPipeline(&mainRows);
        report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 20, 5);
        auto* sub = report.summary().add<SubReport>(0, 0, 80, 10);
        // The three lines need 30 mm and only 20 mm are left under the four main lines. Without
        // this setting S1 and S2 would stay on page 1.
        sub->setKeepTogether(true);
        sub->report().setPipeline(&subRows);
        sub->report().detail().setHeight(10);
        sub->report().detail().add<DataField>(QStringLiteral("X"), 0, 0, 20, 5);
        // Visibility is decided only when the band is about to print, so the space for the
        // sub-report must not be settled before the handler has run.
        report.summary().setBeforePrint([&] { sub->setVisible(visible); });
        const auto doc = report.generate();
        if (!visible) {
            // A page index of -1 means that the text is nowhere in the document.
            EXPECT_EQ(pageOf(*doc, QStringLiteral("S1")), -1);
            EXPECT_EQ(doc->pageCount(), 1);
        } else {
            // Four lines leave two slots: the three sub-report lines move together.
            EXPECT_EQ(pageOf(*doc, QStringLiteral("S1")), 1);
            EXPECT_EQ(pageOf(*doc, QStringLiteral("S3")), 1);
        }
    }
}

// A band with a sub-report that a handler may hide, a second one designed
// 2 mm under it and a label under both: the hidden one leaves no gap of its
// size, the second one keeps its designed distance from the first's place.
TEST(SubReports, HiddenSubReportLeavesNoGapOfItsSize)
{
    MemoryPipeline firstRows({ QStringLiteral("X") });
    firstRows.addRow({ Value("S1") });
    MemoryPipeline secondRows({ QStringLiteral("X") });
    secondRows.addRow({ Value("P1") });
    for (bool firstVisible : { true, false }) {
        SCOPED_TRACE(firstVisible ? "first shown" : "first hidden");
        // By design the first sub-report covers 6 to 12 mm, the second 14 to 20 mm, and the label
        // stands at 24 mm. The gaps to keep are therefore 6, 2 and 4 mm.
        TwoSubReports fixture(1, 6, 6, 14, 6, 24);
        Report& report = fixture.report;
        SubReport* first = fixture.first;
        SubReport* second = fixture.second;
        first->report().setPipeline(&firstRows);
        // Taller than the 6 mm designed for it, so a layout that used the designed height instead
        // of the printed one would put P1 at 14 mm and not at 18.
        first->report().detail().setHeight(10);
        first->report().detail().add<DataField>(QStringLiteral("X"), 0, 0, 20, 5);
        second->report().setPipeline(&secondRows);
        second->report().detail().setHeight(5);
        second->report().detail().add<DataField>(QStringLiteral("X"), 0, 0, 20, 5);
        report.summary().setBeforePrint([&] { first->setVisible(firstVisible); });

        const auto doc = report.generate();
        ASSERT_EQ(doc->pageCount(), 1);
        const Length total = find(*doc, QStringLiteral("Total:")).at(0).item.y;
        const Length p1 = find(*doc, QStringLiteral("P1")).at(0).item.y;
        const Length below = find(*doc, QStringLiteral("BELOW")).at(0).item.y;
        if (firstVisible) {
            // Total, 6 mm to S1 (10 mm), 2 mm to P1 (5 mm), then BELOW 4 mm on.
            EXPECT_EQ(find(*doc, QStringLiteral("S1")).at(0).item.y - total, mm(6));
            EXPECT_EQ(p1 - total, mm(6 + 10 + 2));
        } else {
            EXPECT_TRUE(find(*doc, QStringLiteral("S1")).empty());
            // The gap of 6 mm above the hidden one and the 2 mm below it both stay, which puts P1
            // at 8 mm; only its own height drops out.
            EXPECT_EQ(p1 - total, mm(6 + 2)) << "no room kept for the hidden sub-report";
        }
        // The same in both rounds: 5 mm for the line P1 and 4 mm from the designed 20 to 24 mm.
        // Hiding the first sub-report moves everything under it by the same amount.
        EXPECT_EQ(below - p1, mm(5 + 4));
    }
}

// Both sub-reports hidden: the band ends with its items above them.
TEST(SubReports, BandWithEveryHiddenSubReportShrinksToItsItems)
{
    // Five lines fill five of the six 10 mm slots; "BELOW" stands at the
    // band's top here, so every item of the band is above the sub-reports.
    TwoSubReports fixture(5, 10, 10, 20, 10, 0);
    // Hidden before the run and not by a handler, so this also covers sub-reports that are off
    // from the start.
    fixture.first->setVisible(false);
    fixture.second->setVisible(false);
    const auto doc = fixture.report.generate();
    // 10 mm of the band are left, not 30: it fits on the first page.
    EXPECT_EQ(doc->pageCount(), 1);
    // The sixth slot, from 70 to 80 mm, is all that is left. The band fits only when cut to the 10
    // mm above its first sub-report.
    EXPECT_EQ(pageOf(*doc, QStringLiteral("Total:")), 0);
}

// --- Components -----------------------------------------------------------------

struct FormatCase
{
    const char* name;
    Value value;
    // UTF-8 text; an empty mask leaves the choice to the default format for the kind of value.
    const char* format;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class DisplayFormats : public ::testing::TestWithParam<FormatCase>
{
};

// Nothing but the one field is on the page, so its text is the only one, and that is also true for
// a null value, which prints as an empty text and is not left out.
TEST_P(DisplayFormats, DataFieldPrintsWithTheModuleSettings)
{
    const FormatCase c = GetParam();
    MemoryPipeline rows({ QStringLiteral("V") });
    rows.addRow({ c.value });
    Report report;
    report.setPipeline(&rows);
    report.detail().setHeight(5);
    report.detail()
        .add<DataField>(QStringLiteral("V"), 0, 0, 40, 5)
        ->setDisplayFormat(QString::fromUtf8(c.format));
    const auto doc = report.generate();
    const QStringList texts = doc->texts(0);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].toStdString(), std::string(c.expected));
}

// In a mask the comma asks for grouping and the point marks the decimals; what prints follows the
// settings, as in 1.234.567,89. The value 2.675 is held in binary as slightly less than that, so
// rounding the raw double would give 2,67 where 2,68 is expected. Text passes through a number
// mask unchanged.
INSTANTIATE_TEST_SUITE_P(Table, DisplayFormats,
    ::testing::Values(
        FormatCase { "amount_grouped", Value(1234567.891), "##,###,##0.00", "1.234.567,89" },
        FormatCase { "amount_small", Value(0.5), "##,###,##0.00", "0,50" },
        FormatCase { "negative_section", Value(-1234.56), "#,0.00;-#,0.00", "-1.234,56" },
        FormatCase { "rounds_half_up", Value(2.675), "#,0.00;-#,0.00", "2,68" },
        FormatCase { "currency", Value::fromCurrency(10.5), "#,0.00", "10,50" },
        FormatCase { "plain_rate", Value(2.3), "", "2,3" },
        FormatCase { "null_is_blank", Value::null(), "#,0.00", "" },
        FormatCase { "text_as_is", Value("Ação"), "#,0.00", "Ação" },
        FormatCase { "date_short", Value::fromDate(QDate(2024, 3, 5)), "", "05/03/2024" },
        FormatCase { "date_with_time",
            Value::fromDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30))), "",
            "05/03/2024 14:30:00" },
        FormatCase { "date_masked", Value::fromDate(QDate(2024, 3, 5)), "dd/mm/yy", "05/03/24" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Components, PrintDateTimeAndPageVariablesUseTheRunsMoment)
{
    Report report;
    // A fixed moment makes the texts predictable and shows that the variables take it from the
    // report and not from the clock.
    report.setPrintDateTime(QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7)));
    report.pageFooter().setHeight(5);
    auto* when
        = report.pageFooter().add<SystemVariable>(SystemVariableKind::PrintDateTime, 0, 0, 40, 5);
    // Minutes are written nn, since mm stands for the month.
    when->setDisplayFormat(QStringLiteral("dd/mm/yy hh:nn"));
    when->setPrefix(QStringLiteral("Emissão: "));
    report.pageFooter().add<SystemVariable>(SystemVariableKind::PrintDate, 40, 0, 40, 5);
    auto* page
        = report.pageFooter().add<SystemVariable>(SystemVariableKind::PageNumber, 80, 0, 20, 5);
    page->setPrefix(QStringLiteral("Pag.: "));
    report.pageFooter().add<SystemVariable>(SystemVariableKind::PageCount, 100, 0, 20, 5);
    const auto doc = report.generate();
    // The report has only a page footer and still produces one page. The texts come in the order
    // in which the variables were added, with each prefix joined to its value.
    EXPECT_EQ(doc->texts(0),
        QStringList({ QStringLiteral("Emissão: 17/12/26 09:05"), QStringLiteral("17/12/2026"),
            QStringLiteral("Pag.: 1"), QStringLiteral("1") }));
}

TEST(Components, AutoSizedLabelsGrowAwayFromTheirAlignedEdge)
{
    Report report;
    report.detail().setHeight(5);
    // All three labels are designed 50 mm wide from 0, far wider than their text, so auto sizing
    // shows as a smaller width and alignment as the edge that stays put.
    auto* right = report.detail().add<Label>(QStringLiteral("Right"), 0, 0, 50, 5);
    right->setAlignment(Alignment::Right);
    right->setAutoSize(true);
    auto* left = report.detail().add<Label>(QStringLiteral("Left"), 0, 0, 50, 5);
    left->setAutoSize(true);
    // Not auto-sized, so its background has to cover the full 50 mm and not just the text.
    auto* boxed = report.detail().add<Label>(QStringLiteral("Boxed"), 0, 0, 50, 5);
    boxed->setBackground(QColor(192, 192, 192));
    const auto doc = report.generate();
    // Copied and not bound by reference, since the list that find returns is gone at the end of
    // the statement.
    const PageItem r = find(*doc, "Right")[0].item;
    const PageItem l = find(*doc, "Left")[0].item;
    const PageItem b = find(*doc, "Boxed")[0].item;
    // The right edge stays at 50 mm and the left one moves in. For the left-aligned label it is x
    // that stays at 0.
    EXPECT_EQ(r.right(), mm(50));
    EXPECT_GT(r.width, 0);
    EXPECT_LT(r.width, mm(20));
    EXPECT_EQ(l.x, 0);
    EXPECT_LT(l.width, mm(20));
    EXPECT_EQ(b.width, mm(50));
    EXPECT_EQ(b.fillColor, QColor(192, 192, 192).rgba());
    // Bold text of the same string is wider.
    Report bold;
    bold.detail().setHeight(5);
    auto* heavy = bold.detail().add<Label>(QStringLiteral("Left"), 0, 0, 50, 5);
    heavy->setAutoSize(true);
    heavy->setFont(FontSpec(QStringLiteral("Arial"), 8, true));
    EXPECT_GT(find(*bold.generate(), "Left")[0].item.width, l.width);
}

TEST(Components, RulesBoxesAndTheirThickness)
{
    Report report;
    report.detail().setHeight(20);
    // The last number is the thickness in points, while the others are millimetres. 0.75 points
    // are 0.2646 mm, held as 265 thousandths and so shown as 0.27; 2 points are 0.7056 mm, shown
    // as 0.71.
    report.detail().add<Rule>(RuleOrientation::Horizontal, 5, 1, 50, 0.75);
    // For a vertical rule the length becomes the height and the thickness the width, the other way
    // round from the horizontal one.
    report.detail().add<Rule>(RuleOrientation::Vertical, 5, 1, 15, 2);
    auto* box = report.detail().add<Box>(10, 2, 30, 10);
    box->setFillColor(QColor(219, 220, 223));
    const auto doc = report.generate();
    const QString dump = doc->textDump();
    EXPECT_TRUE(dump.contains("line x=5.00 y=1.00 w=50.00 h=0.27")) << dump.toStdString();
    EXPECT_TRUE(dump.contains("line x=5.00 y=1.00 w=0.71 h=15.00")) << dump.toStdString();
    EXPECT_TRUE(dump.contains("box x=10.00 y=2.00 w=30.00 h=10.00 pen=0.27 framed filled"))
        << dump.toStdString();
}

TEST(Pipelines, DataFieldCanReadTheCurrentRowOfAnotherPipeline)
{
    MemoryPipeline company({ QStringLiteral("RAZAO_SOCIAL") });
    company.addRow({ Value("( 05) FRIGORIFICO") });
    company.addRow({ Value("( 06) OUTRA") });
    // The report runs over the other pipeline and must leave this one where it stands. Moving it
    // back to its first row would print the wrong company in the header.
    company.first();
    company.next(); // the form's query stands on its second row
    MemoryPipeline rows;
    numberedRows(rows, 2);
    Report report;
    report.setPipeline(&rows);
    report.pageHeader().setHeight(5);
    report.pageHeader()
        .add<DataField>(QStringLiteral("RAZAO_SOCIAL"), 0, 0, 50, 5)
        ->setPipeline(&company);
    report.detail().setHeight(5);
    report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 20, 5);
    // The field finds its column in its own pipeline, although the rows that drive the report have
    // no such name, while the detail still prints once for each of those rows.
    EXPECT_EQ(report.generate()->texts(0), QStringList({ "( 06) OUTRA", "R1", "R2" }));
}

TEST(Pipelines, WithoutAPipelineTheDetailPrintsOnce)
{
    Report report;
    report.detail().setHeight(5);
    report.detail().add<Label>(QStringLiteral("slip"), 0, 0, 10, 5);
    const auto doc = report.generate();
    // With no rows to count, the detail band runs a single time, which suits a form made only of
    // labels.
    EXPECT_EQ(find(*doc, "slip").size(), 1u);
}

TEST(Pipelines, UnknownFieldIsAnErrorNotABlank)
{
    MemoryPipeline rows;
    numberedRows(rows, 1);
    Report report;
    report.setPipeline(&rows);
    report.detail().add<DataField>(QStringLiteral("NOPE"), 0, 0, 10, 5);
    EXPECT_THROW(report.generate(), platform::runtime::Exception);
    // The generating state has to be cleared on the way out through the exception too, not only at
    // the normal end of a run.
    EXPECT_FALSE(report.isGenerating());
    // The report is usable again after the error.
    report.detail().setVisible(false);
    // With the detail hidden the unknown field is not read any more, so the same report object can
    // run to its end.
    EXPECT_TRUE(report.generate()->isComplete());
}

TEST(Pipelines, MemoryPipelineFindsFieldsWithoutRegardToCase)
{
    MemoryPipeline rows({ QStringLiteral("Codigo_Empresa") });
    rows.addRow({ Value(5) });
    rows.first();
    // The lookup ignores case, so a report may spell a field differently from the pipeline that
    // supplies it.
    EXPECT_EQ(rows.value(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 5);
    // Steps past the only row. From here on a value is null instead of an error or the last row's
    // content.
    rows.next();
    EXPECT_TRUE(rows.eof());
    EXPECT_TRUE(rows.value(0).isNull());
}

TEST(Cancel, CancelFromAHandlerStopsTheRunAndLeavesItIncomplete)
{
    MemoryPipeline rows;
    numberedRows(rows, 1000);
    Report report;
    smallPage(report);
    report.setPipeline(&rows);
    report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 20, 5);
    int lines = 0;
    report.detail().setBeforePrint([&] {
        // The twentieth line falls on the fourth page, as 19 / 6 = 3, so three full pages are
        // finished when the run is cancelled.
        if (++lines == 20)
            report.cancel();
    });
    int pagesFinished = 0;
    GenerateOptions options;
    options.pageFinished = [&](const Document&, int) { ++pagesFinished; };
    const auto doc = report.generate(options);
    EXPECT_TRUE(doc->isCancelled());
    EXPECT_FALSE(doc->isComplete());
    // Leaves room for one more line after the call, since cancelling asks the run to stop and need
    // not take effect within the band being printed.
    EXPECT_LE(lines, 21);
    EXPECT_LE(doc->pageCount(), 4);
    // The fourth page was broken off, so it is not reported as finished, even if the document
    // holds it.
    EXPECT_EQ(pagesFinished, 3);
    // The next run starts afresh.
    lines = -100000;
    // The handler is still in place. Counting from -100000, a thousand lines never reach 20, so it
    // does not cancel again, and the run completes only if the earlier request has been forgotten.
    EXPECT_TRUE(report.generate()->isComplete());
}

TEST(PageCount, PageOfCountIsFinalOnEveryPageAndIncompleteWhileGenerating)
{
    MemoryPipeline rows;
    // Three pages of six lines and a fourth with two.
    numberedRows(rows, 20);
    Report report;
    smallPage(report);
    report.setPipeline(&rows);
    report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 20, 5);
    QStringList seenWhileGenerating;
    GenerateOptions options;
    // Reads the page at the moment it is finished, with the document still growing. The page
    // number is the last text because the page footer closes the page.
    options.pageFinished
        = [&](const Document& doc, int index) { seenWhileGenerating << doc.texts(index).last(); };
    const auto doc = report.generate(options);
    ASSERT_EQ(doc->pageCount(), 4);
    // The total counts the pages that exist when the text is read: one at this point, four after
    // the run. Whoever shows pages during a run has to read such a text again at the end.
    EXPECT_EQ(seenWhileGenerating.first(), QStringLiteral("Página 1 de 1"));
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(doc->texts(p).last(), QStringLiteral("Página %1 de 4").arg(p + 1));
}

} // namespace
