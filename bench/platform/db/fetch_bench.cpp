// 100,000 entry notes of the stand-in, fetched through a Query and through a
// bare loop over the SQLite C API on the same statement and the same
// connection. bench_main prints the ratio. The rows are the stand-in's demo
// data (KORVO_MAT.NOTA_ENTRADA). Release build (scripts/bench), taskset on one
// core, two runs of five interleaved repetitions: 1.85x (1.72-2.06) and 1.59x
// (1.48-2.02) the bare loop's time.
#include "erp/demo_generator.h"
#include "erp/stand_in_database.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Measures what the query layer adds to a fetch: both benchmarks run one ordered SELECT on one
// shared connection and walk its rows and columns, adding to a sum. The database is generated
// once, in a temporary folder, by whichever benchmark runs first, before its timed loop. Each pass
// opens, walks and closes the result, and a row count other than kRows marks the benchmark as
// failed.
constexpr int kRows = 100000;
const char* const kStatement
    = "SELECT SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, DATA_EMISSAO, DATA_ENTRADA, CODIGO_EMPRESA, "
      "CODIGO_FORNECEDOR, TOTAL_PRODUTOS, ORIGEM, SITUACAO FROM KORVO_MAT.NOTA_ENTRADA "
      "ORDER BY SEQUENCIAL_NOTA_ENTRADA";

struct BenchDatabase
{
    QTemporaryDir dir; // first in, last out: the files outlive the connection
    // Destroyed after database, which is attached through a raw pointer and so does not own it.
    std::unique_ptr<platform::db::Connection> connection;
    platform::db::Session session { QStringLiteral("Default"), QStringLiteral("bench/") };
    platform::db::Database database { session };

    BenchDatabase()
    {
        const QString path = dir.path() + QStringLiteral("/bench.db");
        erp::create(path);
        connection = platform::db::openSqlite(path);
        erp::DemoOptions options;
        options.notes = kRows;
        erp::DemoGenerator(options).generate(connection->sqliteHandle());
        database.attach(connection.get());
    }
};

BenchDatabase& benchDatabase()
{
    // Built on the first call and kept until exit, so both benchmarks read the same rows, and a
    // run filtered to one of them still gets its data.
    static BenchDatabase db;
    return db;
}

void BM_FetchThroughQuery(benchmark::State& state)
{
    BenchDatabase& db = benchDatabase();
    platform::db::Query q(db.session);
    q.setSql(QString::fromLatin1(kStatement));
    for (auto _ : state) {
        q.open();
        double sum = 0;
        const int columns = q.fieldCount();
        for (q.first(); !q.eof(); q.next()) {
            for (int c = 0; c < columns; ++c) {
                const platform::runtime::Value& v = q.field(c).value();
                // Text adds its length, so a string of 12 units adds 12; other kinds add their
                // number. The sum feeds DoNotOptimize, which keeps the reads from being dropped.
                sum += v.kind() == platform::runtime::ValueKind::String ? v.rawString().size()
                                                                        : v.rawDouble();
            }
        }
        if (q.recordCount() != kRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(sum);
        q.close();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FetchThroughQuery)->Unit(benchmark::kMillisecond);

void BM_FetchBareSqlite(benchmark::State& state)
{
    BenchDatabase& db = benchDatabase();
    sqlite3* h = db.connection->sqliteHandle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Prepared anew in each pass, so compiling the statement is part of the measured time.
        sqlite3_prepare_v2(h, kStatement, -1, &st, nullptr);
        double sum = 0;
        int rows = 0;
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    sum += double(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_FLOAT:
                    sum += sqlite3_column_double(st, c);
                    break;
                case SQLITE_TEXT:
                    // The pointer test makes the loop ask for the text itself, not just its size;
                    // a 4-byte text adds 5.
                    sum += double(
                        sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) != nullptr));
                    break;
                // NULL and BLOB values add nothing.
                default:
                    break;
                }
            }
            ++rows;
        }
        sqlite3_finalize(st);
        // The step loop also ends on an error, and a failed prepare leaves st null and yields no
        // rows; the count catches both.
        if (rows != kRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FetchBareSqlite)->Unit(benchmark::kMillisecond);

} // namespace
