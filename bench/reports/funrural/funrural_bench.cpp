// The FUNRURAL report on demo databases of 100,000 and 1,000,000 entry notes
// (one year of notes each): Q_Relatorio for one month, and the whole road of
// that month (the three statements and every page of the analytic report to
// PDF).
//
// The month of the larger database holds ten times the rows, so compare the
// per-row rates ("items_per_second", "us_per_note"): with the indexes of the
// stand-in schema a month costs what its rows cost, whatever the table's size.
//
// The databases are made once and kept in $KORVO_BENCH_DATA (default: the
// temporary folder, korvo-bench/); making the large one takes minutes.

#include "reports/funrural/FunruralLayouts.h"
#include "reports/funrural/FunruralSql.h"

#include "erp/demo_generator.h"
#include "erp/server.h"
#include "erp/stand_in_database.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/report/document.h"
#include "platform/report/pdf_device.h"
#include "platform/report/query_pipeline.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

const QDate kFrom(2026, 6, 1);
const QDate kTo(2026, 6, 30);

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

DemoDatabase& demo(int notes)
{
    static std::map<int, std::unique_ptr<DemoDatabase>> cache;
    auto& slot = cache[notes];
    if (slot)
        return *slot;
    slot = std::make_unique<DemoDatabase>();
    erp::installServer();
    const QString path = QDir(dataDir()).filePath(QStringLiteral("funrural-%1.db").arg(notes));
    const QString done = path + QStringLiteral(".complete");
    if (!QFile::exists(done)) {
        std::fprintf(
            stderr, "making the demo database of %d notes in %s\n", notes, qPrintable(path));
        erp::create(path);
        auto connection = platform::db::openSqlite(path);
        erp::DemoOptions options;
        options.notes = notes;
        erp::DemoGenerator(options).generate(connection->sqliteHandle());
        connection.reset();
        QFile marker(done);
        marker.open(QIODevice::WriteOnly);
    }
    slot->connection = platform::db::openSqlite(path);
    slot->session = std::make_unique<platform::db::Session>(QStringLiteral("bench-%1").arg(notes));
    slot->database = std::make_unique<platform::db::Database>(*slot->session);
    slot->database->attach(slot->connection.get());

    // The company with the most notes in the month.
    platform::db::Query q(*slot->database);
    q.setSql(QStringLiteral("SELECT CODIGO_EMPRESA, COUNT(*) N FROM KORVO_MAT.NOTA_ENTRADA"
                            " WHERE DATA_ENTRADA BETWEEN :A AND :B + 0.99999"
                            " GROUP BY CODIGO_EMPRESA ORDER BY 2 DESC"));
    q.param(QStringLiteral("A")).setAsDate(kFrom);
    q.param(QStringLiteral("B")).setAsDate(kTo);
    q.open();
    slot->company = q.field(0).asFloat();
    slot->monthNotes = int(q.field(1).asInteger());
    return *slot;
}

void bind(platform::db::Query& q, double company, double tipoImposto = 0)
{
    q.paramCount();
    auto number = [&](const char* name, double value) {
        if (auto* p = q.findParam(QString::fromLatin1(name)))
            p->setAsFloat(value);
    };
    q.param(QStringLiteral("DATA_INICIAL")).setAsDate(kFrom);
    q.param(QStringLiteral("DATA_FINAL")).setAsDate(kTo);
    number("CODIGO_EMPRESA", company);
    number("CODIGO_TIPO_IMPOSTO", tipoImposto);
    number("CODIGO_FORNECEDOR", 0);
    number("TIPORELATORIO", 0);
    number("FORMA_CONTRIBUICAO", 2);
    number("FILTRA_INDAQUISICAO", 0);
    number("ORDENACAO", 0);
}

void counters(benchmark::State& state, const DemoDatabase& db, int rows)
{
    state.counters["month_notes"] = db.monthNotes;
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * db.monthNotes);
    state.counters["us_per_note"] = benchmark::Counter(double(state.iterations()) * db.monthNotes,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_QRelatorioMonth(benchmark::State& state)
{
    DemoDatabase& db = demo(int(state.range(0)));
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
    ->Arg(100000)
    ->Arg(1000000)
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
        platform::db::Query relatorio(*db.database);
        relatorio.setSql(FunruralSql::relatorio());
        bind(relatorio, db.company);
        relatorio.open();
        platform::db::Query tipo(*db.database);
        tipo.setSql(FunruralSql::tipoImpostoFunrural());
        tipo.param(QStringLiteral("P_CODIGO_EMPRESA")).setAsFloat(db.company);
        tipo.open();
        platform::db::Query processos(*db.database);
        processos.setSql(FunruralSql::processoSuspencao());
        bind(processos, db.company, tipo.isEmpty() ? 0 : tipo.field(0).asFloat());
        processos.open();
        platform::db::Query resumo(*db.database);
        resumo.setSql(FunruralSql::resumo());
        bind(resumo, db.company);
        resumo.open();

        platform::report::QueryPipeline linhas(relatorio);
        platform::report::QueryPipeline soma(resumo);
        platform::report::QueryPipeline lista(processos);
        FunruralLayouts layouts;
        layouts.setPipelines(&linhas, &soma, &lista);
        layouts.temProcessos = [&] { return !processos.isEmpty(); };
        layouts.usuario = [] { return QStringLiteral("KORVO"); };
        layouts.ppSubReportResumoSintetico->setVisible(false);
        const auto document = layouts.ppRelatorioFunruralAnalitico.generate();
        platform::report::PdfDevice::write(*document, pdf);
        rows = relatorio.recordCount();
        pages = document->pageCount();
    }
    counters(state, db, rows);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_WholeRoadMonth)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv); // fonts and PDF output
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
