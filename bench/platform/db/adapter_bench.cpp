// The dialect adapter's rewrite of the longest statement of the system.
#include "platform/db/oracle_adapter.h"
#include "platform/db/sql_params.h"

#include <benchmark/benchmark.h>

#include "FunruralSql.h"

namespace {

// Times one pass of the longest report statement through the dialect adapter and then the
// parameter parser. The statement is picked from three line lists, joined with newlines, before
// the clock starts; on equal lengths the first one stays.
QString longestStatement()
{
    QString longest;
    for (const QStringList& lines :
        { FunruralSql::relatorio(), FunruralSql::resumo(), FunruralSql::processoSuspencao() }) {
        const QString sql = lines.join(QLatin1Char('\n'));
        if (sql.size() > longest.size())
            longest = sql;
    }
    return longest;
}

void BM_AdaptLongestStatement(benchmark::State& state)
{
    const QString sql = longestStatement();
    for (auto _ : state) {
        const auto statements = platform::db::OracleAdapter::adapt(sql);
        const auto params = platform::db::parseParams(statements.front().sql);
        benchmark::DoNotOptimize(params.positionalSql.size());
    }
    // QString holds two-byte UTF-16 units, so 5,000 characters count as 10,000 bytes per pass.
    state.SetBytesProcessed(state.iterations() * sql.size() * 2);
    state.SetLabel(QStringLiteral("%1 characters").arg(sql.size()).toStdString());
}
BENCHMARK(BM_AdaptLongestStatement)->Unit(benchmark::kMicrosecond);

} // namespace
