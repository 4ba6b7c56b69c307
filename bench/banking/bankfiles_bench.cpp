// Bank files of 100,000 titles: the remittance written and the return read
// through TbqCobranca, for each layout, next to a bare read of the same
// return file's lines (decoding and splitting, no record parsed), so the
// cost of the readers themselves shows. Rates are records (lines) per second.
//
// Recorded on the development machine (RelWithDebInfo, 8 cores shared with
// other builds at a load of about 18), records (lines) per second:
//   write CNAB 400 (341) ~ 120,000     read CNAB 400 (341) ~ 120,000
//   write CNAB 240 (104) ~ 200,000     read CNAB 240 (104) ~ 280,000
//   write CNAB 400 (104) ~ 120,000     read CNAB 400 (104) ~ 117,000
//   bare read of the lines: CNAB 400 ~ 990,000, CNAB 240 ~ 1,600,000
// so a 100,000-title file takes about a second either way. The payers' names
// carry an accent, which sends every detail through the character decoding.
#include "ArquivoTexto.h"
#include "BankRegistry.h"
#include "TbqCobranca.h"
#include "TituloDeArquivo.h"
#include "Utf8.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int kTitles = 100'000;
// A CNAB 240 remittance is one batch, whose segments are numbered with five
// digits: two 49,999-title files carry the 100,000 titles.
constexpr int kTitlesPerBatch = 49'999;

fs::path folder()
{
    static const fs::path p = [] {
        fs::path d
            = fs::temp_directory_path() / ("korvo_bankfiles_bench_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return p;
}

std::string pathOf(const std::string& name) { return (folder() / name).string(); }

bq::TbqTitulo title(const std::string& bank, int i)
{
    bq::TbqTitulo t = arquivos_teste::TituloDeArquivo(bank);
    t.Carteira = "1";
    t.SeuNumero = "NF" + std::to_string(i);
    t.NossoNumero = std::to_string(10'000'000 + i);
    t.NumeroDocumento = std::to_string(i);
    t.DataVencimento = bq::TDateTime::FromDayNumber(46'100 + i % 90);
    t.DataDocumento = bq::TDateTime::FromDayNumber(46'000 + i % 30);
    t.DataProtesto = bq::TDateTime::FromDayNumber(46'110 + i % 90);
    t.ValorDocumento = bq::Currency::FromCents(100 + i * 37);
    t.ValorMoraJuros = bq::Currency::FromCents(i % 100);
    t.Sacado.Nome = "Açougue São João " + std::to_string(i);
    t.Sacado.Endereco.Numero = std::to_string(i % 2000);
    return t;
}

bq::TbqCobranca remittance(const std::string& bank, bq::TLayoutArquivo layout, int titles)
{
    bq::registerBuiltInBanks();
    bq::TbqCobranca cob;
    cob.NomeArquivo = pathOf("remessa_" + bank + ".rem");
    cob.LayoutArquivo = layout;
    cob.NumeroArquivo = 7;
    cob.DataArquivo = bq::TDateTime::FromDate(2026, 3, 5);
    for (int i = 0; i < titles; ++i)
        cob.Titulos.Add(title(bank, i));
    return cob;
}

void writeRemittance(benchmark::State& state, const std::string& bank, bq::TLayoutArquivo layout)
{
    const bool cnab240 = layout == bq::laCNAB240;
    bq::TbqCobranca cob = remittance(bank, layout, cnab240 ? kTitlesPerBatch : kTitles);
    // Records per file: header(s), trailer(s), and one (CNAB 400) or two (P and Q) per title.
    const std::int64_t records
        = cnab240 ? 2 * std::int64_t(kTitlesPerBatch) + 4 : std::int64_t(kTitles) + 2;
    const int files = cnab240 ? 2 : 1;
    for (auto _ : state)
        for (int a = 0; a < files; ++a)
            benchmark::DoNotOptimize(cob.GerarRemessa());
    state.SetItemsProcessed(state.iterations() * files * records);
}

// A return record: `width` characters, each text at its 1-based position.
std::string record(std::size_t width,
    const std::vector<std::pair<std::size_t, std::string>>& fields, char32_t fill = U'0')
{
    std::u32string l(width, fill);
    for (const auto& [pos, text] : fields) {
        const std::u32string t = bq::ParaU32(text);
        l.replace(pos - 1, t.size(), t);
    }
    return bq::ParaUtf8(l);
}

std::string returnFile400(const std::string& bank)
{
    const std::string name = "retorno_" + bank + "_400.ret";
    if (fs::exists(folder() / name))
        return pathOf(name);
    bq::TStringList l;
    l.Add(record(400,
        { { 1, "02RETORNO01COBRANCA" }, { 47, "FRIGORIFICO KORVO LTDA        " }, { 77, bank },
            { 95, "050326" }, { 109, "00123" }, { 390, "00042" } },
        U' '));
    for (int i = 0; i < kTitles; ++i) {
        const std::string n = std::to_string(10'000'000 + i);
        l.Add(record(400,
            { { 1, "1" }, { 2, "02" }, { 4, "12345678000195" }, { 18, "1234" }, { 38, "NF" + n },
                { 63, n }, { 80, "021" }, { 109, "06" }, { 174, "01" },
                { bank == "104" ? 294u : 296u, "160326" }, { 325, "JOÃO DA SILVA" } }));
    }
    l.Add("9" + std::string(393, ' ') + "000000");
    bq::SalvarArquivoTexto(pathOf(name), l);
    return pathOf(name);
}

std::string returnFile240()
{
    const std::string name = "retorno_104_240.ret";
    if (fs::exists(folder() / name))
        return pathOf(name);
    bq::TStringList l;
    l.Add(record(240,
        { { 1, "1040000" }, { 8, "0" }, { 73, "FRIGORIFICO KORVO LTDA" }, { 143, "2" } }, U' '));
    l.Add(record(240,
        { { 1, "1040001" }, { 8, "1" }, { 9, "T01" }, { 184, "00000042" }, { 192, "05032026" } },
        U' '));
    for (int i = 0; i < kTitles; ++i) {
        const std::string n = std::to_string(10'000'000 + i);
        l.Add(record(240,
            { { 1, "1040001" }, { 8, "3" }, { 14, "T" }, { 16, "06" }, { 47, n }, { 59, "NF" + n },
                { 74, "15032026" }, { 149, "JOÃO DA SILVA" } }));
        l.Add(record(240, { { 1, "1040001" }, { 8, "3" }, { 14, "U" }, { 146, "16032026" } }));
    }
    l.Add(record(240, { { 1, "1040001" }, { 8, "5" } }, U' '));
    l.Add(record(240, { { 1, "1049999" }, { 8, "9" } }, U' '));
    bq::SalvarArquivoTexto(pathOf(name), l);
    return pathOf(name);
}

void readReturn(benchmark::State& state, const std::string& file)
{
    bq::registerBuiltInBanks();
    bq::TbqCobranca cob;
    cob.NomeArquivo = file;
    const std::int64_t lines = bq::CarregarArquivoTexto(file).Count();
    for (auto _ : state) {
        cob.LerRetorno();
        benchmark::DoNotOptimize(cob.Titulos.Count());
    }
    if (cob.Titulos.Count() != kTitles)
        state.SkipWithError("the return file did not yield every title");
    state.SetItemsProcessed(state.iterations() * lines);
}

void bareLines(benchmark::State& state, const std::string& file)
{
    std::int64_t lines = 0;
    for (auto _ : state) {
        const bq::TStringList l = bq::CarregarArquivoTexto(file);
        lines = l.Count();
        benchmark::DoNotOptimize(l.Count());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void WriteCnab400Bank341(benchmark::State& e) { writeRemittance(e, "341", bq::laCNAB400); }
void WriteCnab240Bank104(benchmark::State& e) { writeRemittance(e, "104", bq::laCNAB240); }
void WriteCnab400Bank104(benchmark::State& e) { writeRemittance(e, "104", bq::laCNAB400); }
void ReadCnab400Bank341(benchmark::State& e) { readReturn(e, returnFile400("341")); }
void ReadCnab240Bank104(benchmark::State& e) { readReturn(e, returnFile240()); }
void ReadCnab400Bank104(benchmark::State& e) { readReturn(e, returnFile400("104")); }
void BareLinesCnab400Bank341(benchmark::State& e) { bareLines(e, returnFile400("341")); }
void BareLinesCnab240Bank104(benchmark::State& e) { bareLines(e, returnFile240()); }

} // namespace

BENCHMARK(WriteCnab400Bank341)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WriteCnab240Bank104)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WriteCnab400Bank104)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReadCnab400Bank341)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BareLinesCnab400Bank341)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReadCnab240Bank104)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BareLinesCnab240Bank104)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReadCnab400Bank104)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code error;
    fs::remove_all(folder(), error);
    return 0;
}
