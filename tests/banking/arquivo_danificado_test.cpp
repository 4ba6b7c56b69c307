// Damaged return files, read through the collection as the ERP reads them:
// a number with a sign, a blank among its digits or another character, a
// record that ends inside a field, a UTF-16 file that lost a byte. Each is
// refused whole, naming the line and the field, and the collection keeps the
// titles, number, date, layout and movement it had before the read.
#include "RetornoBom.h"
#include "Rotinas.h"

#include <gtest/gtest.h>

using namespace bq;
using namespace arquivos_teste;

namespace {

struct Dano
{
    const char* nome;
    Leiaute leiaute;
    int linha; // 1-based
    std::size_t posicao;
    std::string texto; // written over the line from `posicao`, or the line's cut there when empty
    std::string mensagem; // after "Arquivo retorno danificado - "
};

Dano Em(const char* nome, Leiaute leiaute, int linha, std::size_t posicao, std::string texto,
    std::string mensagem)
{
    return { nome, leiaute, linha, posicao, std::move(texto), std::move(mensagem) };
}

// The line ends just before `posicao`.
Dano Cortada(
    const char* nome, Leiaute leiaute, int linha, std::size_t posicao, std::string mensagem)
{
    return { nome, leiaute, linha, posicao, "", std::move(mensagem) };
}

const Dano kDanos[] = {
    // CNAB 400 of bank 341 (and 653, the same reader): the second detail is line 3.
    Em("ValorComSinal", Leiaute::Itau341, 3, 153, "-000000000123",
        "linha 3, campo Valor do documento (posições 153 a 165): '-000000000123' não é um número "
        "de 13 algarismos"),
    Em("OcorrenciaComSinal", Leiaute::Itau341, 3, 109, "+6",
        "linha 3, campo Código de ocorrência (posições 109 a 110): '+6' não é um número de 2 "
        "algarismos"),
    Em("BrancoEntreAlgarismos", Leiaute::Indusval653, 3, 176, "0000000 00250",
        "linha 3, campo Despesa de cobrança (posições 176 a 188): '0000000 00250' não é um número "
        "de 13 algarismos"),
    Em("LetraNoIOF", Leiaute::Itau341, 2, 215, "00000000000O7",
        "linha 2, campo Valor do IOF (posições 215 a 227): '00000000000O7' não é um número de 13 "
        "algarismos"),
    Em("ValorEmBranco", Leiaute::Itau341, 3, 241, Brancos(13),
        "linha 3, campo Valor do desconto (posições 241 a 253): '             ' não é um número "
        "de 13 algarismos"),
    Em("AparadoComSinal", Leiaute::Itau341, 3, 280, "  -0000000100",
        "linha 3, campo Outros créditos (posições 280 a 292): '  -0000000100' não é um número"),
    Em("AparadoComBrancoNoMeio", Leiaute::Itau341, 3, 280, " 000 0000100 ",
        "linha 3, campo Outros créditos (posições 280 a 292): ' 000 0000100 ' não é um número"),
    Em("AparadoComTabulacao", Leiaute::Itau341, 3, 280, "\t000000000100",
        "linha 3, campo Outros créditos (posições 280 a 292): '\t000000000100' não é um número"),
    Em("EspeciePelaMetade", Leiaute::Itau341, 3, 174, "1 ",
        "linha 3, campo Espécie do documento (posições 174 a 175): '1 ' não é um número de 2 "
        "algarismos nem está em branco"),
    Em("DataComHifen", Leiaute::Itau341, 3, 296, "16-326",
        "linha 3, campo Data do crédito (posições 296 a 301): '16-326' não é uma data"),
    Em("DataImpossivel", Leiaute::Indusval653, 3, 296, "310226",
        "linha 3, campo Data do crédito (posições 296 a 301): '310226' não é uma data válida"),
    Em("NumeroDoArquivoComSinal", Leiaute::Itau341, 1, 109, "  -42",
        "linha 1, campo Número do arquivo (posições 109 a 113): '  -42' não é um número"),
    Em("DataDoArquivoComBranco", Leiaute::Itau341, 1, 95, "05 326",
        "linha 1, campo Data do arquivo (posições 95 a 100): '05 326' não é uma data"),
    Cortada("DetalheCortadoNumValor", Leiaute::Itau341, 3, 290,
        "linha 3, campo Outros créditos (posições 280 a 292): '   0000000' está incompleto: a "
        "linha tem 289 caracteres"),
    Em("CaractereAcentuado", Leiaute::Itau341, 3, 153, "00000001234Ã6",
        "linha 3, campo Valor do documento (posições 153 a 165): '00000001234Ã6' não é um número "
        "de 13 algarismos"),

    // CNAB 400 of bank 104.
    Em("Caixa400OcorrenciaComSinal", Leiaute::Caixa400, 3, 80, "+21",
        "linha 3, campo Código de ocorrência (posições 80 a 82): '+21' não é um número de 3 "
        "algarismos"),
    Em("Caixa400JurosNegativo", Leiaute::Caixa400, 3, 267, "-000000000041",
        "linha 3, campo Valor de mora/juros (posições 267 a 279): '-000000000041' não é um número "
        "de 13 algarismos"),
    Em("Caixa400DataComBranco", Leiaute::Caixa400, 3, 294, "1603 6",
        "linha 3, campo Data do crédito (posições 294 a 299): '1603 6' não é uma data"),
    Em("Caixa400NumeroDoArquivo", Leiaute::Caixa400, 1, 390, "00-42",
        "linha 1, campo Número do arquivo (posições 390 a 394): '00-42' não é um número"),

    // CNAB 240 of bank 104: header, batch header, then T and U of each title
    // (the second title's T is line 5, its U line 6).
    Em("Caixa240OcorrenciaComSinal", Leiaute::Caixa240, 5, 16, "+6",
        "linha 5, campo Código de ocorrência (posições 16 a 17): '+6' não é um número de 2 "
        "algarismos"),
    Em("Caixa240ValorNegativo", Leiaute::Caixa240, 5, 82, "-00000000000123",
        "linha 5, campo Valor do documento (posições 82 a 96): '-00000000000123' não é um número "
        "de 15 algarismos"),
    Em("Caixa240VencimentoImpossivel", Leiaute::Caixa240, 5, 74, "30022026",
        "linha 5, campo Data de vencimento (posições 74 a 81): '30022026' não é uma data válida"),
    Em("Caixa240DespesaComLetra", Leiaute::Caixa240, 5, 199, "00000000000025O",
        "linha 5, campo Despesa de cobrança (posições 199 a 213): '00000000000025O' não é um "
        "número de 15 algarismos"),
    Em("Caixa240JurosComSinal", Leiaute::Caixa240, 6, 18, "+00000000000041",
        "linha 6, campo Valor de mora/juros (posições 18 a 32): '+00000000000041' não é um número "
        "de 15 algarismos"),
    Em("Caixa240OutrasDespesasNegativas", Leiaute::Caixa240, 6, 108, "            -10",
        "linha 6, campo Outras despesas (posições 108 a 122): '            -10' não é um número"),
    Em("Caixa240OutrosCreditosEmBranco", Leiaute::Caixa240, 6, 123, Brancos(15),
        "linha 6, campo Outros créditos (posições 123 a 137): '               ' não é um número"),
    Em("Caixa240DataDoCreditoComSinal", Leiaute::Caixa240, 6, 146, "+1032026",
        "linha 6, campo Data do crédito (posições 146 a 153): '+1032026' não é uma data"),
    Em("Caixa240NumeroDoArquivo", Leiaute::Caixa240, 2, 184, "0000-042",
        "linha 2, campo Número do arquivo (posições 184 a 191): '0000-042' não é um número"),
    Em("Caixa240DataDoArquivo", Leiaute::Caixa240, 2, 192, "05O32026",
        "linha 2, campo Data do arquivo (posições 192 a 199): '05O32026' não é uma data"),
    Cortada("Caixa240SegmentoUCortado", Leiaute::Caixa240, 6, 150,
        "linha 6, campo Data do crédito (posições 146 a 153): '1603' está incompleto: a linha tem "
        "149 caracteres"),
};

void PrintTo(const Dano& d, std::ostream* os) { *os << d.nome; }

class ArquivoDanificado : public PastaTemporaria, public ::testing::WithParamInterface<Dano>
{
};

class RetornoDanificado : public PastaTemporaria
{
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Retornos, ArquivoDanificado, ::testing::ValuesIn(kDanos),
    [](const ::testing::TestParamInfo<Dano>& info) { return std::string(info.param.nome); });

TEST_P(ArquivoDanificado, RecusadoInteiroSemTocarNaCobranca)
{
    const Dano& d = GetParam();
    std::vector<std::string> linhas = RetornoBom(d.leiaute);
    TbqCobranca cob;

    // The file as the bank sent it reads whole: the damage alone is refused.
    cob.NomeArquivo = GravarRetorno(linhas, "bom.ret");
    ASSERT_EQ(Mensagem([&] { cob.LerRetorno(); }), "(nada levantado)");
    ASSERT_EQ(cob.Titulos.Count(), 2);

    std::string& linha = linhas.at(static_cast<std::size_t>(d.linha - 1));
    if (d.texto.empty())
        linha = CopiarCaracteres(linha, 1, d.posicao - 1);
    else
        linha = LinhaManual(ContarCaracteres(linha)).Em(1, linha).Em(d.posicao, d.texto).str();
    cob.NomeArquivo = GravarRetorno(linhas, "danificado.ret");
    CobrancaAnterior(cob, d.leiaute);
    EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }), "Arquivo retorno danificado - " + d.mensagem);
    ConferirAnterior(cob, d.leiaute);
}

// Impossible dates are date errors, every other damage a conversion error:
// callers that tell them apart still can.
TEST_F(RetornoDanificado, DanoDeDataEDeNumeroTemSeusTipos)
{
    std::vector<std::string> linhas = RetornoBom(Leiaute::Itau341);
    TbqCobranca cob;
    linhas[2] = LinhaManual(400).Em(1, linhas[2]).Em(296, "300226").str();
    cob.NomeArquivo = GravarRetorno(linhas);
    EXPECT_THROW(cob.LerRetorno(), DateError);
    linhas[2] = LinhaManual(400).Em(1, linhas[2]).Em(296, "16032-").str();
    cob.NomeArquivo = GravarRetorno(linhas);
    EXPECT_THROW(cob.LerRetorno(), ConvertError);
}

// A UTF-16 file is two bytes a character: one byte more or less is damage,
// not a character to drop.
TEST_F(RetornoDanificado, Utf16DeBytesImparesRecusado)
{
    const std::vector<std::string> linhas = RetornoBom(Leiaute::Itau341);
    TStringList l;
    for (const auto& s : linhas)
        l.Add(s);
    std::string bytes = "\xFF\xFE";
    for (const char32_t c : ParaU32(l.Text())) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    TbqCobranca cob;
    cob.NomeArquivo = Caminho("utf16.ret");
    GravarBytes(cob.NomeArquivo, bytes);
    ASSERT_TRUE(cob.LerRetorno());
    ASSERT_EQ(cob.Titulos.Count(), 2);

    for (const std::string& danificado : { bytes.substr(0, bytes.size() - 1), bytes + "\x0A" }) {
        SCOPED_TRACE(danificado.size());
        GravarBytes(cob.NomeArquivo, danificado);
        CobrancaAnterior(cob, Leiaute::Itau341);
        EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }),
            "O arquivo " + cob.NomeArquivo
                + " está danificado: texto UTF-16 com número ímpar de bytes ("
                + std::to_string(danificado.size()) + ")");
        ConferirAnterior(cob, Leiaute::Itau341);
    }
    // Big-endian alike.
    std::string be = "\xFE\xFF";
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        be += std::string { bytes[i + 1], bytes[i] };
    GravarBytes(cob.NomeArquivo, be);
    ASSERT_TRUE(cob.LerRetorno());
    ASSERT_EQ(cob.Titulos.Count(), 2);
    be.push_back('\0');
    GravarBytes(cob.NomeArquivo, be);
    EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }),
        "O arquivo " + cob.NomeArquivo
            + " está danificado: texto UTF-16 com número ímpar de bytes ("
            + std::to_string(be.size()) + ")");
    EXPECT_EQ(cob.Titulos.Count(), 2);
}

// --- Files cut short ---------------------------------------------------------
//
// A return file ends with its layout's trailer (CNAB 400: record type 9; CNAB
// 240: the batch trailer, then the file trailer), and in CNAB 240 every T
// segment has its U right after it. A file whose end was lost, or that lost a
// segment, is refused whole, naming the line found where the record was due.

namespace {

using Linhas = std::vector<std::string>;

struct Corte
{
    const char* nome;
    Leiaute leiaute;
    std::function<void(Linhas&)> cortar;
    std::string mensagem; // after "Arquivo retorno danificado - "
};

void PrintTo(const Corte& c, std::ostream* os) { *os << c.nome; }

void SemAUltima(Linhas& l) { l.pop_back(); }

// Line `numero` (1-based) keeps only its first `caracteres` characters.
std::function<void(Linhas&)> CortarLinha(std::size_t numero, std::size_t caracteres)
{
    return [=](Linhas& l) { l.at(numero - 1) = CopiarCaracteres(l.at(numero - 1), 1, caracteres); };
}

std::function<void(Linhas&)> Sem(std::size_t numero)
{
    return [=](Linhas& l) { l.erase(l.begin() + static_cast<std::ptrdiff_t>(numero - 1)); };
}

std::function<void(Linhas&)> E(std::function<void(Linhas&)> a, std::function<void(Linhas&)> b)
{
    return [=](Linhas& l) {
        a(l);
        b(l);
    };
}

// The refusal of a file whose line `linha` is not the trailer due there.
std::string FaltaTrailer(int linha, const char* registro, const char* tipoDevido, int largura,
    const std::string& tipo, std::size_t tamanho)
{
    return "linha " + std::to_string(linha) + ": esperado " + registro + " (registro tipo "
        + tipoDevido + " de " + std::to_string(largura)
        + " caracteres), encontrado um registro tipo '" + tipo + "' de " + std::to_string(tamanho)
        + " caracteres";
}

constexpr const char* kTrailer = "o trailer do arquivo";
constexpr const char* kTrailerLote = "o trailer do lote antes do trailer do arquivo";

// The good files: CNAB 400 header, details on lines 2 and 3, trailer on 4;
// CNAB 240 header, batch header, T 3, U 4, T 5, U 6, batch trailer 7, file
// trailer 8.
const Corte kCortes[] = {
    { "Itau341SemTrailer", Leiaute::Itau341, SemAUltima,
        FaltaTrailer(3, kTrailer, "9", 400, "1", 400) },
    { "Itau341UltimoDetalheCortadoEm200", Leiaute::Itau341, E(SemAUltima, CortarLinha(3, 200)),
        FaltaTrailer(3, kTrailer, "9", 400, "1", 200) },
    { "Itau341SemTrailerComLinhasEmBranco", Leiaute::Itau341,
        E(SemAUltima,
            [](Linhas& l) {
                l.insert(l.end(), { "", Brancos(400), "\x1A" });
            }),
        FaltaTrailer(3, kTrailer, "9", 400, "1", 400) },
    { "Itau341TrailerCortado", Leiaute::Itau341, CortarLinha(4, 120),
        FaltaTrailer(4, kTrailer, "9", 400, "9", 120) },
    { "Itau341SoOCabecalhoEUmaLinhaEmBranco", Leiaute::Itau341,
        [](Linhas& l) {
            l = { l[0], "", "" };
        },
        FaltaTrailer(1, kTrailer, "9", 400, "0", 400) },
    { "Indusval653SemTrailer", Leiaute::Indusval653, SemAUltima,
        FaltaTrailer(3, kTrailer, "9", 400, "1", 400) },
    { "Indusval653DetalheCortadoNoNomeDoSacado", Leiaute::Indusval653, CortarLinha(3, 340),
        "linha 3: o registro tem 340 caracteres, o layout tem 400" },
    { "Caixa400SemTrailer", Leiaute::Caixa400, SemAUltima,
        FaltaTrailer(3, kTrailer, "9", 400, "1", 400) },
    { "Caixa400UltimoDetalheCortadoEm200", Leiaute::Caixa400, E(SemAUltima, CortarLinha(3, 200)),
        FaltaTrailer(3, kTrailer, "9", 400, "1", 200) },
    { "Caixa240SemTrailerDoArquivo", Leiaute::Caixa240, SemAUltima,
        FaltaTrailer(7, kTrailer, "9", 240, "5", 240) },
    { "Caixa240SemOsDoisTrailers", Leiaute::Caixa240, E(SemAUltima, SemAUltima),
        FaltaTrailer(6, kTrailer, "9", 240, "3", 240) },
    { "Caixa240SemTrailerDoLote", Leiaute::Caixa240, Sem(7),
        FaltaTrailer(6, kTrailerLote, "5", 240, "3", 240) },
    { "Caixa240UltimoUCortado", Leiaute::Caixa240,
        E(E(SemAUltima, SemAUltima), CortarLinha(6, 100)),
        FaltaTrailer(6, kTrailer, "9", 240, "3", 100) },
    { "Caixa240TSemU", Leiaute::Caixa240, Sem(6),
        "linha 5: segmento T sem o segmento U que o completa (a linha 6 é um registro tipo '5' de "
        "240 caracteres)" },
    { "Caixa240PrimeiroTSemU", Leiaute::Caixa240, Sem(4),
        "linha 3: segmento T sem o segmento U que o completa (a linha 4 é um registro tipo '3' de "
        "240 caracteres)" },
    { "Caixa240USemT", Leiaute::Caixa240, Sem(5),
        "linha 5: segmento U sem o segmento T que o precede" },
    { "Caixa240LinhaEmBrancoEntreTeU", Leiaute::Caixa240,
        [](Linhas& l) { l.insert(l.begin() + 5, ""); },
        "linha 5: segmento T sem o segmento U que o completa (a linha 6 é um registro tipo ' ' de "
        "0 caracteres)" },
    { "Caixa240SegmentoTCortadoNoFim", Leiaute::Caixa240, CortarLinha(5, 230),
        "linha 5: o registro tem 230 caracteres, o layout tem 240" },
};

class ArquivoCortado : public PastaTemporaria, public ::testing::WithParamInterface<Corte>
{
};

class ArquivoInteiro : public PastaTemporaria, public ::testing::WithParamInterface<Leiaute>
{
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Retornos, ArquivoCortado, ::testing::ValuesIn(kCortes),
    [](const ::testing::TestParamInfo<Corte>& info) { return std::string(info.param.nome); });

TEST_P(ArquivoCortado, RecusadoInteiroSemTocarNaCobranca)
{
    const Corte& c = GetParam();
    Linhas linhas = RetornoBom(c.leiaute);
    c.cortar(linhas);
    TbqCobranca cob;
    cob.NomeArquivo = GravarRetorno(linhas, "cortado.ret");
    CobrancaAnterior(cob, c.leiaute);
    EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }), "Arquivo retorno danificado - " + c.mensagem);
    ConferirAnterior(cob, c.leiaute);
}

INSTANTIATE_TEST_SUITE_P(Retornos, ArquivoInteiro,
    ::testing::Values(Leiaute::Itau341, Leiaute::Indusval653, Leiaute::Caixa400, Leiaute::Caixa240),
    [](const ::testing::TestParamInfo<Leiaute>& info) { return NomeDoLeiaute(info.param); });

// What whole files look like after the tools they pass through: LF only, blank
// lines and a Ctrl-Z after the trailer, a byte-order mark, blank lines between
// records, a name in Latin-1. Each reads exactly as the plain file.
TEST_P(ArquivoInteiro, LidoComoOArquivoSimples)
{
    Linhas linhas = RetornoBom(GetParam());
    const bool cnab240 = GetParam() == Leiaute::Caixa240;
    // The payer's name of the first title with accents (one byte each in Latin-1).
    const std::size_t posicaoNome = cnab240 ? 149 : 325;
    std::string& primeiro = linhas[cnab240 ? 2 : 1];
    primeiro = LinhaManual(ContarCaracteres(primeiro))
                   .Em(1, primeiro)
                   .Em(posicaoNome, "JOÃO CONCEIÇÃO")
                   .str();

    TbqCobranca simples;
    simples.NomeArquivo = GravarRetorno(linhas, "simples.ret");
    ASSERT_TRUE(simples.LerRetorno());
    ASSERT_EQ(simples.Titulos.Count(), 2);
    EXPECT_EQ(Aparar(simples.Titulos[0].Sacado.Nome), "JOÃO CONCEIÇÃO");

    const auto juntar = [&](const Linhas& l, const std::string& quebra) {
        std::string t;
        for (const auto& s : l)
            t += s + quebra;
        return t;
    };
    Linhas comBrancoNoMeio = linhas;
    // Between two records that are not a T and its U.
    comBrancoNoMeio.insert(comBrancoNoMeio.begin() + (cnab240 ? 4 : 2), "");
    const std::string crlf = juntar(linhas, "\r\n");
    const std::pair<const char*, std::string> variantes[] = {
        { "LF", CodificarWindows1252(juntar(linhas, "\n")) },
        { "Ctrl-Z no fim", CodificarWindows1252(crlf + "\x1A") },
        { "Ctrl-Z colado ao trailer",
            CodificarWindows1252(crlf.substr(0, crlf.size() - 2) + "\x1A") },
        { "linhas em branco no fim",
            CodificarWindows1252(crlf + "\r\n" + Brancos(10) + "\r\n\r\n") },
        { "BOM UTF-8", "\xEF\xBB\xBF" + crlf },
        { "linha em branco entre registros",
            CodificarWindows1252(juntar(comBrancoNoMeio, "\r\n")) },
    };
    for (const auto& [nome, bytes] : variantes) {
        SCOPED_TRACE(nome);
        TbqCobranca cob;
        cob.NomeArquivo = Caminho("variante.ret");
        GravarBytes(cob.NomeArquivo, bytes);
        ASSERT_EQ(Mensagem([&] { EXPECT_TRUE(cob.LerRetorno()); }), "(nada levantado)");
        ASSERT_EQ(cob.Titulos.Count(), 2);
        EXPECT_EQ(cob.Titulos[0], simples.Titulos[0]);
        EXPECT_EQ(cob.Titulos[1], simples.Titulos[1]);
        EXPECT_EQ(cob.NumeroArquivo, simples.NumeroArquivo);
        EXPECT_EQ(cob.DataArquivo, simples.DataArquivo);
    }
}
