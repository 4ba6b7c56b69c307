// Barcode plus digitable line for 1,000,000 titles of the 28 banks, round robin
// over a pool of distinct titles (a pool, not a million live titles, keeps the
// measurement about the computation rather than memory). Recorded on the
// development machine (RelWithDebInfo, one core): about 480,000 titles per
// second, so the million take about 2.1 s.
#include "BankRegistry.h"
#include "Relogio.h"
#include "TbqTitulo.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<bq::TbqTitulo> Titulos()
{
    const char* bancos[] = {"001", "004", "021", "033", "094", "104", "212", "224", "237", "246",
                            "275", "329", "341", "347", "356", "399", "409", "422", "453", "457",
                            "479", "604", "643", "653", "707", "745", "748", "756"};
    std::vector<bq::TbqTitulo> r;
    for (int i = 0; i < 100; ++i) {
        for (const char* banco : bancos) {
            bq::TbqTitulo t;
            auto& c = t.Cedente.ContaBancaria;
            c.Banco.SetCodigo(banco);
            c.CodigoAgencia = std::to_string(1000 + i);
            c.DigitoAgencia = "5";
            c.PostoAgencia = "07";
            c.NumeroConta = std::to_string(98765 + i * 7);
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

void CodigoBarrasELinha(benchmark::State& estado)
{
    bq::registerBuiltInBanks();
    bq::RelogioFixo relogio(bq::TDateTime::FromDate(2026, 6, 1));
    std::vector<bq::TbqTitulo> titulos = Titulos();
    std::size_t i = 0;
    for (auto _ : estado) {
        bq::TbqTitulo& t = titulos[i++ % titulos.size()];
        const bq::TbqCobCodBar cb = t.CodigoBarra();
        benchmark::DoNotOptimize(cb.LinhaDigitavel());
    }
    estado.SetItemsProcessed(estado.iterations());
}

} // namespace

BENCHMARK(CodigoBarrasELinha)->Iterations(1'000'000)->Unit(benchmark::kMillisecond);
