// Remittance and return file driver, and the text report, through a small test
// plug-in and the real file system.
#include "ArquivoTexto.h"
#include "BankRegistry.h"
#include "Exception.h"
#include "FixturaTitulo.h"
#include "MensagemDeErro.h"
#include "TbqCobranca.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace bq;
namespace fs = std::filesystem;

namespace {

// Opens in binary so that the CR LF pairs arrive untranslated, and reads through streambuf
// iterators because formatted extraction would skip blanks and line ends. A file that can't be
// opened gives an empty string, so a comparison in a test fails instead of raising here.
std::string LerBytes(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return { std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>() };
}

// Used where a test must decide the exact bytes on disk, such as a UTF-8 mark in front of the
// text. Binary mode keeps line ends as given, and trunc drops what an earlier write left behind.
void GravarBytes(const fs::path& p, const std::string& b)
{
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << b;
}

// Records the driver's calls so the tests can see what reached the bank.
struct PluginDeTeste
{
    // What both callbacks return. The lambdas read it through the captured this, so a test may
    // change it after the registration and the next call sees the new value.
    bool resultado = true;
    bool falharNoFim = false; // after reading every title and the file's number

    // The counters tell a refusal by the driver (still 0) from one that came from the bank (1),
    // which the message or a False result alone would not show.
    int chamadasRemessa = 0;
    int chamadasRetorno = 0;
    // The two "Outro" values differ from what the tests expect to see, so a callback that never
    // ran can't pass for one that saw the right movement or layout.
    TTipoMovimento movimentoVisto = tmOutro;
    TLayoutArquivo layoutVisto = laOutro;
    TStringList retornoVisto;
    std::vector<std::string> codigosLidos;

    // Builds the class record with three lambdas that all but the first capture this. The object
    // must therefore outlive the registration and must not be moved once registered; the tests
    // keep to this by declaring the plug-in before its RegistroBancoTemporario, since locals are
    // destroyed in reverse order.
    TbqBancoClasse Classe()
    {
        TbqBancoClasse c;
        c.GetNomeBanco = [] { return std::string("Banco de Teste"); };
        c.GerarRemessa = [this](TbqCobranca& cob, TStringList& linhas) {
            ++chamadasRemessa;
            movimentoVisto = cob.TipoMovimento;
            // Ç, Ã and € each take more than one byte in UTF-8 but a single byte in Windows-1252,
            // so this line shows in the written file which encoding was used.
            linhas.Add("CABEÇALHO AÇÃO €");
            for (int i = 0; i < cob.Titulos.Count(); ++i)
                linhas.Add("1" + cob.Titulos[i].NossoNumero);
            linhas.Add("9");
            return resultado;
        };
        c.LerRetorno = [this](TbqCobranca& cob, const TStringList& linhas) {
            ++chamadasRetorno;
            layoutVisto = cob.LayoutArquivo;
            movimentoVisto = cob.TipoMovimento;
            retornoVisto = linhas;
            // Skips the first and last lines, taken as header and trailer: with four lines it
            // visits indexes 1 and 2. Writing i + 1 < Count() also leaves the loop empty for a
            // list of no lines or one.
            for (int i = 1; i + 1 < linhas.Count(); ++i) {
                TbqTitulo t;
                // Positions count from 1 and in characters. From "1ÉNN12345990", eight characters
                // from position 2 give "ÉNN12345" and three from position 10 give "990"; counting
                // bytes would shift both, as É takes two in UTF-8.
                t.NossoNumero = CopiarCaracteres(linhas[i], 2, 8);
                codigosLidos.push_back(CopiarCaracteres(linhas[i], 10, 3));
                cob.Titulos.Add(t);
            }
            // Fails only after the titles were added and the number set to 99, so the collection
            // and the file number are both already changed when the exception leaves. That is the
            // state the driver has to undo.
            if (falharNoFim) {
                cob.NumeroArquivo = 99;
                throw Exception("Falha do banco de teste");
            }
            return resultado;
        };
        return c;
    }
};

class Cobranca : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. RelatorioDeUmTituloCompleto calls the same
    // function again in the same process, so registering the banks twice has to stay harmless.
    static void SetUpTestSuite() { registerBuiltInBanks(); }
    void SetUp() override
    {
        // The process id and the test name together give a directory of its own to a test, even
        // when several test processes run at once, so fixed file names such as "r.ret" don't
        // collide.
        dir = fs::temp_directory_path()
            / ("korvo_banking_" + std::to_string(::getpid()) + "_"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    // Runs even when an ASSERT has ended the test body early, so a failed test leaves no directory
    // behind.
    void TearDown() override { fs::remove_all(dir); }
    std::string Caminho(const std::string& nome) const { return (dir / nome).string(); }

    fs::path dir;
};

// Builds a 400-character line with the bank code in its place. An empty code leaves fill
// characters at 77-79, which suits detail and trailer lines.
std::string Linha400(const std::string& inicio, const std::string& banco, char preenchimento = ' ')
{
    // Positions 77-79 carry the bank; built by characters.
    std::u32string l = ParaU32(inicio);
    // Pads or cuts the start to 76 characters, so the code appended next begins at index 76, which
    // is position 77. The work is done in UTF-32 because resizing a UTF-8 string would count É as
    // two.
    l.resize(76, preenchimento);
    l += ParaU32(banco);
    l.resize(400, preenchimento);
    return ParaUtf8(l);
}

} // namespace

TEST_F(Cobranca, RemessaGravaWindows1252ComCRLF)
{
    PluginDeTeste plugin;
    // "TbqBanco990" is the class name under which the driver looks for bank 990, so the digits
    // here must match the code given to TituloTipico.
    RegistroBancoTemporario reg("TbqBanco990", plugin.Classe());
    TbqCobranca cob;
    cob.NomeArquivo = Caminho("remessa.txt");
    TbqTitulo t = TituloTipico("990");
    t.NossoNumero = "111";
    cob.Titulos.Add(t);
    t.NossoNumero = "222";
    cob.Titulos.Add(t);
    EXPECT_TRUE(cob.GerarRemessa());
    EXPECT_EQ(plugin.movimentoVisto, tmRemessa);
    EXPECT_EQ(cob.TipoMovimento, tmRemessa);
    // The literal is split after \xC7 because the next letter, A, is itself a hexadecimal digit
    // and would be read as part of the escape. The detail lines are "1" plus the number, so "111"
    // becomes "1111", and the last line also ends in CR LF.
    EXPECT_EQ(LerBytes(cob.NomeArquivo),
        "CABE\xC7"
        "ALHO A\xC7\xC3O \x80\r\n1111\r\n1222\r\n9\r\n");
    EXPECT_EQ(cob.Titulos.Count(), 2); // left as it was
}

// A test remittance goes to the bank as it is, while the two return movements and tmOutro are
// turned into tmRemessa. The change stays on the object after the call, which is why the loop sets
// the movement again before each run.
TEST_F(Cobranca, RemessaTesteMantidaERetornoViraRemessa)
{
    PluginDeTeste plugin;
    RegistroBancoTemporario reg("TbqBanco990", plugin.Classe());
    TbqCobranca cob;
    cob.NomeArquivo = Caminho("r.txt");
    cob.Titulos.Add(TituloTipico("990"));
    cob.TipoMovimento = tmRemessaTeste;
    cob.GerarRemessa();
    EXPECT_EQ(plugin.movimentoVisto, tmRemessaTeste);
    for (TTipoMovimento m : { tmRetorno, tmRetornoTeste, tmOutro }) {
        cob.TipoMovimento = m;
        cob.GerarRemessa();
        EXPECT_EQ(cob.TipoMovimento, tmRemessa);
    }
}

TEST_F(Cobranca, RemessaFalsaNaoGravaArquivo)
{
    PluginDeTeste plugin;
    plugin.resultado = false;
    RegistroBancoTemporario reg("TbqBanco990", plugin.Classe());
    TbqCobranca cob;
    cob.NomeArquivo = Caminho("nao.txt");
    cob.Titulos.Add(TituloTipico("990"));
    // The plug-in fills the list with lines before it returns False, so this shows that the result
    // decides whether a file is created, not whether there are lines to write.
    EXPECT_FALSE(cob.GerarRemessa());
    EXPECT_FALSE(fs::exists(cob.NomeArquivo));

    // A real bank that keeps its files to itself: no file, False.
    TbqCobranca sicredi;
    sicredi.NomeArquivo = Caminho("748.txt");
    sicredi.Titulos.Add(TituloTipico("748"));
    EXPECT_FALSE(sicredi.GerarRemessa());
    EXPECT_FALSE(fs::exists(sicredi.NomeArquivo));
}

TEST_F(Cobranca, RemessaSemTitulos)
{
    TbqCobranca cob;
    cob.NomeArquivo = Caminho("x.txt");
    // Mensagem runs the lambda and hands back the text of the exception. The file name is set, so
    // the empty collection is the one thing left to refuse.
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
        "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
}

TEST_F(Cobranca, RemessaUsaOBancoDoPrimeiroTitulo)
{
    PluginDeTeste plugin;
    RegistroBancoTemporario reg("TbqBanco990", plugin.Classe());
    TbqCobranca cob;
    cob.NomeArquivo = Caminho("x.txt");
    // The order of the two titles is the point: 275 comes first and refuses, and the plug-in for
    // 990 is not called although it is registered and has a title in the collection.
    cob.Titulos.Add(TituloTipico("275"));
    cob.Titulos.Add(TituloTipico("990"));
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
        "Geração de arquivo remessa não está disponível para o banco 275 - Banco Real S.A.");
    EXPECT_EQ(plugin.chamadasRemessa, 0);
}

TEST_F(Cobranca, RetornoLeCaracteresNaoBytes)
{
    PluginDeTeste plugin;
    RegistroBancoTemporario reg("TbqBanco990", plugin.Classe());
    // "É" and "Ç" are one byte in Windows-1252 but two in UTF-8: the header is
    // still 400 characters and the bank still sits at 77-79.
    const std::string cabecalho = Linha400("02RETORNO01COBRANCA ÉÇ", "990");
    const std::string detalhe = Linha400("1ÉNN12345990", "");
    TStringList linhas { cabecalho, detalhe, Linha400("9", "") };
    const std::string arquivo = Caminho("retorno.ret");
    SalvarArquivoTexto(arquivo, linhas);
    // Checks the encoding before anything is read: 3 x 402 is 1206 bytes. Written as UTF-8 the
    // file would have 1209, one more for each of the three accented letters, and the test would no
    // longer exercise the one-byte case.
    ASSERT_EQ(fs::file_size(arquivo), 3u * 402u); // 400 bytes + CR LF per line

    TbqCobranca cob;
    cob.Titulos.Add(TbqTitulo()); // cleared before reading
    cob.NomeArquivo = arquivo;
    // The layout and movement start out wrong for this file, so the values the plug-in sees must
    // have been worked out by the driver and set before the bank was called.
    cob.LayoutArquivo = laCNAB240;
    cob.TipoMovimento = tmRemessa;
    EXPECT_TRUE(cob.LerRetorno());
    EXPECT_EQ(plugin.chamadasRetorno, 1);
    EXPECT_EQ(plugin.layoutVisto, laCNAB400);
    EXPECT_EQ(plugin.movimentoVisto, tmRetorno);
    // The lines are padded with blanks to 400, so equality also means that the driver passes on
    // trailing blanks and doesn't trim them.
    EXPECT_EQ(plugin.retornoVisto, linhas);
    ASSERT_EQ(cob.Titulos.Count(), 1);
    EXPECT_EQ(cob.Titulos[0].NossoNumero, "ÉNN12345");
    EXPECT_EQ(plugin.codigosLidos, std::vector<std::string> { "990" });
}

TEST_F(Cobranca, RetornoComBOMUtf8)
{
    PluginDeTeste plugin;
    RegistroBancoTemporario reg("TbqBanco990", plugin.Classe());
    TStringList linhas { Linha400("02RETORNO01COBRANCA Ã", "990"), Linha400("1X", ""),
        Linha400("9", "") };
    const std::string arquivo = Caminho("utf8.ret");
    // Written as raw bytes because the file must begin with the UTF-8 mark. If the mark stayed in
    // the text, the first line would have 401 characters and would not equal the original.
    GravarBytes(arquivo, "\xEF\xBB\xBF" + linhas.Text());
    TbqCobranca cob;
    cob.NomeArquivo = arquivo;
    EXPECT_TRUE(cob.LerRetorno());
    EXPECT_EQ(plugin.retornoVisto, linhas);
}

TEST_F(Cobranca, RetornoDevolveOResultadoDoBanco)
{
    PluginDeTeste plugin;
    plugin.resultado = false;
    RegistroBancoTemporario reg("TbqBanco990", plugin.Classe());
    const std::string arquivo = Caminho("r.ret");
    // Only the header has 400 characters. With three lines the driver still hands the file over,
    // so the length of the detail lines is left to the bank.
    SalvarArquivoTexto(arquivo, TStringList { Linha400("02RETORNO01COBRANCA", "990"), "1", "9" });
    TbqCobranca cob;
    cob.NomeArquivo = arquivo;
    EXPECT_FALSE(cob.LerRetorno());
    EXPECT_EQ(plugin.chamadasRetorno, 1);

    // A real bank that reads nothing reports False, and no titles.
    SalvarArquivoTexto(arquivo, TStringList { Linha400("02RETORNO01COBRANCA", "237"), "1", "9" });
    // The same object is read into again, so a count of zero also means that nothing is left from
    // the first read.
    EXPECT_FALSE(cob.LerRetorno());
    EXPECT_EQ(cob.Titulos.Count(), 0);
}

// Whatever bank refuses the file, and however far it read: the collection is
// as it was before the call.
TEST_F(Cobranca, RetornoRecusadoPeloBancoNaoDeixaMeiaLeitura)
{
    PluginDeTeste plugin;
    plugin.falharNoFim = true;
    RegistroBancoTemporario reg("TbqBanco990", plugin.Classe());
    TbqCobranca cob;
    cob.NomeArquivo = Caminho("r.ret");
    // Two detail lines, so the plug-in has added two titles by the time it raises its exception.
    SalvarArquivoTexto(cob.NomeArquivo,
        TStringList { Linha400("02RETORNO01COBRANCA", "990"), "100000001", "100000002", "9" });
    TbqTitulo anterior;
    anterior.NossoNumero = "ANTERIOR";
    cob.Titulos.Add(anterior);
    cob.NumeroArquivo = 7;
    cob.LayoutArquivo = laCNAB240;
    cob.TipoMovimento = tmRemessa;
    EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }), "Falha do banco de teste");
    EXPECT_EQ(plugin.chamadasRetorno, 1);
    // The bank saw CNAB400, so the driver had already changed the layout when the failure came.
    // The old values checked below were put back, not merely left alone.
    EXPECT_EQ(plugin.layoutVisto, laCNAB400);
    ASSERT_EQ(cob.Titulos.Count(), 1);
    EXPECT_EQ(cob.Titulos[0].NossoNumero, "ANTERIOR");
    EXPECT_EQ(cob.NumeroArquivo, 7);
    EXPECT_EQ(cob.LayoutArquivo, laCNAB240);
    EXPECT_EQ(cob.TipoMovimento, tmRemessa);

    // The same file read: the former title is replaced by the file's two.
    plugin.falharNoFim = false;
    // Reads the file written above, which the failed read left in place. The flag is seen at once
    // because the callback works on the plug-in object itself.
    ASSERT_TRUE(cob.LerRetorno());
    ASSERT_EQ(cob.Titulos.Count(), 2);
    // "100000002" from position 2 gives "00000002": the record type is dropped and the leading
    // zeros stay.
    EXPECT_EQ(cob.Titulos[1].NossoNumero, "00000002");
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.TipoMovimento, tmRetorno);
}

// A header and its trailer: a file without titles, answered by the driver
// itself (False, the collection emptied). Anything else of two lines is a
// file that lost its end, and is refused with the collection kept.
TEST_F(Cobranca, RetornoDeDuasLinhasSoSemTitulosQuandoCabecalhoETrailer)
{
    PluginDeTeste plugin;
    RegistroBancoTemporario reg("TbqBanco990", plugin.Classe());
    const std::string arquivo = Caminho("curto.ret");
    SalvarArquivoTexto(
        arquivo, TStringList { Linha400("02RETORNO01COBRANCA", "990"), Linha400("9", "") });
    TbqCobranca cob;
    cob.Titulos.Add(TbqTitulo());
    cob.NomeArquivo = arquivo;
    cob.LayoutArquivo = laCNAB240;
    cob.TipoMovimento = tmRemessa;
    EXPECT_FALSE(cob.LerRetorno());
    EXPECT_EQ(cob.Titulos.Count(), 0);
    // The titles were cleared, yet the layout and the movement keep their former values: a file
    // without titles changes the collection and nothing else checked here.
    EXPECT_EQ(cob.LayoutArquivo, laCNAB240);
    EXPECT_EQ(cob.TipoMovimento, tmRemessa);

    SalvarArquivoTexto(
        arquivo, TStringList { Linha400("02RETORNO01COBRANCA", "990"), Linha400("100000001", "") });
    // The previous read left the collection empty, so one title is put back to make "kept"
    // distinguishable from "emptied".
    cob.Titulos.Add(TbqTitulo());
    EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }),
        "Arquivo retorno danificado - linha 2: esperado o trailer do arquivo (registro tipo 9 de "
        "400 caracteres), encontrado um registro tipo '1' de 400 caracteres");
    EXPECT_EQ(cob.Titulos.Count(), 1);
    // The counter covers both files: neither the header with its trailer nor the cut file reached
    // the bank.
    EXPECT_EQ(plugin.chamadasRetorno, 0);
}

TEST_F(Cobranca, RetornoRecusado)
{
    TbqCobranca cob;
    cob.NomeArquivo = Caminho("nao_existe.ret");
    EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }),
        "O arquivo " + cob.NomeArquivo + " não foi localizado");

    cob.NomeArquivo = Caminho("r.ret");
    // Rewrites the file with a given first line, reads it and returns the refusal's text. It
    // writes three lines so that the check on two-line files can't answer first. The same cob
    // serves all the cases, so the state checks below cover the refusals made up to that point.
    const auto comPrimeiraLinha = [&](const std::string& primeira) {
        SalvarArquivoTexto(cob.NomeArquivo, TStringList { primeira, "x", "y" });
        return Mensagem([&] { cob.LerRetorno(); });
    };
    std::string remessa240(240, '0');
    // Index 142 is position 143 of the 240-character header. With '1' the file is refused as not
    // being a return; the later case puts '2' there and gets as far as the bank lookup.
    remessa240[142] = '1';
    EXPECT_EQ(comPrimeiraLinha(remessa240),
        cob.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400); // a refused file changes nothing
    EXPECT_EQ(comPrimeiraLinha(Linha400("01REMESSA01COBRANCA", "341")),
        cob.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
    // A value that a successful read would replace with tmRetorno, so finding it unchanged below
    // means something.
    cob.TipoMovimento = tmRemessa;
    // One blank is added to a line of 400, which makes 401 characters. Trailing blanks count, and
    // the driver accepts neither a longer line nor a trimmed one.
    EXPECT_EQ(comPrimeiraLinha(Linha400("02RETORNO01COBRANCA", "341") + " "),
        cob.NomeArquivo
            + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400: a "
              "primeira linha tem 401 caracteres, e os layouts pedem 240 (CNAB240) ou 400 "
              "(CNAB400)");
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.TipoMovimento, tmRemessa);

    std::string retorno240(240, ' ');
    // In the 240 layout the bank is taken from the first three characters. "9x1" shows that a code
    // that isn't a number is reported as read.
    retorno240.replace(0, 3, "9x1");
    retorno240[142] = '2';
    EXPECT_EQ(comPrimeiraLinha(retorno240),
        "Processamento de arquivos remessa / retorno para o banco 9x1 não está disponível");
    // The blank in " 41" is kept, hence the two spaces in the message: the code is neither trimmed
    // nor padded with a zero.
    EXPECT_EQ(comPrimeiraLinha(Linha400("02RETORNO01COBRANCA", " 41")),
        "Processamento de arquivos remessa / retorno para o banco  41 não está disponível");
    // Sets the name and nothing else, so the bank is found but has no function to read a return
    // with. Its message differs both from that of an unknown bank and from that of 275.
    TbqBancoClasse soNome;
    soNome.GetNomeBanco = [] { return std::string("Sem arquivos"); };
    RegistroBancoTemporario semRetorno("TbqBanco991", soNome);
    EXPECT_EQ(comPrimeiraLinha(Linha400("02RETORNO01COBRANCA", "991")),
        "O processamento de arquivo retorno do banco 991 não está disponível");
    EXPECT_EQ(comPrimeiraLinha(Linha400("02RETORNO01COBRANCA", "275")),
        "Processamento de arquivo retorno não está disponível para o banco 275 - Banco Real S.A.");
}

TEST_F(Cobranca, RelatorioVazioTemNoveLinhas)
{
    TbqCobranca cob;
    // Only printed, never opened: the report takes its header from the object's fields and needs
    // no file.
    cob.NomeArquivo = "C:\\remessa.txt";
    cob.NumeroArquivo = 42;
    cob.DataArquivo = TDateTime::FromDateTime(2026, 3, 5, 14, 7, 9);
    cob.LayoutArquivo = laCNAB240;
    cob.TipoMovimento = tmRetornoTeste;
    const TStringList esperado { std::string(80, '='), "", "Nome do arquivo  : C:\\remessa.txt",
        "Número do arquivo: 42", "Data do arquivo  : 05/03/2026 14:07:09",
        "Layout do arquivo: CNAB240", "Tipo de movimento: Retorno - Teste", "",
        std::string(80, '=') };
    // Comparing whole lists fixes the order and the blank lines too. With no titles the report
    // ends at the second rule of 80 signs.
    EXPECT_EQ(cob.Relatorio(), esperado);
}

TEST_F(Cobranca, RelatorioDeUmTituloCompleto)
{
    registerBuiltInBanks();
    TbqCobranca cob;
    cob.NomeArquivo = "ret.txt";
    cob.NumeroArquivo = 7;
    cob.DataArquivo = TDateTime::FromDate(2026, 3, 5);
    cob.TipoMovimento = tmRetorno;

    TbqTitulo t = TituloTipico("341");
    t.TipoOcorrencia = toRetornoLiquidado;
    // Blanks alone count as no reason: the expected report goes from the occurrence straight to
    // "Seu número" without a line for it.
    t.MotivoRejeicaoComando = "  ";
    t.SeuNumero = "SEU-1";
    t.Carteira = "109";
    t.NumeroDocumento = "NF 123";
    t.DataDocumento = TDateTime::FromDate(2026, 2, 1);
    t.DataOcorrencia = TDateTime::FromDate(2026, 3, 4);
    t.DataCredito = TDateTime::FromDate(2026, 3, 5);
    t.ValorDocumento = Currency::FromCents(123456789);
    t.ValorDespesaCobranca = Currency::FromCents(250);
    t.DataAbatimento = TDateTime::FromDate(2026, 3, 1);
    t.ValorAbatimento = Currency::FromCents(1000);
    // No discount date is set, so the label is "Valor desconto" and the amount is a total. With a
    // date the report prints a limit and an amount per day, as the next test checks.
    t.ValorDesconto = Currency::FromCents(500);
    t.ValorMoraJuros = Currency::FromCents(35);
    // With this date the interest is printed as a starting day and an amount per day; without it,
    // a single "Valor mora/juros" line appears.
    t.DataMoraJuros = TDateTime::FromDate(2026, 3, 16);
    t.ValorOutrosCreditos = Currency::FromCents(100);
    // Has no line of its own in the report and shows only in the credited amount, which it lowers
    // by 0,01.
    t.ValorOutrasDespesas = Currency::FromCents(1);
    t.DataProtesto = TDateTime::FromDate(2026, 4, 1);
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.Nome = "Frigorífico Korvo";
    // Stored as bare digits. The report adds the punctuation: 14 digits come out as a CNPJ and the
    // 11 of Sacado as a CPF.
    t.Cedente.NumeroCPFCGC = "12345678000195";
    t.Cedente.Endereco.Rua = "Av. Paulista";
    t.Cedente.Endereco.Numero = "1000";
    t.Cedente.Endereco.Complemento = "cj 1";
    t.Cedente.Endereco.Bairro = "Bela Vista";
    t.Cedente.Endereco.Cidade = "São Paulo";
    t.Cedente.Endereco.Estado = "SP";
    t.Cedente.Endereco.CEP = "01310100";
    t.Sacado.Nome = "João";
    t.Sacado.NumeroCPFCGC = "12345678909";
    t.Instrucoes = TStringList { "Não receber após o vencimento", "Multa 2%" };
    cob.Titulos.Add(t);

    const TStringList esperado {
        std::string(80, '='),
        "",
        "Nome do arquivo  : ret.txt",
        "Número do arquivo: 7",
        "Data do arquivo  : 05/03/2026 00:00:00",
        "Layout do arquivo: CNAB400",
        "Tipo de movimento: Retorno",
        "",
        std::string(80, '='),
        "",
        "Tipo ocorrência  : O título foi liquidado",
        "Seu número       : SEU-1",
        // M10 of 1234 98765 109 12345678: digit sum 96 -> 4
        "Nosso número     : 12345678-4",
        "Carteira         : 109",
        "Número documento : NF 123",
        "Data documento   : 01/02/2026",
        "Data vencimento  : 15/03/2026",
        "Data ocorrência  : 04/03/2026",
        "Data crédito     : 05/03/2026",
        "Valor documento  : 1.234.567,89",
        "Despesa cobrança : 2,50",
        "Abatimento até   : 01/03/2026",
        "Valor abatimento : 10,00",
        "Valor desconto   : 5,00",
        "Juros a partir de: 16/03/2026",
        "Valor juros/dia  : 0,35",
        "Outros acréscimos: 1,00",
        // 1.234.567,89 - 2,50 - 10,00 - 5,00 + 0,35 + 1,00 - 0,01
        "Valor do crédito : 1.234.551,73",
        "Protestar em     : 01/04/2026",
        "CEDENTE",
        " Nome / CNPJ     : Frigorífico Korvo / 12.345.678/0001-95",
        " Endereço        : Av. Paulista 1000 cj 1 - Bela Vista - São Paulo - SP - 01310-100",
        " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 98765-4",
        " Código cedente  : 54321-9",
        "SACADO",
        " Nome / CPF      : João / 123.456.789-09",
        "<INSTRUÇÕES>     :",
        "Não receber após o vencimento",
        "Multa 2%",
        "",
        std::string(80, '-'),
    };
    const TStringList relatorio = cob.Relatorio();
    EXPECT_EQ(relatorio, esperado);
    // The list comparison above catches a difference in length; this loop names the line that
    // differs. Stopping at the shorter list keeps the index in range when the lengths don't match.
    for (int i = 0; i < std::min(relatorio.Count(), esperado.Count()); ++i)
        EXPECT_EQ(relatorio[i], esperado[i]) << "line " << i;
}

TEST_F(Cobranca, RelatorioOcorrenciasEDescontoComData)
{
    TbqCobranca cob;
    TbqTitulo t;
    t.ValorDesconto = Currency::FromCents(150);
    t.DataDesconto = TDateTime::FromDate(2026, 1, 10);
    t.ValorMoraJuros = Currency::FromCents(20);
    // With this type the label becomes "Inscrição" and the number is printed as it stands, so
    // "X-1" needs no digits.
    t.Sacado.TipoInscricao = tiOutro;
    t.Sacado.Nome = "Fulano";
    t.Sacado.NumeroCPFCGC = "X-1";
    const std::pair<TTipoOcorrencia, const char*> ocorrencias[] = {
        { toRemessaRegistrar, "Registrar o título no banco" },
        { toRemessaAlterarNumeroControle, "Outra ocorrência não identificada" },
        { toRetornoRecebimentoInstrucaoDispensarJuros,
            "Recebimento de instrucão para dispensar juros" },
        { toRetornoAcertoDepositaria, "Outra ocorrência não identificada" },
        { toRetornoOutrasOcorrencias, "Outra ocorrência de retorno" },
    };
    for (const auto& [o, texto] : ocorrencias) {
        t.TipoOcorrencia = o;
        cob.Titulos.Add(t);
    }
    const TStringList r = cob.Relatorio();
    std::vector<std::string> linhasOcorrencia;
    // rfind with position 0 is a "starts with" test. The length to cut comes from the same literal
    // because ê takes two bytes, and a count of visible characters would leave one byte too many.
    for (const auto& l : r)
        if (l.rfind("Tipo ocorrência  : ", 0) == 0)
            linhasOcorrencia.push_back(l.substr(std::string("Tipo ocorrência  : ").size()));
    // Must stop the test on a mismatch, since the loop below indexes five entries.
    ASSERT_EQ(linhasOcorrencia.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(linhasOcorrencia[i], ocorrencias[i].second);
    const auto contem
        = [&](const std::string& s) { return std::find(r.begin(), r.end(), s) != r.end(); };
    EXPECT_TRUE(contem("Desconto até     : 10/01/2026"));
    EXPECT_TRUE(contem("Vr. desconto/dia : 1,50"));
    EXPECT_TRUE(contem("Valor mora/juros : 0,20"));
    EXPECT_TRUE(contem(" Nome / Inscrição: Fulano / X-1"));
    EXPECT_FALSE(contem("CEDENTE") && contem(" Banco/Ag./Conta : "));
}

TEST_F(Cobranca, RelatorioComBancoSemPluginFalha)
{
    TbqCobranca cob;
    TbqTitulo t;
    // The unknown bank is on the account of Sacado, so that account is looked up as well, and a
    // bank that isn't registered makes the whole report fail instead of dropping a line.
    t.Sacado.ContaBancaria.Banco.SetCodigo("999");
    cob.Titulos.Add(t);
    EXPECT_EQ(Mensagem([&] { cob.Relatorio(); }), "O banco 999 não está disponível");
}
