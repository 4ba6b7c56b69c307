// The dialect adapter's rewrite of the longest statement of the system.
#include "platform/db/oracle_adapter.h"
#include "platform/db/sql_params.h"

#include <benchmark/benchmark.h>

#ifdef KORVO_BENCH_FUNRURAL_SQL
#include "FunruralSql.h"
#endif

namespace {

QString longestStatement()
{
#ifdef KORVO_BENCH_FUNRURAL_SQL
    QString longest;
    for (const QStringList& lines :
        { FunruralSql::relatorio(), FunruralSql::resumo(), FunruralSql::processoSuspencao() }) {
        const QString sql = lines.join(QLatin1Char('\n'));
        if (sql.size() > longest.size())
            longest = sql;
    }
    return longest;
#else
    // Without the report module: a long statement of the same constructs.
    QString sql = QStringLiteral("SELECT X.* FROM (");
    for (int i = 0; i < 40; ++i) {
        if (i)
            sql += QStringLiteral(" UNION ALL ");
        sql += QStringLiteral(
            "SELECT NVL(N.TOTAL_PRODUTOS, 0) T%1, KORVO.FORMATA_CPF(F.CGC) C, "
            "TO_CHAR(N.DATA_ENTRADA, 'DD/MM/YYYY') D, (SELECT /*SINGLE*/ MAX(A.X) FROM "
            "KORVO_PEC.ACERTO A "
            "WHERE A.ID_ACERTO = N.SEQUENCIAL_NOTA_ENTRADA) S FROM KORVO_MAT.NOTA_ENTRADA N "
            "JOIN KORVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
            "WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND N.DATA_ENTRADA BETWEEN :DATA_INICIAL "
            "AND :DATA_FINAL + 0.99999 AND 'literal SYSDATE' <> \"quoted\" -- comment\n")
                   .arg(i);
    }
    return sql + QStringLiteral(") X ORDER BY 1 NULLS LAST");
#endif
}

void BM_AdaptLongestStatement(benchmark::State& state)
{
    const QString sql = longestStatement();
    for (auto _ : state) {
        const auto statements = platform::db::OracleAdapter::adapt(sql);
        const auto params = platform::db::parseParams(statements.front().sql);
        benchmark::DoNotOptimize(params.positionalSql.size());
    }
    state.SetBytesProcessed(state.iterations() * sql.size() * 2);
    state.SetLabel(QStringLiteral("%1 characters").arg(sql.size()).toStdString());
}
BENCHMARK(BM_AdaptLongestStatement)->Unit(benchmark::kMicrosecond);

} // namespace
