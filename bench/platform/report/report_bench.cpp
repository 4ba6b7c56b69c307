// Report engine speed: a long grouped list rendered to PDF, against a bare
// loop that draws the same texts at the same places with QPainter on a
// QPdfWriter; and the time to the first page, which must not depend on the
// report's length.
//
// Run: build-*/bench/platform/report/platform_report_bench
//   counters: pages, items (display-list entries).
// Peak memory is read in a process of its own for each side (the program
// runs itself with --peak-rss-of=engine|bare): read in the benchmark process
// it would be the highest of both sides.
//
// Release build (scripts/bench), development machine, taskset on one core, two
// runs of five interleaved repetitions: engine / bare loop for 20,000 rows
// 1.29x (1.18-1.42) and 1.32x (1.21-1.52); peak memory, each side alone,
// 46.4 MiB for the engine (it keeps every page's display list for the
// preview) and 33.5 MiB for the bare loop.
#include "platform/report/calc_field.h"
#include "platform/report/data_field.h"
#include "platform/report/label.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/pdf_device.h"
#include "platform/report/report.h"
#include "platform/report/rule.h"
#include "platform/report/system_variable.h"

#include "platform/runtime/format_settings.h"

#include "bench/support/Goals.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

using namespace platform::report;
using platform::runtime::Value;

namespace {

double peakRssMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

const char* kAmount = "#,0.00;-#,0.00";

void fillRows(MemoryPipeline& rows, int count)
{
    rows.setFieldNames({ "NOTA", "FORNECEDOR", "RETENCAO", "BASE", "IMPOSTO", "GRUPO" });
    for (int i = 0; i < count; ++i) {
        rows.addRow(
            { Value(100000 + i), Value(QStringLiteral("Fornecedor de gado número %1").arg(i % 977)),
                Value(QStringLiteral("%1").arg(1700 + i / 500)), Value(1234.56 + i),
                Value((1234.56 + i) * 0.015), Value(i / 500) });
    }
}

// The withholding list's shape: header, 3.7 mm lines, a group per 500 lines
// with sums, page footer with "page X of Y", totals.
void defineReport(Report& report, MemoryPipeline& rows)
{
    report.setPipeline(&rows);
    report.setPrintDateTime(QDateTime(QDate(2026, 12, 17), QTime(8, 0)));
    report.pageSetup().setMargins(6.35, 6.35, 6.35, 12.192);
    Band& header = report.pageHeader();
    header.setHeight(20);
    auto* title
        = header.add<Label>(QStringLiteral("Relação Impostos Retido na Fonte "), 114.8, 0, 80, 7);
    title->setFont(FontSpec("Arial", 14, true));
    header.add<Rule>(RuleOrientation::Horizontal, 0, 18, 197.3);
    Band& detail = report.detail();
    detail.setHeight(3.7);
    FontSpec small("Arial", 7);
    auto field = [&](const char* name, double left, double width, Alignment a, const char* format) {
        auto* f = detail.add<DataField>(QString::fromLatin1(name), left, 0, width, 3.7);
        f->setFont(small);
        f->setAlignment(a);
        if (format)
            f->setDisplayFormat(QString::fromLatin1(format));
    };
    field("NOTA", 0, 11, Alignment::Left, nullptr);
    field("FORNECEDOR", 25.4, 76.2, Alignment::Left, nullptr);
    field("RETENCAO", 102.4, 12, Alignment::Left, nullptr);
    field("BASE", 145, 30, Alignment::Right, kAmount);
    field("IMPOSTO", 167, 30, Alignment::Right, kAmount);
    Group& group = report.addGroup("GRUPO");
    group.footer().setHeight(5);
    group.footer()
        .add<Label>(QStringLiteral("SubTotal Retenção"), 100, 0, 40, 4)
        ->setFont(FontSpec("Arial", 7, true));
    for (auto [name, left] : { std::pair { "BASE", 145.0 }, std::pair { "IMPOSTO", 167.0 } }) {
        auto* sum = group.footer().add<CalcField>(
            CalcKind::Sum, QString::fromLatin1(name), left, 0, 30, 4);
        sum->setResetGroup(&group);
        sum->setDisplayFormat(QString::fromLatin1(kAmount));
        sum->setAlignment(Alignment::Right);
        sum->setFont(FontSpec("Arial", 7, true));
    }
    Band& footer = report.pageFooter();
    footer.setHeight(5);
    footer.add<Rule>(RuleOrientation::Horizontal, 0, 0, 197.3);
    footer.add<Label>(QStringLiteral("Korvo - Sistemas Corporativos"), 0, 1, 60, 4)->setFont(small);
    auto* page = footer.add<SystemVariable>(SystemVariableKind::PageNumberOfCount, 150, 1, 47, 4);
    page->setAlignment(Alignment::Right);
    page->setFont(small);
}

void BM_EngineToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    MemoryPipeline rows;
    fillRows(rows, static_cast<int>(state.range(0)));
    Report report;
    defineReport(report, rows);
    int pages = 0;
    size_t items = 0;
    for (auto _ : state) {
        const auto doc = report.generate();
        PdfDevice::write(*doc, dir.filePath("engine.pdf"));
        pages = doc->pageCount();
        items = 0;
        for (int p = 0; p < pages; ++p)
            items += doc->page(p).items().size();
    }
    state.counters["pages"] = pages;
    state.counters["items"] = static_cast<double>(items);
}

// The same texts at the same places, drawn straight from the rows; returns
// the pages drawn.
int bareLoopToPdf(MemoryPipeline& rows, const QString& file)
{
    QPdfWriter writer(file);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const double px = 600 / 25.4;
    QFont small("Arial");
    small.setPointSizeF(7);
    QFont bold = small;
    bold.setBold(true);
    QFont title("Arial");
    title.setPointSizeF(14);
    title.setBold(true);
    auto text = [&](double x, double y, double w, double h, int align, const QString& s) {
        painter.drawText(
            QRectF(x * px, y * px, w * px, h * px), align | Qt::AlignTop | Qt::TextDontClip, s);
    };
    const double top = 6.35 + 20, bottom = 297 - 12.192 - 5;
    double y = top;
    int page = 1;
    const int pageCount = 1; // a bare loop does not know it; drawn as text anyway
    auto pageFrame = [&] {
        painter.setFont(title);
        text(6.35 + 114.8, 6.35, 80, 7, Qt::AlignLeft,
            QStringLiteral("Relação Impostos Retido na Fonte "));
        painter.fillRect(QRectF(6.35 * px, (6.35 + 18) * px, 197.3 * px, 0.26 * px), Qt::black);
        painter.setFont(small);
        painter.fillRect(QRectF(6.35 * px, bottom * px, 197.3 * px, 0.26 * px), Qt::black);
        text(6.35, bottom + 1, 60, 4, Qt::AlignLeft,
            QStringLiteral("Korvo - Sistemas Corporativos"));
        text(156.35, bottom + 1, 47, 4, Qt::AlignRight,
            QStringLiteral("Página %1 de %2").arg(page).arg(pageCount));
    };
    pageFrame();
    double sumBase = 0, sumTax = 0;
    rows.first();
    int lastGroup = rows.value(5).asInteger();
    auto groupFooter = [&] {
        if (y + 5 > bottom) {
            writer.newPage();
            ++page;
            y = top;
            pageFrame();
        }
        painter.setFont(bold);
        text(6.35 + 100, y, 40, 4, Qt::AlignLeft, QStringLiteral("SubTotal Retenção"));
        text(
            6.35 + 145, y, 30, 4, Qt::AlignRight, platform::runtime::formatFloat(kAmount, sumBase));
        text(6.35 + 167, y, 30, 4, Qt::AlignRight, platform::runtime::formatFloat(kAmount, sumTax));
        y += 5;
        sumBase = sumTax = 0;
    };
    for (; !rows.eof(); rows.next()) {
        if (rows.value(5).asInteger() != lastGroup) {
            groupFooter();
            lastGroup = rows.value(5).asInteger();
        }
        if (y + 3.7 > bottom) {
            writer.newPage();
            ++page;
            y = top;
            pageFrame();
        }
        painter.setFont(small);
        const double base = rows.value(3).asFloat(), tax = rows.value(4).asFloat();
        sumBase += base;
        sumTax += tax;
        text(6.35, y, 11, 3.7, Qt::AlignLeft, rows.value(0).asString());
        text(6.35 + 25.4, y, 76.2, 3.7, Qt::AlignLeft, rows.value(1).asString());
        text(6.35 + 102.4, y, 12, 3.7, Qt::AlignLeft, rows.value(2).asString());
        text(6.35 + 145, y, 30, 3.7, Qt::AlignRight, platform::runtime::formatFloat(kAmount, base));
        text(6.35 + 167, y, 30, 3.7, Qt::AlignRight, platform::runtime::formatFloat(kAmount, tax));
        y += 3.7;
    }
    groupFooter();
    painter.end();
    return page;
}

void BM_BareLoopToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    MemoryPipeline rows;
    fillRows(rows, static_cast<int>(state.range(0)));
    int pages = 0;
    for (auto _ : state)
        pages = bareLoopToPdf(rows, dir.filePath("bare.pdf"));
    state.counters["pages"] = pages;
}

// Time until the viewer could show page 1, from rows already in memory: the
// pipeline is filled before the clock starts, so this is the engine's part
// alone. The time a clerk waits for the first page of the FUNRURAL report,
// its queries included, is in funrural_bench.
void BM_FirstPageFromRowsInMemory(benchmark::State& state)
{
    MemoryPipeline rows;
    fillRows(rows, static_cast<int>(state.range(0)));
    Report report;
    defineReport(report, rows);
    GenerateOptions options;
    options.pageFinished = [&](const Document&, int) { report.cancel(); };
    for (auto _ : state) {
        const auto doc = report.generate(options);
        benchmark::DoNotOptimize(doc->pageCount());
    }
}

BENCHMARK(BM_EngineToPdf)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareLoopToPdf)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstPageFromRowsInMemory)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

constexpr int kMemoryRows = 20000;

// One side, once, in this process; prints its peak resident memory.
int peakRssOf(const char* side)
{
    QTemporaryDir dir;
    MemoryPipeline rows;
    fillRows(rows, kMemoryRows);
    if (std::strcmp(side, "engine") == 0) {
        Report report;
        defineReport(report, rows);
        PdfDevice::write(*report.generate(), dir.filePath("engine.pdf"));
    } else if (std::strcmp(side, "bare") == 0) {
        bareLoopToPdf(rows, dir.filePath("bare.pdf"));
    } else {
        std::fprintf(stderr, "--peak-rss-of takes engine or bare\n");
        return 2;
    }
    std::printf("%.1f\n", peakRssMb());
    return 0;
}

// Runs this program again for one side and reads what it printed.
QString peakRssInOwnProcess(const char* side)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--peak-rss-of=%1").arg(QLatin1String(side)) });
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return QStringLiteral("?");
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                             : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--peak-rss-of=", 14) == 0)
            return peakRssOf(argv[i] + 14);

    korvo::bench::Goals goals;
    goals.atMost("Report engine / bare QPainter loop, 20,000 rows to PDF", "BM_EngineToPdf/20000",
        "BM_BareLoopToPdf/20000", 1.5);
    goals.ratio("Report engine / bare QPainter loop, 2,000 rows to PDF", "BM_EngineToPdf/2000",
        "BM_BareLoopToPdf/2000");
    goals.ratio("First page of 20,000 rows / of 2,000 (rows in memory before timing)",
        "BM_FirstPageFromRowsInMemory/20000", "BM_FirstPageFromRowsInMemory/2000");
    return korvo::bench::run(argc, argv, goals, 5, [&] {
        goals.note(
            QStringLiteral("Peak resident memory, 20,000 rows to PDF, each side alone in its "
                           "own process: engine %1 MiB, bare loop %2 MiB")
                .arg(peakRssInOwnProcess("engine"), peakRssInOwnProcess("bare"))
                .toStdString());
    });
}
