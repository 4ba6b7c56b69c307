// The stand-in ERP: how fast the demo data is made, and what the server
// functions that reports call once per row cost.

#include "erp/demo_generator.h"
#include "erp/server.h"
#include "erp/stand_in_database.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One demo database for the per-row benchmarks, made on first use.
struct DemoDatabase
{
    // Declared before the connection because members are destroyed in reverse order: the
    // connection goes first, and only then is the directory holding its file removed.
    QTemporaryDir dir;
    std::unique_ptr<platform::db::Connection> connection;
    // Handed to the generator and also used as the item count of the per-row benchmarks, so one
    // run over the table counts as 20,000 items.
    int notes = 20000;

    DemoDatabase()
    {
        const QString path = dir.filePath(QStringLiteral("demo.db"));
        erp::create(path);
        connection = platform::db::openSqlite(path);
        erp::DemoOptions options;
        options.notes = notes;
        erp::DemoGenerator(options).generate(connection->sqliteHandle());
    }
};

DemoDatabase& demo()
{
    // Built by the first call and shared by later ones; the benchmarks call this ahead of their
    // loops, which keeps the generation out of their timings.
    static DemoDatabase database;
    return database;
}

// Gives the first column of the first row, or -1 when the statement does not prepare or yields no
// row. Each call prepares and finalizes its own statement, so SQL compilation is part of what
// callers time.
long long scalar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    long long value = -1;
    if (statement && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

void BM_DemoGenerator(benchmark::State& state)
{
    for (auto _ : state) {
        // Every iteration fills a new database; creating it and opening the connection stay off
        // the clock.
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("demo.db"));
        erp::create(path);
        auto connection = platform::db::openSqlite(path);
        state.ResumeTiming();
        erp::DemoOptions options;
        options.notes = int(state.range(0));
        benchmark::DoNotOptimize(erp::DemoGenerator(options).generate(connection->sqliteHandle()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DemoGenerator)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The withholding report's "any company the user may see" filter.
void BM_PermissaoEmpresaPerRow(benchmark::State& state)
{
    sqlite3* db = demo().connection->sqliteHandle();
    for (auto _ : state)
        benchmark::DoNotOptimize(scalar(db,
            "SELECT COUNT(*) FROM KORVO_MAT.NOTA_ENTRADA N"
            " WHERE korvo_permissao_empresa(N.CODIGO_EMPRESA) = 1"));
    state.SetItemsProcessed(state.iterations() * demo().notes);
}
BENCHMARK(BM_PermissaoEmpresaPerRow)->Unit(benchmark::kMillisecond);

// The withholding report's VENCIMENTOS_NOTA column.
void BM_VencimentosNotaPerRow(benchmark::State& state)
{
    sqlite3* db = demo().connection->sqliteHandle();
    // COUNT over an expression has to evaluate it for each row to see whether it is NULL, which is
    // what makes the function run; COUNT(*) would not need it.
    for (auto _ : state)
        benchmark::DoNotOptimize(scalar(db,
            "SELECT COUNT(korvo_mat_pkg_nota_entrada_vencimentos_nota("
            "N.SEQUENCIAL_NOTA_ENTRADA)) FROM KORVO_MAT.NOTA_ENTRADA N"));
    state.SetItemsProcessed(state.iterations() * demo().notes);
}
BENCHMARK(BM_VencimentosNotaPerRow)->Unit(benchmark::kMillisecond);

// GET_EMPRESA in a WHERE clause, evaluated once per run of the statement.
void BM_GetEmpresaInWhere(benchmark::State& state)
{
    sqlite3* db = demo().connection->sqliteHandle();
    sqlite3_exec(db, "SELECT korvo_pkg_korvo_set_empresa(1)", nullptr, nullptr, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(scalar(db,
            "SELECT COUNT(*) FROM KORVO_MAT.NOTA_ENTRADA N"
            " WHERE N.CODIGO_EMPRESA = korvo_pkg_korvo_get_empresa()"));
    // Counts the rows filtered, not calls of the getter, so this rate is not a cost per call.
    state.SetItemsProcessed(state.iterations() * demo().notes);
}
BENCHMARK(BM_GetEmpresaInWhere)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Runs before the benchmarks, and therefore before any of them opens a connection.
    erp::installServer();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
