// The FUNRURAL report of one month, June 2026, on two demo databases: 100,000
// entry notes over one year and 1,000,000 over ten years
// (erp::DemoOptions::years). The month holds as many notes in both, on a
// table ten times larger in the second, so what a user waits for must not
// grow with the table:
//   - Q_Relatorio for the month, and the whole road (the three statements and
//     every page of the analytic report to PDF): at most 1.3x on the larger
//     table;
//   - the query's time per note with SQLite's default page cache and no memory
//     map (how the stand-in opened its schema files before) against the sizes
//     the stand-in now gives each file;
//   - the time from a click on "Visualiza" of the real FUNRURAL form (its own
//     queries and bindings) to the first preview page.
//
// Release build (scripts/bench) on the development machine, 8 shared cores,
// taskset on one core, two runs of five interleaved repetitions each (medians,
// lowest-highest): June 2026 of company 1 holds 4,088 notes in the smaller
// database and 4,057 in the larger. Larger / smaller: query 1.04x (1.02-1.07)
// and 1.10x (1.00-1.13); whole road 0.95x (0.86-1.12) and 1.03x (0.98-1.23).
// Query per note on the larger table: 167 and 164 us with SQLite's default
// cache and no map, 125 and 128 us with the stand-in's sizes. Click to first
// preview page: 980 and 1058 ms (100,000 notes), 1200 and 1125 ms (1,000,000),
// most of it the form's three statements.
//
// The databases are made once and kept in $KORVO_BENCH_DATA (default: the
// temporary folder, korvo-bench/); making the large one takes minutes.

#include "reports/funrural/FunruralLayouts.h"
#include "reports/funrural/FunruralSql.h"
#include "reports/funrural/ReportParams.h"
#include "reports/funrural/TF_RFunruralConferenciaAquisicaoProducaoRural.h"
#include "reports/funrural/widgets/RadioGroup.h"

#include "bench/support/Goals.h"
#include "data/U_Datamodule_Library.h"
#include "erp/demo_generator.h"
#include "erp/server.h"
#include "erp/stand_in_database.h"
#include "framework/TF_Print_Form5.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/sqlite_stand_in.h"
#include "platform/report/document.h"
#include "platform/report/pdf_device.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/widgets/nullable_date_edit.h"
#include "platform/widgets/speed_button.h"
#include "reports/common/ModuleObjects.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

const QDate kFrom(2026, 6, 1);
const QDate kTo(2026, 6, 30);
constexpr int kSmall = 100000;
constexpr int kLarge = 1000000;

// Notes and the years they are spread over: one year a hundred thousand.
int yearsOf(int notes) { return notes / kSmall; }

struct DemoDatabase
{
    std::unique_ptr<platform::db::Connection> connection;
    std::unique_ptr<platform::db::Session> session;
    std::unique_ptr<platform::db::Database> database;
    double company = 1;
    int monthNotes = 0;
};

QString dataDir()
{
    const QString dir = qEnvironmentVariableIsSet("KORVO_BENCH_DATA")
        ? qEnvironmentVariable("KORVO_BENCH_DATA")
        : QDir::temp().filePath(QStringLiteral("korvo-bench"));
    QDir().mkpath(dir);
    return dir;
}

QString pathOf(int notes)
{
    return QDir(dataDir()).filePath(
        QStringLiteral("funrural-%1-%2y.db").arg(notes).arg(yearsOf(notes)));
}

void make(int notes)
{
    const QString path = pathOf(notes);
    const QString done = path + QStringLiteral(".complete");
    if (QFile::exists(done)) {
        try {
            platform::db::openSqlite(path);
            return;
        } catch (const platform::db::DatabaseError& e) {
            // Made by an older stand-in (or half removed): made again below.
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            QFile::remove(done);
        }
    }
    std::fprintf(stderr, "making the demo database of %d notes over %d years in %s\n", notes,
        yearsOf(notes), qPrintable(path));
    // The folder is the benchmark's own: a stand-in left by an interrupted
    // run is replaced, anything else is still refused.
    erp::create(path, true);
    auto connection = platform::db::openSqlite(path);
    erp::DemoOptions options;
    options.notes = notes;
    options.years = yearsOf(notes);
    erp::DemoGenerator(options).generate(connection->sqliteHandle());
    connection.reset();
    QFile marker(done);
    marker.open(QIODevice::WriteOnly);
}

// `sizedCache` false: SQLite's defaults on every schema file, as the stand-in
// opened them before it sized them.
// Opened on first use, closed before main returns (the stand-in's registry of
// connections is a static of platform_db, gone at exit).
std::map<std::pair<int, bool>, std::unique_ptr<DemoDatabase>> g_databases;

DemoDatabase& demo(int notes, bool sizedCache = true)
{
    auto& slot = g_databases[{ notes, sizedCache }];
    if (slot)
        return *slot;
    erp::installServer();
    make(notes);
    slot = std::make_unique<DemoDatabase>();
    slot->connection = platform::db::openSqlite(pathOf(notes), QStringLiteral("KORVO"));
    if (!sizedCache) {
        for (const char* schema : platform::db::sqlite::kSchemas) {
            const QByteArray sql = QByteArray("PRAGMA ") + schema + ".mmap_size = 0; PRAGMA "
                + schema + ".cache_size = -2000";
            sqlite3_exec(
                slot->connection->sqliteHandle(), sql.constData(), nullptr, nullptr, nullptr);
        }
    }
    slot->session = std::make_unique<platform::db::Session>(
        QStringLiteral("bench-%1-%2").arg(notes).arg(sizedCache));
    slot->database = std::make_unique<platform::db::Database>(*slot->session);
    slot->database->attach(slot->connection.get());

    // The company with the most notes in the month.
    platform::db::Query q(*slot->database);
    q.setSql(QStringLiteral("SELECT CODIGO_EMPRESA, COUNT(*) N FROM KORVO_MAT.NOTA_ENTRADA"
                            " WHERE DATA_ENTRADA BETWEEN :A AND :B + 0.99999"
                            " GROUP BY CODIGO_EMPRESA ORDER BY 2 DESC, 1"));
    q.param(QStringLiteral("A")).setAsDate(kFrom);
    q.param(QStringLiteral("B")).setAsDate(kTo);
    q.open();
    slot->company = q.field(0).asFloat();
    slot->monthNotes = int(q.field(1).asInteger());
    return *slot;
}

// The month and company of a demo database, bound by the form's own binder.
void bind(platform::db::Query& q, double company, double taxType = 0)
{
    funrural::ReportParams p;
    p.firstDay = kFrom;
    p.lastDay = kTo;
    p.company = company;
    p.taxType = taxType;
    funrural::bindReportParams(q, p);
}

void counters(benchmark::State& state, const DemoDatabase& db, int rows)
{
    state.counters["month_notes"] = db.monthNotes;
    state.counters["rows"] = rows;
    state.counters["us_per_note"] = benchmark::Counter(double(state.iterations()) * db.monthNotes,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// Arguments: notes, and 1 for the stand-in's cache sizes (0: SQLite's defaults).
void BM_QRelatorioMonth(benchmark::State& state)
{
    DemoDatabase& db = demo(int(state.range(0)), state.range(1) != 0);
    int rows = 0;
    for (auto _ : state) {
        platform::db::Query q(*db.database);
        q.setSql(FunruralSql::relatorio());
        bind(q, db.company);
        q.open();
        rows = q.recordCount();
        benchmark::DoNotOptimize(rows);
    }
    counters(state, db, rows);
}
BENCHMARK(BM_QRelatorioMonth)
    ->Args({ kSmall, 1 })
    ->Args({ kLarge, 1 })
    ->Args({ kLarge, 0 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_WholeRoadMonth(benchmark::State& state)
{
    DemoDatabase& db = demo(int(state.range(0)));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fis020.pdf"));
    int rows = 0;
    int pages = 0;
    for (auto _ : state) {
        platform::db::Query reportQuery(*db.database);
        reportQuery.setSql(FunruralSql::relatorio());
        bind(reportQuery, db.company);
        reportQuery.open();
        platform::db::Query taxType(*db.database);
        taxType.setSql(FunruralSql::tipoImpostoFunrural());
        taxType.param(QStringLiteral("P_CODIGO_EMPRESA")).setAsFloat(db.company);
        taxType.open();
        platform::db::Query processes(*db.database);
        processes.setSql(FunruralSql::processoSuspencao());
        bind(processes, db.company, taxType.isEmpty() ? 0 : taxType.field(0).asFloat());
        processes.open();
        platform::db::Query summary(*db.database);
        summary.setSql(FunruralSql::resumo());
        bind(summary, db.company);
        summary.open();

        platform::report::QueryPipeline lines(reportQuery);
        platform::report::QueryPipeline sums(summary);
        platform::report::QueryPipeline processList(processes);
        FunruralLayouts layouts;
        layouts.setPipelines(&lines, &sums, &processList);
        layouts.temProcessos = [&] { return !processes.isEmpty(); };
        layouts.usuario = [] { return QStringLiteral("KORVO"); };
        layouts.ppSubReportResumoSintetico->setVisible(false);
        const auto document = layouts.ppRelatorioFunruralAnalitico.generate();
        platform::report::PdfDevice::write(*document, pdf);
        rows = reportQuery.recordCount();
        pages = document->pageCount();
    }
    counters(state, db, rows);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_WholeRoadMonth)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// The module as DBSync leaves it, on one of the databases: its data module
// holds the connection every form query runs on.
struct Module
{
    Module()
    {
        module = std::make_unique<TDataModule_Library>();
        DataModule_Library = module.get();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5(module->Database1.session());
    }
    ~Module()
    {
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        DataModule_Library = nullptr;
    }
    std::unique_ptr<TDataModule_Library> module;
};

// Made on first use, freed before the application object (it owns widgets).
std::unique_ptr<Module> g_module;

Module& module()
{
    if (!g_module)
        g_module = std::make_unique<Module>();
    return *g_module;
}

// From the click on "Visualiza" of the FUNRURAL form, filters set for the
// month and company, to the first page ready in the preview: the form's own
// statements and bindings, then the engine up to page 1 (the preview draws it
// and goes on with the rest while the clerk reads).
void BM_FormFirstPreviewPage(benchmark::State& state)
{
    DemoDatabase& db = demo(int(state.range(0)));
    TDataModule_Library& data = *module().module;
    data.Database1.detach();
    data.Database1.attach(db.connection.get());
    {
        platform::db::Query set(data.Database1);
        set.setSql(QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(%1); END;").arg(db.company));
        set.execSQL();
    }
    platform::runtime::ScriptedMessageBoxes boxes; // an empty month would say so, not wait
    int firstPages = 0;
    TF_Print_Form5::setPreviewRunner([&](QObject*, platform::report::Report& report) {
        platform::report::GenerateOptions options;
        options.pageFinished = [&](const platform::report::Document&, int index) {
            if (index == 0) {
                ++firstPages;
                report.cancel();
            }
        };
        benchmark::DoNotOptimize(report.generate(options));
    });
    auto* form = new TF_RFunruralConferenciaAquisicaoProducaoRural;
    form->show();
    QApplication::processEvents();
    form->DBLkCEmpresa->setCurrentIndex(form->DBLkCEmpresa->findData(int(db.company)));
    form->EditDataInicial->setDate(kFrom);
    form->EditDataFinal->setDate(kTo);
    for (auto _ : state)
        form->B_Visualiza->click();
    if (firstPages != int(state.iterations()) || boxes.count() != 0)
        state.SkipWithError("the form showed no first page");
    delete form;
    TF_Print_Form5::setPreviewRunner({});
    state.counters["month_notes"] = db.monthNotes;
}
BENCHMARK(BM_FormFirstPreviewPage)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                             : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv); // fonts, widgets and PDF output
    korvo::bench::Goals goals;
    const QString small = QString::number(kSmall);
    const QString large = QString::number(kLarge);
    const auto name = [](const char* function, const QString& args) {
        return (QLatin1String(function) + QLatin1Char('/') + args).toStdString();
    };
    goals.atMost("FUNRURAL query, June 2026, 1,000,000 notes over 10 years / 100,000 over 1",
        name("BM_QRelatorioMonth", large + QStringLiteral("/1")),
        name("BM_QRelatorioMonth", small + QStringLiteral("/1")), 1.3);
    goals.atMost("FUNRURAL whole road to PDF, the same month and tables",
        name("BM_WholeRoadMonth", large), name("BM_WholeRoadMonth", small), 1.3);
    goals.figure("FUNRURAL query per note, 1,000,000 notes, SQLite's default cache, no map",
        name("BM_QRelatorioMonth", large + QStringLiteral("/0")), "us_per_note", 1e-6, "us");
    goals.figure("FUNRURAL query per note, 1,000,000 notes, the stand-in's cache and map",
        name("BM_QRelatorioMonth", large + QStringLiteral("/1")), "us_per_note", 1e-6, "us");
    goals.ratio("FUNRURAL query, default cache and no map / the stand-in's sizes",
        name("BM_QRelatorioMonth", large + QStringLiteral("/0")),
        name("BM_QRelatorioMonth", large + QStringLiteral("/1")));
    goals.ratio("Form click to first preview page, 1,000,000 notes / 100,000",
        name("BM_FormFirstPreviewPage", large), name("BM_FormFirstPreviewPage", small));
    goals.time("Form click to first preview page, June 2026, 100,000 notes",
        name("BM_FormFirstPreviewPage", small), 1e-3, "ms");
    goals.time("Form click to first preview page, June 2026, 1,000,000 notes",
        name("BM_FormFirstPreviewPage", large), 1e-3, "ms");
    const int status = korvo::bench::run(argc, argv, goals);
    g_module.reset();
    g_databases.clear();
    return status;
}
