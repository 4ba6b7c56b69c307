// Return files that are not one whole file, read through the collection as
// the ERP reads them: a file of two lines or fewer that is not a header and
// its trailer (a failed download, a trailer lost), a file joined to another
// or to itself (a copy made twice), a second header among the titles, a
// byte-order mark past the start of the file. Each is refused whole, naming
// the line, and the collection keeps what it held; only a header followed by
// its trailer reads as a file without titles.
#include "RetornoBom.h"

#include <gtest/gtest.h>

using namespace bq;
using namespace arquivos_teste;

namespace {

using Linhas = std::vector<std::string>;

// The bytes a bank's system writes: Windows-1252, CR LF after every line.
std::string Bytes(const Linhas& linhas)
{
    std::string t;
    for (const auto& l : linhas)
        t += l + "\r\n";
    return CodificarWindows1252(t);
}

// The file of the good file's lines `numeros` (1-based, in this order),
// then `resto` as it stands.
std::function<std::string(const Linhas&)> As(std::vector<int> numeros, std::string resto = "")
{
    return [=](const Linhas& bom) {
        Linhas linhas;
        for (const int n : numeros)
            linhas.push_back(bom.at(static_cast<std::size_t>(n - 1)));
        return Bytes(linhas) + CodificarWindows1252(resto);
    };
}

// The UTF-8 byte-order mark. Reading a file takes it from the very start; a
// file that begins with it is UTF-8 text.
constexpr const char* kBOM = "\xEF\xBB\xBF";

// The lines as UTF-8 text, CR LF after every line: what follows a BOM.
std::string Utf8(const Linhas& linhas)
{
    std::string t;
    for (const auto& l : linhas)
        t += l + "\r\n";
    return t;
}

// The whole file as UTF-8 text after its BOM, as a tool that saves "UTF-8
// with BOM" writes it.
std::string Utf8ComBOM(const Linhas& linhas) { return kBOM + Utf8(linhas); }

// The good file's lines `numeros` (a file that lost its trailer), then a BOM
// and the whole good file: a download that began with a BOM joined to it.
std::function<std::string(const Linhas&)> EmendadoComBOM(std::vector<int> numeros)
{
    return [=](const Linhas& bom) { return As(numeros)(bom) + kBOM + Bytes(bom); };
}

// The good file with a BOM in line `linha` (1-based) before its byte `antes`.
std::function<std::string(const Linhas&)> BOMNaLinha(int linha, std::size_t antes)
{
    return [=](const Linhas& bom) {
        const std::string& l = bom.at(static_cast<std::size_t>(linha) - 1);
        return Bytes(Linhas(bom.begin(), bom.begin() + linha - 1))
            + CodificarWindows1252(l.substr(0, antes)) + kBOM
            + CodificarWindows1252(l.substr(antes) + "\r\n")
            + Bytes(Linhas(bom.begin() + linha, bom.end()));
    };
}

// The good file with a line that holds only a BOM before its line `linha`
// (past its last line: after the trailer).
std::function<std::string(const Linhas&)> LinhaSoDeBOM(int linha)
{
    return [=](const Linhas& bom) {
        return Bytes(Linhas(bom.begin(), bom.begin() + linha - 1)) + kBOM + "\r\n"
            + Bytes(Linhas(bom.begin() + linha - 1, bom.end()));
    };
}

constexpr int kRecusado = -1;

struct Caso
{
    const char* nome;
    Leiaute leiaute;
    // The file's bytes, from the good file's lines.
    std::function<std::string(const Linhas& bom)> arquivo;
    // kRecusado: refused with `mensagem` ("%ARQUIVO%" stands for the file's
    // name); otherwise the titles read (0: False, the collection emptied).
    int titulos;
    std::string mensagem;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

Caso Recusado(const char* nome, Leiaute leiaute, std::function<std::string(const Linhas&)> arquivo,
    std::string mensagem)
{
    return { nome, leiaute, std::move(arquivo), kRecusado, std::move(mensagem) };
}

Caso Lido(const char* nome, Leiaute leiaute, std::function<std::string(const Linhas&)> arquivo,
    int titulos)
{
    return { nome, leiaute, std::move(arquivo), titulos, "" };
}

std::string Danificado(const std::string& resto) { return "Arquivo retorno danificado - " + resto; }

std::string FaltaRegistro(int linha, const char* registro, const char* tipoDevido, int largura,
    const std::string& tipo, int tamanho)
{
    return Danificado("linha " + std::to_string(linha) + ": esperado " + registro
        + " (registro tipo " + tipoDevido + " de " + std::to_string(largura)
        + " caracteres), encontrado um registro tipo '" + tipo + "' de " + std::to_string(tamanho)
        + " caracteres");
}

std::string DepoisDoTrailer(int linha, int trailer)
{
    return Danificado("linha " + std::to_string(linha)
        + ": registro depois do trailer do arquivo (linha " + std::to_string(trailer)
        + "); depois do trailer só pode haver linhas em branco");
}

std::string SegundoCabecalho(int linha)
{
    return Danificado("linha " + std::to_string(linha)
        + ": um segundo cabeçalho de arquivo (registro tipo 0); o cabeçalho do arquivo é a linha "
          "1");
}

std::string BOMForaDoInicio(int linha)
{
    return Danificado("linha " + std::to_string(linha)
        + ": marca de ordem de bytes (BOM) fora do início do arquivo");
}

constexpr const char* kTrailer = "o trailer do arquivo";
constexpr const char* kCabecalho = "o cabeçalho do arquivo";
constexpr const char* kVazio = "O retorno está vazio. Não há dados para processar";

// The good files: CNAB 400 header, details on lines 2 and 3, trailer on 4;
// CNAB 240 header, batch header, T 3, U 4, T 5, U 6, batch trailer 7, file
// trailer 8.
const Caso kCasos[] = {
    // Two lines or fewer.
    Recusado("Vazio", Leiaute::Itau341, As({}), kVazio),
    Recusado("SoLinhasEmBranco", Leiaute::Caixa240, As({}, "\r\n     \r\n"), kVazio),
    Recusado("SoOCabecalho341", Leiaute::Itau341, As({ 1 }),
        FaltaRegistro(1, kTrailer, "9", 400, "0", 400)),
    Recusado("SoOCabecalhoCaixa240", Leiaute::Caixa240, As({ 1 }),
        FaltaRegistro(1, kTrailer, "9", 240, "0", 240)),
    Recusado("CabecalhoEDetalheSemTrailer341", Leiaute::Itau341, As({ 1, 2 }),
        FaltaRegistro(2, kTrailer, "9", 400, "1", 400)),
    Recusado("CabecalhoEDetalheSemTrailer653", Leiaute::Indusval653, As({ 1, 2 }),
        FaltaRegistro(2, kTrailer, "9", 400, "1", 400)),
    Recusado("CabecalhoEDetalheSemTrailerCaixa400", Leiaute::Caixa400, As({ 1, 2 }),
        FaltaRegistro(2, kTrailer, "9", 400, "1", 400)),
    Recusado("Caixa240CortadoDepoisDoCabecalhoDoLote", Leiaute::Caixa240, As({ 1, 2 }),
        FaltaRegistro(2, kTrailer, "9", 240, "1", 240)),
    Recusado("DetalheCortadoSemFimDeLinha341", Leiaute::Itau341, As({ 1 }, "1" + Zeros(149)),
        FaltaRegistro(2, kTrailer, "9", 400, "1", 150)),
    Recusado("DetalheETrailerSemCabecalho341", Leiaute::Itau341, As({ 2, 4 }),
        FaltaRegistro(1, kCabecalho, "0", 400, "1", 400)),
    Recusado("TrailerDoLoteETrailerSemCabecalhoCaixa240", Leiaute::Caixa240, As({ 7, 8 }),
        FaltaRegistro(1, kCabecalho, "0", 240, "5", 240)),
    Recusado("TrailerDeOutroLeiaute341", Leiaute::Itau341, As({ 1 }, "9" + Brancos(239) + "\r\n"),
        FaltaRegistro(2, kTrailer, "9", 400, "9", 240)),
    Recusado(
        "CabecalhoDeOutraLargura", Leiaute::Itau341,
        [](const Linhas& l) {
            return Bytes({ l[0] + " ", l[3] });
        },
        "%ARQUIVO% não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400: a "
        "primeira linha tem 401 caracteres, e os layouts pedem 240 (CNAB240) ou 400 (CNAB400)"),

    // Only a header and its trailer is a file without titles.
    Lido("CabecalhoETrailer341", Leiaute::Itau341, As({ 1, 4 }), 0),
    Lido("CabecalhoETrailer653", Leiaute::Indusval653, As({ 1, 4 }), 0),
    Lido("CabecalhoETrailerCaixa400", Leiaute::Caixa400, As({ 1, 4 }), 0),
    Lido("CabecalhoETrailerCaixa240", Leiaute::Caixa240, As({ 1, 8 }), 0),
    Lido(
        "CabecalhoETrailerSemFimDeLinha341", Leiaute::Itau341,
        [](const Linhas& l) { return l[0] + "\r\n" + l[3]; }, 0),
    Lido(
        "CabecalhoETrailerComLFECtrlZColadoCaixa240", Leiaute::Caixa240,
        [](const Linhas& l) { return l[0] + "\n" + l[7] + "\x1A"; }, 0),

    // Joined files.
    Recusado("EmendadoASiMesmo341", Leiaute::Itau341, As({ 1, 2, 3, 4, 1, 2, 3, 4 }),
        DepoisDoTrailer(5, 4)),
    Recusado("EmendadoASiMesmo653", Leiaute::Indusval653, As({ 1, 2, 3, 4, 1, 2, 3, 4 }),
        DepoisDoTrailer(5, 4)),
    Recusado("EmendadoASiMesmoCaixa400", Leiaute::Caixa400, As({ 1, 2, 3, 4, 1, 2, 3, 4 }),
        DepoisDoTrailer(5, 4)),
    Recusado("EmendadoASiMesmoCaixa240", Leiaute::Caixa240,
        As({ 1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8 }), DepoisDoTrailer(9, 8)),
    Recusado(
        "EmendadoDepoisDeCtrlZ341", Leiaute::Itau341,
        [](const Linhas& l) { return Bytes(l) + "\x1A" + Bytes(l); }, DepoisDoTrailer(5, 4)),
    Recusado(
        "EmendadoDepoisDeLinhasEmBrancoCaixa240", Leiaute::Caixa240,
        [](const Linhas& l) { return Bytes(l) + "\r\n" + Brancos(240) + "\r\n" + Bytes(l); },
        DepoisDoTrailer(11, 8)),
    Recusado("DetalheDepoisDoTrailer341", Leiaute::Itau341, As({ 1, 2, 4, 3, 4 }),
        DepoisDoTrailer(4, 3)),
    Recusado("UmTituloEmendadoAoCabecalhoETrailerCaixa240", Leiaute::Caixa240,
        As({ 1, 8, 1, 2, 3, 4, 7, 8 }), DepoisDoTrailer(3, 2)),

    // A second header.
    Recusado("SegundoCabecalhoEntreOsDetalhes341", Leiaute::Itau341, As({ 1, 2, 1, 3, 4 }),
        SegundoCabecalho(3)),
    Recusado("SegundoCabecalhoEntreOsDetalhesCaixa400", Leiaute::Caixa400, As({ 1, 2, 1, 3, 4 }),
        SegundoCabecalho(3)),
    Recusado("ArquivoSemTrailerEmendadoAOutro341", Leiaute::Itau341, As({ 1, 2, 1, 2, 3, 4 }),
        SegundoCabecalho(3)),
    Recusado("ArquivoSemTrailersEmendadoAOutroCaixa240", Leiaute::Caixa240,
        As({ 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 7, 8 }), SegundoCabecalho(7)),
    Recusado(
        "ArquivoSemTrailerEmendadoComCtrlZ341", Leiaute::Itau341,
        [](const Linhas& l) {
            return Bytes({ l[0], l[1] }) + "\x1A" + Bytes(l);
        },
        Danificado("linha 3: marca de fim de texto (Ctrl-Z) antes do último registro")),
    Recusado("Caixa240LoteAntesDoTrailerDoLoteAnterior", Leiaute::Caixa240,
        As({ 1, 2, 3, 4, 2, 5, 6, 7, 8 }),
        Danificado("linha 5: cabeçalho de lote antes do trailer do lote aberto na linha 2")),

    // A byte-order mark past the start of the file: the second half of a
    // joined file hides behind it (decoded as Windows-1252 its header's
    // record type is "ï"), or text was pasted into the file.
    Recusado("EmendadoComBOMDepoisDeArquivoSemTrailer341", Leiaute::Itau341,
        EmendadoComBOM({ 1, 2, 3 }), BOMForaDoInicio(4)),
    Recusado("EmendadoComBOMDepoisDeArquivoSemTrailer653", Leiaute::Indusval653,
        EmendadoComBOM({ 1, 2, 3 }), BOMForaDoInicio(4)),
    Recusado("EmendadoComBOMDepoisDeArquivoSemTrailerCaixa400", Leiaute::Caixa400,
        EmendadoComBOM({ 1, 2, 3 }), BOMForaDoInicio(4)),
    Recusado("EmendadoComBOMDepoisDeArquivoSemTrailersCaixa240", Leiaute::Caixa240,
        EmendadoComBOM({ 1, 2, 3, 4, 5, 6 }), BOMForaDoInicio(7)),
    // Both halves UTF-8, each with its BOM: the second one is U+FEFF.
    Recusado(
        "DoisArquivosUtf8ComBOMEmendados341", Leiaute::Itau341,
        [](const Linhas& l) {
            return Utf8ComBOM({ l[0], l[1], l[2] }) + Utf8ComBOM(l);
        },
        BOMForaDoInicio(4)),
    Recusado(
        "DoisArquivosUtf8ComBOMEmendadosCaixa240", Leiaute::Caixa240,
        [](const Linhas& l) {
            return Utf8ComBOM({ l[0], l[1], l[2], l[3], l[4], l[5] }) + Utf8ComBOM(l);
        },
        BOMForaDoInicio(7)),
    Recusado(
        "DoisBOMsNoInicioCaixa400", Leiaute::Caixa400,
        [](const Linhas& l) { return kBOM + Utf8ComBOM(l); }, BOMForaDoInicio(1)),
    Recusado("BOMNoMeioDoCabecalho341", Leiaute::Itau341, BOMNaLinha(1, 100), BOMForaDoInicio(1)),
    Recusado(
        "BOMNoMeioDeUmDetalhe653", Leiaute::Indusval653, BOMNaLinha(2, 200), BOMForaDoInicio(2)),
    Recusado(
        "BOMNoInicioDeUmDetalheCaixa400", Leiaute::Caixa400, BOMNaLinha(3, 0), BOMForaDoInicio(3)),
    Recusado(
        "BOMNoMeioDoSegmentoUCaixa240", Leiaute::Caixa240, BOMNaLinha(4, 120), BOMForaDoInicio(4)),
    Recusado(
        "BOMNoMeioDoTrailerCaixa240", Leiaute::Caixa240, BOMNaLinha(8, 100), BOMForaDoInicio(8)),
    Recusado(
        "LinhaSoDeBOMEntreOsDetalhes341", Leiaute::Itau341, LinhaSoDeBOM(3), BOMForaDoInicio(3)),
    Recusado("LinhaSoDeBOMEntreOsDetalhesCaixa400", Leiaute::Caixa400, LinhaSoDeBOM(3),
        BOMForaDoInicio(3)),
    Recusado("LinhaSoDeBOMEntreOsTitulosCaixa240", Leiaute::Caixa240, LinhaSoDeBOM(5),
        BOMForaDoInicio(5)),
    Recusado("LinhaSoDeBOMDepoisDoTrailer653", Leiaute::Indusval653, LinhaSoDeBOM(5),
        BOMForaDoInicio(5)),
    Recusado(
        "CabecalhoELinhaSoDeBOMCaixa240", Leiaute::Caixa240,
        [](const Linhas& l) { return Bytes({ l[0] }) + kBOM + "\r\n"; }, BOMForaDoInicio(2)),

    // A BOM at the very start is how UTF-8 text begins: the file reads as
    // the same file in Windows-1252.
    Lido("Utf8ComBOM341", Leiaute::Itau341, Utf8ComBOM, 2),
    Lido("Utf8ComBOM653", Leiaute::Indusval653, Utf8ComBOM, 2),
    Lido("Utf8ComBOMCaixa400", Leiaute::Caixa400, Utf8ComBOM, 2),
    Lido("Utf8ComBOMCaixa240", Leiaute::Caixa240, Utf8ComBOM, 2),
    Lido(
        "Utf8ComBOMCabecalhoETrailerCaixa240", Leiaute::Caixa240,
        [](const Linhas& l) {
            return Utf8ComBOM({ l[0], l[7] });
        },
        0),

    // Whole files read as they always did: several batches in one CNAB 240
    // file, blank lines and a Ctrl-Z at the end, a Ctrl-Z or no line end
    // after the trailer.
    Lido("Caixa240DoisLotes", Leiaute::Caixa240, As({ 1, 2, 3, 4, 7, 2, 5, 6, 7, 8 }), 2),
    Lido("Caixa240DoisLotesComLinhasEmBrancoNoFim", Leiaute::Caixa240,
        As({ 1, 2, 3, 4, 7, 2, 5, 6, 7, 8 }, "\r\n   \r\n\x1A"), 2),
    Lido(
        "TrailerComCtrlZColado341", Leiaute::Itau341,
        [](const Linhas& l) {
            return Bytes({ l[0], l[1], l[2] }) + l[3] + "\x1A";
        },
        2),
    Lido(
        "SemFimDeLinhaNoTrailerCaixa400", Leiaute::Caixa400,
        [](const Linhas& l) {
            return Bytes({ l[0], l[1], l[2] }) + l[3];
        },
        2),
};

class ArquivoCurtoOuEmendado : public PastaTemporaria, public ::testing::WithParamInterface<Caso>
{
};

class CorteEmCadaPosicao : public PastaTemporaria, public ::testing::WithParamInterface<Leiaute>
{
};

class BOMPeloLeitorDoBanco : public PastaTemporaria, public ::testing::WithParamInterface<Leiaute>
{
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Retornos, ArquivoCurtoOuEmendado, ::testing::ValuesIn(kCasos),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

INSTANTIATE_TEST_SUITE_P(Retornos, CorteEmCadaPosicao,
    ::testing::Values(Leiaute::Itau341, Leiaute::Indusval653, Leiaute::Caixa400, Leiaute::Caixa240),
    [](const ::testing::TestParamInfo<Leiaute>& info) { return NomeDoLeiaute(info.param); });

INSTANTIATE_TEST_SUITE_P(Retornos, BOMPeloLeitorDoBanco,
    ::testing::Values(Leiaute::Itau341, Leiaute::Indusval653, Leiaute::Caixa400, Leiaute::Caixa240),
    [](const ::testing::TestParamInfo<Leiaute>& info) { return NomeDoLeiaute(info.param); });

TEST_P(ArquivoCurtoOuEmendado, RecusadoInteiroOuLidoComoSempre)
{
    const Caso& c = GetParam();
    TbqCobranca cob;
    cob.NomeArquivo = Caminho("retorno.ret");
    GravarBytes(cob.NomeArquivo, c.arquivo(RetornoBom(c.leiaute)));
    CobrancaAnterior(cob, c.leiaute);
    if (c.titulos == kRecusado) {
        std::string esperado = c.mensagem;
        if (const auto p = esperado.find("%ARQUIVO%"); p != std::string::npos)
            esperado.replace(p, 9, cob.NomeArquivo);
        EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }), esperado);
        ConferirAnterior(cob, c.leiaute);
        return;
    }
    bool lido = false;
    ASSERT_EQ(Mensagem([&] { lido = cob.LerRetorno(); }), "(nada levantado)");
    ASSERT_EQ(cob.Titulos.Count(), c.titulos);
    if (c.titulos == 0) {
        // Nothing to read: False, and the titles the collection held are gone.
        EXPECT_FALSE(lido);
        return;
    }
    EXPECT_TRUE(lido);
    // The titles of the good file, read as it stands.
    TbqCobranca bom;
    bom.NomeArquivo = Caminho("bom.ret");
    GravarBytes(bom.NomeArquivo, Bytes(RetornoBom(c.leiaute)));
    ASSERT_TRUE(bom.LerRetorno());
    ASSERT_EQ(bom.Titulos.Count(), c.titulos);
    for (int i = 0; i < c.titulos; ++i)
        EXPECT_EQ(cob.Titulos[i], bom.Titulos[i]) << "title " << i;
}

// Where a good file may be cut, as a download or a copy that stopped there
// leaves it: at every line end, and inside every line at its first
// character, around its record type, halfway, one character short, and
// between its CR and its LF.
std::vector<std::size_t> Cortes(const Linhas& linhas, std::size_t posicaoTipo)
{
    std::vector<std::size_t> cortes;
    std::size_t inicio = 0;
    for (const std::string& l : linhas) {
        const std::size_t n = l.size();
        for (const std::size_t dentro : { std::size_t(0), std::size_t(1), posicaoTipo - 1,
                 posicaoTipo, n / 2, n - 1, n, n + 1 })
            cortes.push_back(inicio + dentro);
        inicio += n + 2;
    }
    return cortes;
}

// Each cut before the end of the trailer is refused and the collection keeps
// what it held. Once the trailer is whole only the line end is missing, and
// the file reads as the whole one: two titles, or none from a header and its
// trailer.
TEST_P(CorteEmCadaPosicao, RecusadoAteOTrailerEstarInteiro)
{
    const Leiaute leiaute = GetParam();
    const Linhas bom = RetornoBom(leiaute);
    const std::pair<int, Linhas> arquivos[] = { { 2, bom }, { 0, { bom.front(), bom.back() } } };
    for (const auto& [titulos, linhas] : arquivos) {
        const std::string inteiro = Bytes(linhas);
        const std::size_t fimDoTrailer = inteiro.size() - 2;
        for (const std::size_t corte : Cortes(linhas, leiaute == Leiaute::Caixa240 ? 8 : 1)) {
            SCOPED_TRACE(std::to_string(titulos) + " titles, cut after byte "
                + std::to_string(corte) + " of " + std::to_string(inteiro.size()));
            TbqCobranca cob;
            cob.NomeArquivo = Caminho("cortado.ret");
            GravarBytes(cob.NomeArquivo, inteiro.substr(0, corte));
            CobrancaAnterior(cob, leiaute);
            bool lido = false;
            const std::string mensagem = Mensagem([&] { lido = cob.LerRetorno(); });
            if (corte < fimDoTrailer) {
                EXPECT_NE(mensagem, "(nada levantado)");
                ConferirAnterior(cob, leiaute);
            } else {
                EXPECT_EQ(mensagem, "(nada levantado)");
                EXPECT_EQ(lido, titulos > 0);
                EXPECT_EQ(cob.Titulos.Count(), titulos);
            }
        }
    }
}

// The banks' own readers, given the decoded lines as the driver gives them,
// refuse the join after a lost trailer themselves: the frame is theirs, not
// only the collection's.
TEST_P(BOMPeloLeitorDoBanco, EmendadoComBOMRecusadoPeloLeitor)
{
    const Leiaute leiaute = GetParam();
    const int semTrailer = leiaute == Leiaute::Caixa240 ? 6 : 3;
    std::vector<int> numeros;
    for (int n = 1; n <= semTrailer; ++n)
        numeros.push_back(n);
    const TStringList decodificado
        = DecodificarArquivoTexto(EmendadoComBOM(numeros)(RetornoBom(leiaute)));
    Linhas linhas;
    for (int i = 0; i < decodificado.Count(); ++i)
        linhas.push_back(decodificado[i]);
    const char* banco = leiaute == Leiaute::Itau341 ? "341"
        : leiaute == Leiaute::Indusval653           ? "653"
                                                    : "104";
    TbqCobranca cob;
    CobrancaAnterior(cob, leiaute);
    EXPECT_EQ(Mensagem([&] { LerPeloBanco(banco, cob, linhas); }), BOMForaDoInicio(semTrailer + 1));
    ConferirAnterior(cob, leiaute);
}
