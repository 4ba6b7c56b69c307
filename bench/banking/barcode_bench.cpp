// Barcode plus digitable line of titles of the 28 banks, round robin over a
// pool of distinct titles, on one core (the rate is items per CPU second).
//
// Two pools: 112 titles (four of each bank, about 0.4 MB) stay in the cache,
// as a title just filled from the database does; 2,800 titles (about 10 MB:
// a title with its beneficiary, payer and guarantor is some 3.5 KB) are read
// from memory each time, which measures the memory more than the
// computation. The goal, 2,000,000 titles a second, is on the first.
//
// Release build (scripts/bench) on the development machine, 8 shared cores,
// taskset on one core, two runs of five interleaved repetitions each (medians,
// lowest-highest): cached pool 2.43 (2.37-2.48) and 3.04 (2.22-3.70) million
// titles a second, pool from memory 2.19 (2.11-2.30) and 2.50 (2.25-3.52).
// The code before it was tuned, built alike and run on this program: 0.68
// (0.63-0.73) and 0.68 (0.48-0.71) million cached, 0.53 and 0.40 from memory.
#include "BankRegistry.h"
#include "Relogio.h"
#include "TbqTitulo.h"

#include "bench/support/Goals.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<bq::TbqTitulo> makeTitles(int perBank)
{
    const char* banks[] = { "001", "004", "021", "033", "094", "104", "212", "224", "237", "246",
        "275", "329", "341", "347", "356", "399", "409", "422", "453", "457", "479", "604", "643",
        "653", "707", "745", "748", "756" };
    std::vector<bq::TbqTitulo> r;
    for (int i = 0; i < perBank; ++i) {
        for (const char* bank : banks) {
            bq::TbqTitulo t;
            auto& c = t.Cedente.ContaBancaria;
            c.Banco.SetCodigo(bank);
            // Every number fits its place in every bank's free field (three
            // places for bank 453's agency, seven for a nosso numero).
            c.CodigoAgencia = std::to_string(100 + i % 900);
            c.DigitoAgencia = "5";
            c.PostoAgencia = "07";
            c.NumeroConta = std::to_string(10000 + (i * 7) % 90000);
            c.DigitoConta = "4";
            c.TipoContrato = "12";
            c.NumeroContrato = "1234567";
            c.DigitoContrato = "8";
            t.Cedente.CodigoCedente = "54321";
            t.Cedente.DigitoCodigoCedente = "9";
            t.Cedente.CodigoConvenio = i % 2 ? "1234567" : "123456";
            t.Cedente.CodigoEmpresaBanco = "87654321";
            t.Carteira = "17";
            t.NossoNumero = std::to_string(1234567 + i * 31);
            t.Parcela = "1";
            t.DataJuliana = "0746";
            t.DataVencimento = bq::TDateTime::FromDayNumber(46000 + i);
            t.ValorDocumento = bq::Currency::FromCents(100 + i * 12345);
            r.push_back(t);
        }
    }
    return r;
}

void BM_BarcodeAndDigitableLine(benchmark::State& state)
{
    bq::registerBuiltInBanks();
    bq::RelogioFixo clock(bq::TDateTime::FromDate(2026, 6, 1));
    std::vector<bq::TbqTitulo> titles = makeTitles(int(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        bq::TbqTitulo& t = titles[i++ % titles.size()];
        const bq::TbqCobCodBar cb = t.CodigoBarra();
        benchmark::DoNotOptimize(cb.LinhaDigitavel());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["titles"] = double(titles.size());
}
BENCHMARK(BM_BarcodeAndDigitableLine)->Arg(4)->Arg(100)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char** argv)
{
    korvo::bench::Goals goals;
    goals.atLeast("Barcode + digitable line, 112 titles in cache, one core",
        "BM_BarcodeAndDigitableLine/4", "items_per_second", 2e6, 1e6, "million titles/s");
    goals.figure("Barcode + digitable line, 2,800 titles from memory, one core",
        "BM_BarcodeAndDigitableLine/100", "items_per_second", 1e6, "million titles/s");
    return korvo::bench::run(argc, argv, goals);
}
