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
constexpr int kTitulos = 100'000;
// A CNAB 240 remittance is one batch, whose segments are numbered with five
// digits: two 49,999-title files carry the 100,000 titles.
constexpr int kTitulosPorLote = 49'999;

fs::path Pasta()
{
    static const fs::path p = [] {
        fs::path d
            = fs::temp_directory_path() / ("korvo_bankfiles_bench_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return p;
}

std::string Caminho(const std::string& nome) { return (Pasta() / nome).string(); }

bq::TbqTitulo Titulo(const std::string& banco, int i)
{
    bq::TbqTitulo t = arquivos_teste::TituloDeArquivo(banco);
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

bq::TbqCobranca Remessa(const std::string& banco, bq::TLayoutArquivo layout, int titulos)
{
    bq::registerBuiltInBanks();
    bq::TbqCobranca cob;
    cob.NomeArquivo = Caminho("remessa_" + banco + ".rem");
    cob.LayoutArquivo = layout;
    cob.NumeroArquivo = 7;
    cob.DataArquivo = bq::TDateTime::FromDate(2026, 3, 5);
    for (int i = 0; i < titulos; ++i)
        cob.Titulos.Add(Titulo(banco, i));
    return cob;
}

void Gravar(benchmark::State& estado, const std::string& banco, bq::TLayoutArquivo layout)
{
    const bool cnab240 = layout == bq::laCNAB240;
    bq::TbqCobranca cob = Remessa(banco, layout, cnab240 ? kTitulosPorLote : kTitulos);
    // Records per file: header(s), trailer(s), and one (CNAB 400) or two (P and Q) per title.
    const std::int64_t registros
        = cnab240 ? 2 * std::int64_t(kTitulosPorLote) + 4 : std::int64_t(kTitulos) + 2;
    const int arquivos = cnab240 ? 2 : 1;
    for (auto _ : estado)
        for (int a = 0; a < arquivos; ++a)
            benchmark::DoNotOptimize(cob.GerarRemessa());
    estado.SetItemsProcessed(estado.iterations() * arquivos * registros);
}

// A return record: `largura` characters, each text at its 1-based position.
std::string Linha(std::size_t largura,
    const std::vector<std::pair<std::size_t, std::string>>& campos, char32_t fundo = U'0')
{
    std::u32string l(largura, fundo);
    for (const auto& [pos, texto] : campos) {
        const std::u32string t = bq::ParaU32(texto);
        l.replace(pos - 1, t.size(), t);
    }
    return bq::ParaUtf8(l);
}

std::string Retorno400(const std::string& banco)
{
    const std::string nome = "retorno_" + banco + "_400.ret";
    if (fs::exists(Pasta() / nome))
        return Caminho(nome);
    bq::TStringList l;
    l.Add(Linha(400,
        { { 1, "02RETORNO01COBRANCA" }, { 47, "FRIGORIFICO KORVO LTDA        " }, { 77, banco },
            { 95, "050326" }, { 109, "00123" }, { 390, "00042" } },
        U' '));
    for (int i = 0; i < kTitulos; ++i) {
        const std::string n = std::to_string(10'000'000 + i);
        l.Add(Linha(400,
            { { 1, "1" }, { 2, "02" }, { 4, "12345678000195" }, { 18, "1234" }, { 38, "NF" + n },
                { 63, n }, { 80, "021" }, { 109, "06" }, { 174, "01" },
                { banco == "104" ? 294u : 296u, "160326" }, { 325, "JOÃO DA SILVA" } }));
    }
    l.Add("9" + std::string(393, ' ') + "000000");
    bq::SalvarArquivoTexto(Caminho(nome), l);
    return Caminho(nome);
}

std::string Retorno240()
{
    const std::string nome = "retorno_104_240.ret";
    if (fs::exists(Pasta() / nome))
        return Caminho(nome);
    bq::TStringList l;
    l.Add(Linha(240,
        { { 1, "1040000" }, { 8, "0" }, { 73, "FRIGORIFICO KORVO LTDA" }, { 143, "2" } }, U' '));
    l.Add(Linha(240,
        { { 1, "1040001" }, { 8, "1" }, { 9, "T01" }, { 184, "00000042" }, { 192, "05032026" } },
        U' '));
    for (int i = 0; i < kTitulos; ++i) {
        const std::string n = std::to_string(10'000'000 + i);
        l.Add(Linha(240,
            { { 1, "1040001" }, { 8, "3" }, { 14, "T" }, { 16, "06" }, { 47, n }, { 59, "NF" + n },
                { 74, "15032026" }, { 149, "JOÃO DA SILVA" } }));
        l.Add(Linha(240, { { 1, "1040001" }, { 8, "3" }, { 14, "U" }, { 146, "16032026" } }));
    }
    l.Add(Linha(240, { { 1, "1040001" }, { 8, "5" } }, U' '));
    l.Add(Linha(240, { { 1, "1049999" }, { 8, "9" } }, U' '));
    bq::SalvarArquivoTexto(Caminho(nome), l);
    return Caminho(nome);
}

void Ler(benchmark::State& estado, const std::string& arquivo)
{
    bq::registerBuiltInBanks();
    bq::TbqCobranca cob;
    cob.NomeArquivo = arquivo;
    const std::int64_t linhas = bq::CarregarArquivoTexto(arquivo).Count();
    for (auto _ : estado) {
        cob.LerRetorno();
        benchmark::DoNotOptimize(cob.Titulos.Count());
    }
    if (cob.Titulos.Count() != kTitulos)
        estado.SkipWithError("the return file did not yield every title");
    estado.SetItemsProcessed(estado.iterations() * linhas);
}

void LinhasSemLeitura(benchmark::State& estado, const std::string& arquivo)
{
    std::int64_t linhas = 0;
    for (auto _ : estado) {
        const bq::TStringList l = bq::CarregarArquivoTexto(arquivo);
        linhas = l.Count();
        benchmark::DoNotOptimize(l.Count());
    }
    estado.SetItemsProcessed(estado.iterations() * linhas);
}

void GravarCnab400Banco341(benchmark::State& e) { Gravar(e, "341", bq::laCNAB400); }
void GravarCnab240Banco104(benchmark::State& e) { Gravar(e, "104", bq::laCNAB240); }
void GravarCnab400Banco104(benchmark::State& e) { Gravar(e, "104", bq::laCNAB400); }
void LerCnab400Banco341(benchmark::State& e) { Ler(e, Retorno400("341")); }
void LerCnab240Banco104(benchmark::State& e) { Ler(e, Retorno240()); }
void LerCnab400Banco104(benchmark::State& e) { Ler(e, Retorno400("104")); }
void SoLinhasCnab400Banco341(benchmark::State& e) { LinhasSemLeitura(e, Retorno400("341")); }
void SoLinhasCnab240Banco104(benchmark::State& e) { LinhasSemLeitura(e, Retorno240()); }

} // namespace

BENCHMARK(GravarCnab400Banco341)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GravarCnab240Banco104)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GravarCnab400Banco104)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LerCnab400Banco341)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SoLinhasCnab400Banco341)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LerCnab240Banco104)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SoLinhasCnab240Banco104)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LerCnab400Banco104)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code erro;
    fs::remove_all(Pasta(), erro);
    return 0;
}
