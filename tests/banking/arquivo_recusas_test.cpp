// What the remittance layouts of banks 104, 341 and 653 refuse rather than
// write wrong: identifiers that would lose characters, negative or oversized
// amounts; how a CPF or CNPJ loses only its punctuation; and a remittance that
// cannot be written whole leaves the file of its name as it was.
#include "FixturaArquivos.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FullTmpfs.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace bq;
using namespace arquivos_teste;

namespace {

// One row of the table below. An empty mensagem is what tells the test that the remittance must be
// written; only then are linha, ini, fim and esperado read.
struct Caso
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* nome;
    const char* banco;
    TLayoutArquivo layout;
    // Receives the collection and the title by reference before that title is added, so a case can
    // change either one, or add titles of its own first.
    std::function<void(TbqCobranca&, TbqTitulo&)> ajuste;
    // Either the refusal, verbatim ...
    std::string mensagem;
    // ... or what the file carries: record (0-based line), first and last position.
    int linha = 0;
    // Both ends are included: 63 to 70 is a field of eight characters and matches an esperado such
    // as 12345678.
    std::size_t ini = 0, fim = 0;
    std::string esperado;
};

// Builds a row that expects a refusal. The position fields get zeros because the test returns
// before it reads them.
Caso Recusa(const char* nome, const char* banco, TLayoutArquivo layout,
    std::function<void(TbqCobranca&, TbqTitulo&)> ajuste, std::string mensagem)
{
    return { nome, banco, layout, std::move(ajuste), std::move(mensagem), 0, 0, 0, "" };
}

// Builds a row that expects a written file. The empty string in the place of mensagem selects that
// branch, so Recusa must not be given an empty message.
Caso Aceito(const char* nome, const char* banco, TLayoutArquivo layout,
    std::function<void(TbqCobranca&, TbqTitulo&)> ajuste, int linha, std::size_t ini,
    std::size_t fim, std::string esperado)
{
    return { nome, banco, layout, std::move(ajuste), "", linha, ini, fim, std::move(esperado) };
}

// Ending of the refusals that concern a title. It fits only cases that leave NossoNumero and
// SeuNumero as the fixture set them; a case that changes either one spells its ending out, and a
// refusal of the file number has no such ending. It must stay above kCasos, whose initialisation
// reads it.
const std::string kDoTitulo = " - Nosso número: 12345678 / Seu número: NF123/1";

// Many rows sit on both sides of a limit. For the eight-digit number of bank 341, 0012345678
// passes because only zeros are dropped, while 123456789 has nine significant digits and is
// refused. For the 13-digit amount, 9,999,999,999,999 cents passes and one cent more is refused.
// An amount of 10,005 is rounded up to 1001 cents. When a limit or a message text changes in a
// layout, both rows of such a pair need a look.
const Caso kCasos[] = {
    // Identifiers cut on the left would name another title or account.
    Recusa(
        "NossoNumero341", "341", laCNAB400, [](auto&, auto& t) { t.NossoNumero = "123456789"; },
        "O campo Nosso número (\"123456789\") não cabe no arquivo (tamanho 8) - Nosso número: "
        "123456789 / "
        "Seu número: NF123/1"),
    Aceito(
        "NossoNumero341ZerosAEsquerda", "341", laCNAB400,
        [](auto&, auto& t) { t.NossoNumero = "0012345678"; }, 1, 63, 70, "12345678"),
    Recusa(
        "Conta341", "341", laCNAB400,
        [](auto&, auto& t) { t.Cedente.ContaBancaria.NumeroConta = "123456"; },
        "O campo Conta (\"123456\") não cabe no arquivo (tamanho 5)" + kDoTitulo),
    Aceito(
        "Conta341ZeroAEsquerda", "341", laCNAB400,
        [](auto&, auto& t) { t.Cedente.ContaBancaria.NumeroConta = "012345"; }, 1, 24, 28, "12345"),
    Recusa(
        "Agencia341", "341", laCNAB400,
        [](auto&, auto& t) { t.Cedente.ContaBancaria.CodigoAgencia = "12345"; },
        "O campo Agência (\"12345\") não cabe no arquivo (tamanho 4)" + kDoTitulo),
    Recusa(
        "DigitoConta653", "653", laCNAB400,
        [](auto&, auto& t) { t.Cedente.ContaBancaria.DigitoConta = "12"; },
        "O campo Dígito da conta (\"12\") não cabe no arquivo (tamanho 1)" + kDoTitulo),
    // Cut on the right, a seu numero or document number would come back as another.
    Recusa(
        "SeuNumero341", "341", laCNAB400,
        [](auto&, auto& t) { t.SeuNumero = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"; },
        "O campo Seu número (\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\") não cabe no arquivo (tamanho 25) - "
        "Nosso número: 12345678 / Seu número: ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
    Recusa(
        "NumeroDocumento341", "341", laCNAB400,
        [](auto&, auto& t) { t.NumeroDocumento = "NF 12345678"; },
        "O campo Número do documento (\"NF 12345678\") não cabe no arquivo (tamanho 10)"
            + kDoTitulo),
    Aceito(
        "NumeroDocumento341Exato", "341", laCNAB400,
        [](auto&, auto& t) { t.NumeroDocumento = " NF 1234567 "; }, 1, 111, 120, "NF 1234567"),
    Recusa(
        "NossoNumero104Cnab240", "104", laCNAB240,
        [](auto&, auto& t) { t.NossoNumero = "123456789012"; },
        "O campo Nosso número (\"123456789012\") não cabe no arquivo (tamanho 11) - Nosso número: "
        "123456789012 / Seu número: NF123/1"),
    Recusa(
        "SeuNumero104Cnab240", "104", laCNAB240,
        [](auto&, auto& t) { t.SeuNumero = "NF123/123456"; },
        "O campo Seu número (\"NF123/123456\") não cabe no arquivo (tamanho 11) - Nosso número: "
        "12345678 / "
        "Seu número: NF123/123456"),
    Recusa(
        "CodigoCedente104Cnab240", "104", laCNAB240,
        [](auto&, auto& t) { t.Cedente.CodigoCedente = "12345678901234567"; },
        "O campo Código do cedente (\"12345678901234567\") não cabe no arquivo (tamanho 16)"
            + kDoTitulo),
    Recusa(
        "NumeroArquivo104Cnab240", "104", laCNAB240,
        [](auto& c, auto&) { c.NumeroArquivo = 1234567; },
        "O campo Número do arquivo (\"1234567\") não cabe no arquivo (tamanho 6)"),
    Recusa(
        "NossoNumero104Cnab400", "104", laCNAB400,
        [](auto&, auto& t) { t.NossoNumero = "14000000001234567"; },
        "O campo Nosso número (\"14000000001234567\") não cabe no arquivo (tamanho 10) - Nosso "
        "número: "
        "14000000001234567 / Seu número: NF123/1"),
    Aceito(
        "NossoNumero104Cnab400SemCorte", "104", laCNAB400,
        [](auto&, auto& t) { t.NossoNumero = "1234567"; }, 1, 63, 72, "0001234567"),
    Recusa(
        "SeuNumero104Cnab400", "104", laCNAB400,
        [](auto&, auto& t) { t.SeuNumero = "NF-12345/01"; },
        "O campo Seu número (\"NF-12345/01\") não cabe no arquivo (tamanho 10) - Nosso número: "
        "12345678 / "
        "Seu número: NF-12345/01"),
    Recusa(
        "NumeroArquivo104Cnab400", "104", laCNAB400,
        [](auto& c, auto&) { c.NumeroArquivo = 123456; },
        "O campo Número do arquivo (\"123456\") não cabe no arquivo (tamanho 5)"),

    // A batch numbers its segments with five digits.
    Recusa(
        "LoteCheio104Cnab240", "104", laCNAB240,
        [](auto& c, auto& t) {
            // These 49,999 titles plus the one the test adds afterwards make 50,000. At two
            // segments a title, the last one takes sequence numbers 99999 and 100000, and the
            // second of these is the first to need six digits.
            for (int i = 0; i < 49'999; ++i)
                c.Titulos.Add(t);
            // Set after the loop, so the titles before it went in under the fixture's number. The
            // 999 in the expected message then shows that the refusal names the title that
            // overflowed, not the first of the batch.
            t.NossoNumero = "999";
        },
        "O campo Sequência do registro no lote (\"100000\") não cabe no arquivo (tamanho 5) - "
        "Nosso número: 999 / "
        "Seu número: NF123/1"),

    // Amounts: never negative, never wider than their field.
    Recusa(
        "ValorNegativo341", "341", laCNAB400,
        [](auto&, auto& t) { t.ValorDocumento = Currency::FromCents(-1); },
        "O valor do documento (-0,01) não pode ser negativo no arquivo remessa" + kDoTitulo),
    Recusa(
        "ValorGrande341", "341", laCNAB400,
        [](auto&, auto& t) { t.ValorDocumento = Currency::FromCents(10'000'000'000'000); },
        "O valor do documento (100.000.000.000,00) não cabe nos 13 dígitos do arquivo remessa"
            + kDoTitulo),
    Aceito(
        "ValorMaximo341", "341", laCNAB400,
        [](auto&, auto& t) { t.ValorDocumento = Currency::FromCents(9'999'999'999'999); }, 1, 127,
        139, "9999999999999"),
    Aceito(
        "ValorArredondado653", "653", laCNAB400,
        [](auto&, auto& t) { t.ValorDocumento = Currency::Parse("10,005"); }, 1, 127, 139,
        "0000000001001"),
    Recusa(
        "AbatimentoNegativo653", "653", laCNAB400,
        [](auto&, auto& t) { t.ValorAbatimento = Currency::FromCents(-500); },
        "O valor do abatimento (-5,00) não pode ser negativo no arquivo remessa" + kDoTitulo),
    Recusa(
        "JurosGrande104Cnab240", "104", laCNAB240,
        [](auto&, auto& t) { t.ValorMoraJuros = Currency::FromCents(1'000'000'000'000'000); },
        "O valor de mora/juros (10.000.000.000.000,00) não cabe nos 15 dígitos do arquivo remessa"
            + kDoTitulo),
    Recusa(
        "DescontoNegativo104Cnab240", "104", laCNAB240,
        [](auto&, auto& t) { t.ValorDesconto = Currency::FromCents(-1234); },
        "O valor do desconto (-12,34) não pode ser negativo no arquivo remessa" + kDoTitulo),
    Recusa(
        "IOFNegativo104Cnab240", "104", laCNAB240,
        [](auto&, auto& t) { t.ValorIOF = Currency::FromCents(-2); },
        "O valor do IOF (-0,02) não pode ser negativo no arquivo remessa" + kDoTitulo),
    Recusa(
        "ValorNegativo104Cnab400", "104", laCNAB400,
        [](auto&, auto& t) { t.ValorDocumento = Currency::FromCents(-100); },
        "O valor do documento (-1,00) não pode ser negativo no arquivo remessa" + kDoTitulo),

    // A date the title does not have is written as zeros, not as 30/12/1899.
    Aceito(
        "VencimentoSemData341", "341", laCNAB400,
        [](auto&, auto& t) { t.DataVencimento = TDateTime(); }, 1, 121, 126, "000000"),
    Aceito(
        "DocumentoSemData104Cnab400", "104", laCNAB400,
        [](auto&, auto& t) { t.DataDocumento = TDateTime(); }, 1, 151, 156, "000000"),
    Aceito(
        "VencimentoSemData104Cnab240", "104", laCNAB240,
        [](auto&, auto& t) { t.DataVencimento = TDateTime(); }, 2, 78, 85, "00000000"),
    Aceito(
        "ArquivoSemData104Cnab240", "104", laCNAB240,
        [](auto& c, auto&) { c.DataArquivo = TDateTime(); }, 0, 144, 157, "00000000000000"),

    // CPF and CNPJ lose their punctuation and nothing else.
    Aceito(
        "CnpjComLetras341", "341", laCNAB400,
        [](auto&, auto& t) { t.Cedente.NumeroCPFCGC = "12.ABC.345/01DE-35"; }, 1, 4, 17,
        "12ABC34501DE35"),
    Aceito(
        "CpfNoCabecalho104Cnab240", "104", laCNAB240,
        [](auto&, auto& t) {
            // The kind of registration changes together with the number. The 11 digits left of
            // 123.456.789-09 are then filled with three zeros on the left to the 14 positions of
            // the field.
            t.Cedente.TipoInscricao = tiPessoaFisica;
            t.Cedente.NumeroCPFCGC = "123.456.789-09";
        },
        0, 19, 32, "00012345678909"),
    Aceito(
        "InscricaoComOutroSinal104Cnab240", "104", laCNAB240,
        [](auto&, auto& t) { t.Sacado.NumeroCPFCGC = "ab.12 3"; }, 3, 19, 33, "000000000AB12 3"),
    Aceito(
        "CnpjDoSacado104Cnab400", "104", laCNAB400,
        [](auto&, auto& t) { t.Sacado.NumeroCPFCGC = "98.765.432/0001-10"; }, 1, 221, 234,
        "98765432000110"),
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Caso.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

std::string NomeDoCaso(const ::testing::TestParamInfo<Caso>& info) { return info.param.nome; }

// PastaTemporaria has to supply the ::testing::Test base, since WithParamInterface adds only
// GetParam.
class Recusas : public PastaTemporaria, public ::testing::WithParamInterface<Caso>
{
};

// Shared by the two full-disk tests, which compare the whole folder listing before and after a
// write instead of looking for one known temporary name.
class RemessaEmDiscoCheio : public PastaTemporaria
{
protected:
    // Every name in the folder, hidden ones too: a staging file left shows.
    std::vector<std::string> ArquivosDaPasta() const
    {
        std::vector<std::string> nomes;
        // The iterator leaves out only the . and .. entries, so names that start with a dot are
        // listed too. It does not go down into subfolders.
        for (const auto& e : fs::directory_iterator(m_dir))
            nomes.push_back(e.path().filename().string());
        // Directory order is unspecified; sorting lets the result be compared with a fixed list.
        std::sort(nomes.begin(), nomes.end());
        return nomes;
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Remessas, Recusas, ::testing::ValuesIn(kCasos), NomeDoCaso);

// Runs one row: builds a valid remittance, applies the row's change, generates the file, then
// checks either the exact refusal and the absence of a file, or one field read back from the bytes
// on disk.
TEST_P(Recusas, ArquivoCorretoOuNenhum)
{
    const Caso& c = GetParam();
    TbqCobranca cob;
    cob.NomeArquivo = Caminho("remessa.rem");
    cob.LayoutArquivo = c.layout;
    // A fixed date keeps the output independent of the day of the run. It is set before ajuste so
    // that ArquivoSemData104Cnab240 can clear it.
    cob.DataArquivo = TDateTime::FromDate(2026, 3, 5);
    TbqTitulo t = TituloDeArquivo(c.banco);
    t.Carteira = "1";
    // Must come after the defaults, which it may override, and before Add, so that the title
    // enters the collection already changed.
    c.ajuste(cob, t);
    cob.Titulos.Add(t);
    const std::string msg = Mensagem([&] { cob.GerarRemessa(); });
    if (!c.mensagem.empty()) {
        EXPECT_EQ(msg, c.mensagem);
        // A refusal must also leave nothing behind under the remittance's name, not even a partial
        // file.
        EXPECT_FALSE(fs::exists(cob.NomeArquivo));
        return;
    }
    // Fatal on purpose: without a written file the reads below would have nothing to check. A
    // refusal nobody expected shows its text here.
    ASSERT_EQ(msg, "(nada levantado)");
    const auto linhas = LinhasCRLF(LerBytes(cob.NomeArquivo));
    ASSERT_GT(linhas.size(), static_cast<std::size_t>(c.linha));
    EXPECT_EQ(Campo(linhas[static_cast<std::size_t>(c.linha)], c.ini, c.fim), c.esperado);
}

// A remittance onto a disk that fills up (a file size limit fails the write
// as a full disk does): the message names the file and the cause, and the
// remittance of that name already there stays whole; no staging file is left.
TEST_F(RemessaEmDiscoCheio, ARemessaAnteriorFicaInteira)
{
    // Bank 104 appears twice because it has a writer for each layout.
    const std::pair<const char*, TLayoutArquivo> bancos[]
        = { { "341", laCNAB400 }, { "104", laCNAB240 }, { "104", laCNAB400 } };
    for (const auto& [banco, layout] : bancos) {
        SCOPED_TRACE(std::string(banco) + (layout == laCNAB240 ? " CNAB240" : " CNAB400"));
        TbqTitulo modelo = TituloDeArquivo(banco);
        modelo.Carteira = "1";
        // 500 titles make the file far larger than the limit used below: 502 lines of 402 bytes
        // are 201,804 bytes in CNAB 400, and 1,004 lines of 242 bytes are 242,968 in CNAB 240,
        // against 65,536.
        TbqCobranca cob = Remessa(Caminho("remessa.rem"), layout, 500, modelo);
        const std::string anterior = "REMESSA DE ONTEM\r\n";
        // Written before the limit applies. Its content differs from any remittance, so a file
        // truncated or overwritten in place would be noticed.
        GravarBytes(cob.NomeArquivo, anterior);

        // Only the generation runs under the limit, so the checks that follow and the second
        // generation are free of it.
        const auto cheio
            = korvo::testing::runWithFileSizeLimit(64 * 1024, [&] { cob.GerarRemessa(); });
        EXPECT_TRUE(cheio.threw());
        EXPECT_FALSE(cheio.checksFailed);
        // File too large is the system's text for EFBIG, the error a write gets when it passes the
        // process's file size limit.
        EXPECT_EQ(cheio.message,
            "Não foi possível gravar o arquivo " + cob.NomeArquivo + ": File too large");
        EXPECT_EQ(LerBytes(cob.NomeArquivo), anterior);
        EXPECT_EQ(ArquivosDaPasta(), std::vector<std::string> { "remessa.rem" });

        // With room on the disk the same remittance is written whole.
        ASSERT_EQ(Mensagem([&] { EXPECT_TRUE(cob.GerarRemessa()); }), "(nada levantado)");
        const auto linhas = LinhasCRLF(LerBytes(cob.NomeArquivo));
        // CNAB 400 has a header, 500 details and a trailer. CNAB 240 has two segments for each
        // title plus the file and batch headers and their two trailers, which gives 1,004.
        EXPECT_EQ(linhas.size(), layout == laCNAB240 ? 1004u : 502u);
        // After a success too, only the remittance itself may remain in the folder.
        EXPECT_EQ(ArquivosDaPasta(), std::vector<std::string> { "remessa.rem" });
    }
}

// The same on a file system that is really full (a 16 KB tmpfs over the
// folder, root only): the write fails with ENOSPC.
TEST_F(RemessaEmDiscoCheio, NumTmpfsCheioTambem)
{
    // The earlier remittance is written and checked inside the lambda because the mount covers the
    // folder: a file put there beforehand would be hidden while the tmpfs is in place. Its 18
    // bytes fit in the 16 KB, the 201,804 of the new remittance do not.
    const auto run = korvo::testing::runOnFullTmpfs(m_dir.string(), "16k", [&] {
        TbqTitulo modelo = TituloDeArquivo("341");
        modelo.Carteira = "1";
        TbqCobranca cob = Remessa(Caminho("remessa.rem"), laCNAB400, 500, modelo);
        const std::string anterior = "REMESSA DE ONTEM\r\n";
        GravarBytes(cob.NomeArquivo, anterior);
        EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
            "Não foi possível gravar o arquivo " + cob.NomeArquivo + ": No space left on device");
        EXPECT_EQ(LerBytes(cob.NomeArquivo), anterior);
        EXPECT_EQ(ArquivosDaPasta(), std::vector<std::string> { "remessa.rem" });
    });
    // Tested before the expectation below, which would otherwise report a machine without mount
    // rights as a failure. GTEST_SKIP also returns from the test.
    if (run == korvo::testing::TmpfsRun::CannotMount)
        GTEST_SKIP() << "mounting a tmpfs needs root; the file size limit test shows the same";
    EXPECT_EQ(run, korvo::testing::TmpfsRun::Passed)
        << "a check failed on the full tmpfs (its output is above)";
}
