// The five slip boxes as each of the 28 banks writes them (FormatarBoleto).
// Expected texts were worked out by hand from each bank's rule; the check
// digits are the banks' own, checked in the bank tests.
#include "BankRegistry.h"
#include "Exception.h"
#include "Relogio.h"
#include "Rotinas.h"
#include "TbqTitulo.h"

#include "FixturaBoleto.h"

#include <gtest/gtest.h>

#include <functional>

using namespace bq;

namespace {

// The five texts a bank fills in. The presets are markers: a box that still holds one was left
// alone by the bank, which differs from a box the bank emptied on purpose.
struct Caixas
{
    std::string agencia = "PRESET-AG";
    std::string nossoNumero = "PRESET-NN";
    std::string carteira = "PRESET-CART";
    std::string especie = "PRESET-ESP";
    std::string uso = "PRESET-USO";
};

// The boxes are passed by reference and changed in place. The returned flag is dropped here, so a
// bank without a plug-in would show up as five presets.
Caixas Formatar(const TbqTitulo& t)
{
    Caixas c;
    FormatarBoletoDoBanco(t, c.agencia, c.nossoNumero, c.carteira, c.especie, c.uso);
    return c;
}

// The typical title, with a bank's-use text padded by blanks (so trimmed,
// untrimmed and zero-filled forms differ) and an account type.
TbqTitulo Titulo(const std::string& banco)
{
    TbqTitulo t = TituloTipico(banco);
    // One blank on each side tells the treatments apart: 77 was trimmed, the same text with its
    // blanks was copied as it is, and 0000077 was trimmed and zero-filled.
    t.Cedente.ContaBancaria.UsoBanco = " 77 ";
    t.Cedente.ContaBancaria.TipoConta = "3";
    return t;
}

// Registers the plug-ins before the first test of a suite, since without them the boxes would keep
// their presets. The parameterized class inherits this and is a suite of its own, so the
// registration runs again in the same process and must bear being repeated.
class CaixasBoleto : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registerBuiltInBanks(); }
};

struct CasoCaixas
{
    const char* banco;
    const char* agencia;
    const char* nossoNumero;
    const char* carteira;
    const char* especie;
    const char* uso;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const CasoCaixas& c, std::ostream* os) { *os << c.banco; }

class CaixasPorBanco : public CaixasBoleto, public ::testing::WithParamInterface<CasoCaixas>
{
};

} // namespace

// Every bank on the same title: agency 1234-5, account 98765-4, beneficiary
// 54321-9, agreement 1234567, carteira 17, nosso numero 12345678, receipt.
TEST_P(CaixasPorBanco, EscreveAsCincoCaixas)
{
    // The same title goes through each row, so differences between rows come from the bank's
    // format alone.
    const CasoCaixas& caso = GetParam();
    const Caixas c = Formatar(Titulo(caso.banco));
    EXPECT_EQ(c.agencia, caso.agencia);
    EXPECT_EQ(c.nossoNumero, caso.nossoNumero);
    EXPECT_EQ(c.carteira, caso.carteira);
    EXPECT_EQ(c.especie, caso.especie);
    EXPECT_EQ(c.uso, caso.uso);
}

// Widths follow the bank: 8 digits of nosso numero are filled to 17 for 001, while 004 keeps the
// last seven, 2345678. The title is a receipt, yet many banks print DM for it; 104 writes RC and
// 347 its code 05. A PRESET text in a row is an expectation too: the bank must not touch that box.
INSTANTIATE_TEST_SUITE_P(VinteEOitoBancos, CaixasPorBanco,
    ::testing::Values(
        // Agreement of 7 characters: 17 digits; no check digit unless asked.
        CasoCaixas { "001", "1234-5/00054321-9", "00000000012345678", "17", "DM", "77" },
        CasoCaixas { "004", "1234-5/0054321-9", "2345678-7", "17", "DM", "77" },
        CasoCaixas { "021", "1234/00000054321-9", "12345678-90", "17", "DM", "77" },
        CasoCaixas { "033", "1234/0054321", "000012345678-9", "017", "DM", "77" },
        CasoCaixas { "094", "1234-5/0054321-9", "0012345678-0", "17", "DM", "0000077" },
        CasoCaixas { "104", "1234/054321-9", "00000000012345678-9", "17", "RC", "77" },
        CasoCaixas { "212", "01234/000543219", "12345/017/0012345678-2", "017", "DM", "77" },
        CasoCaixas { "224", "1234/0000543219", "1234/017/0012345678-2", "017", "DM", " 77 " },
        CasoCaixas { "237", "1234-5/0054321-9", "17/00012345678-9", "17", "DM", " 77 " },
        CasoCaixas { "246", "01234/000543219", "12345/017/0012345678-2", "017", "DM", "77" },
        CasoCaixas { "275", "1234/0098765-4", "000000012345678-3", "7", "", "77" },
        CasoCaixas { "329", "1234/0054321-9", "00012345678-9", "017", "DM", "0000077" },
        CasoCaixas { "341", "1234/54321-9", "017/12345678-9", "017", "DM", "77" },
        CasoCaixas { "347", "1234.0054321.7", "0000012345678", "17", "05", "77" },
        CasoCaixas { "356", "1234/0098765-5", "2345678", "17", "DM", "77" },
        CasoCaixas { "399", "1234/98765-04", "0012345678-5", "PRESET-CART", "", "77" },
        CasoCaixas { "409", "1234-5/054321-9", "1/00123456789/2", "17 ", "DM", "77" },
        CasoCaixas { "422", "01234/00054321-9", "12345678-9", "17", "DM", "77" },
        CasoCaixas { "453", "1234 03.0098765-4", "2345678-3", "CV", "DM", "0000000077" },
        CasoCaixas { "457", "1234-5/0054321-9", "17/00012345678-9", "17", "DM", " 77 " },
        CasoCaixas { "479", "1234/54321", "      12345678-9", "17 ", "DM", "77" },
        CasoCaixas { "604", "12345/000543219", "12345/017/0012345678-2", "017", "DM", "77" },
        CasoCaixas { "643", "1234/0054321", "1234/017/00123456782", "017", "DM", " 77 " },
        CasoCaixas { "653", "1234/000054321-9", "12345678", "017", "DM", "77" },
        CasoCaixas { "707", "1234-5/0054321-9", "12345/017/0012345678-2", "017", "DM", " 77 " },
        // The carteira and, for a receipt, the kind keep the layout's presets.
        CasoCaixas { "745", "1234/001234567", "0012345678-9", "PRESET-CART", "PRESET-ESP", "77" },
        CasoCaixas { "748", "1234.07.54321", "12/345678-3", "017", "DM", "0000077" },
        CasoCaixas { "756", "1234/0543219", "2345678", "7", "DM", "77" }),
    [](const ::testing::TestParamInfo<CasoCaixas>& info) {
        // Becomes part of the test name, where only letters, digits and underscores are allowed.
        // Names must also be unique, so a second row for the same bank needs another name here.
        return std::string("banco_") + info.param.banco;
    });

TEST_F(CaixasBoleto, ExemploDoItau)
{
    // Short values are filled with zeros on the left: agency 57 to four digits, beneficiary code
    // 123 to five.
    const Caixas r = Formatar(TituloItau());
    EXPECT_EQ(r.agencia, "0057/00123-4");
    EXPECT_EQ(r.nossoNumero, "109/12345678-0");
    EXPECT_EQ(r.carteira, "109");
    EXPECT_EQ(r.especie, "DM");
}

TEST_F(CaixasBoleto, ExemploDoSicredi)
{
    TbqTitulo t = Titulo("748");
    auto& c = t.Cedente.ContaBancaria;
    c.CodigoAgencia = "0100";
    c.PostoAgencia = "02";
    t.Cedente.CodigoCedente = "12345";
    t.NossoNumero = "21200001";
    // The first two digits of the number stand before the slash and the other six after it, then
    // the check digit: 21200001 becomes 21/200001-1.
    EXPECT_EQ(Formatar(t).nossoNumero, "21/200001-1");
    // Agency, post and beneficiary code are joined by dots, with no check digit.
    EXPECT_EQ(Formatar(t).agencia, "0100.02.12345");
}

TEST_F(CaixasBoleto, UnibancoComecaPeloUmEONossoNumeroDeDezDigitos)
{
    TbqTitulo t = Titulo("409");
    t.NossoNumero = "12345";
    const std::string nn = Formatar(t).nossoNumero;
    // The leading 1, the slash and the number filled to ten digits make twelve characters, so the
    // check digit is at index 12.
    EXPECT_EQ(nn.substr(0, 12), "1/0000012345") << nn;
    // Then its check digit, a slash and the digit of "1" + number + digit.
    ASSERT_EQ(nn.size(), 15u) << nn;
    // The size assertion above stops the test first if the text is shorter, so these indexes stay
    // within it.
    EXPECT_EQ(nn[12], t.CalcularDigitoNossoNumero()[0]);
    EXPECT_EQ(nn[13], '/');
}

TEST_F(CaixasBoleto, BankBostonPreencheComBrancos)
{
    TbqTitulo t = Titulo("479");
    t.NossoNumero = "12345";
    // The number is right-aligned in 14 places: nine blanks before 12345, where other banks would
    // put zeros.
    EXPECT_EQ(Formatar(t).nossoNumero, "         12345-" + t.CalcularDigitoNossoNumero());
}

// Bank 237: three ways to write the nosso numero, chosen by the correspondent bank.
TEST_F(CaixasBoleto, BradescoPorCorrespondente)
{
    // Holds the clock in 2026 while the test runs, so that the 26 in the rows of correspondent 422
    // doesn't depend on the day of the run.
    const RelogioFixo relogio(TDateTime::FromDate(2026, 5, 10));
    struct
    {
        const char* nome;
        const char* correspondente;
        // Counts only without a correspondent: the row of 229 sets it to 1 and still gets the
        // plain format.
        int regraPadrao;
        const char* uso;
        // The text up to the last check digit, which the loop adds from the title itself.
        const char* nossoNumero;
        const char* carteira;
        // Blank bank's-use text ends in three ways: the own rule leaves the preset, correspondent
        // 707 writes an empty box and 422 writes CIP130.
        const char* usoEsperado;
    } casos[] = {
        // Own rule: carteira / first four digits / seven digits - check digit.
        { "regra padrao", "", 1, " 77 ", "017/1234/2345678-", "017", "0000077" },
        { "regra padrao, uso em branco", "", 1, "   ", "017/1234/2345678-", "017", "PRESET-USO" },
        { "sem regra padrao", "", 0, " 77 ", "17/00012345678-", "17", " 77 " },
        { "correspondente 229", "229", 1, " 77 ", "17/00012345678-", "17", " 77 " },
        { "correspondente 707", "707", 0, "", "17/00012345678-", "17", "" },
        // Through Safra: year 26, eight digits and their alternative digit.
        { "correspondente 422", "422", 0, " X1 ", "17/2612345678", "17", "X1" },
        { "correspondente 422, uso vazio", "422", 0, "", "17/2612345678", "17", "CIP130" },
    };
    for (const auto& caso : casos) {
        TbqTitulo t = Titulo("237");
        auto& c = t.Cedente.ContaBancaria;
        c.BancoCorrespondente = caso.correspondente;
        c.NossoNumeroRegraPadrao = caso.regraPadrao;
        c.UsoBanco = caso.uso;
        const Caixas r = Formatar(t);
        std::string esperado = caso.nossoNumero;
        // The field is a C string, so it is wrapped first; comparing the pointers would compare
        // addresses. For this correspondent the number carries two digits, the alternative one
        // directly after it and the usual one after the dash.
        if (std::string(caso.correspondente) == "422")
            esperado += DigitoModulo11Alternativo(t.NossoNumero, 9, false) + "-";
        EXPECT_EQ(r.nossoNumero, esperado + t.CalcularDigitoNossoNumero()) << caso.nome;
        EXPECT_EQ(r.carteira, caso.carteira) << caso.nome;
        EXPECT_EQ(r.uso, caso.usoEsperado) << caso.nome;
        EXPECT_EQ(r.especie, "DM") << caso.nome;
    }
}

// Banks 094, 237, 329 and 457 write seven digits of the beneficiary code, or
// the whole code when the bank gave a longer one.
TEST_F(CaixasBoleto, CodigoDoBeneficiarioLongoFicaInteiro)
{
    for (const char* banco : { "094", "237", "329", "457" }) {
        TbqTitulo t = Titulo(banco);
        t.Cedente.CodigoCedente = "12345678";
        // The slash and the dash in the searched text pin both ends of the code, so a code cut to
        // seven digits or filled too far fails. Seven is a minimum width here, not a limit.
        EXPECT_NE(Formatar(t).agencia.find("/12345678-9"), std::string::npos) << banco;
        t.Cedente.CodigoCedente = "123";
        EXPECT_NE(Formatar(t).agencia.find("/0000123-9"), std::string::npos) << banco;
    }
}

TEST_F(CaixasBoleto, HsbcNaoRegistradoSoEsvaziaAEspecie)
{
    TbqTitulo t = Titulo("399");
    t.CobrancaRegistrada = 0;
    const Caixas r = Formatar(t);
    // A fresh object supplies the presets to compare with, so their texts aren't repeated.
    const Caixas preset;
    EXPECT_EQ(r.especie, "");
    EXPECT_EQ(r.agencia, preset.agencia);
    EXPECT_EQ(r.nossoNumero, preset.nossoNumero);
    EXPECT_EQ(r.carteira, preset.carteira);
    EXPECT_EQ(r.uso, preset.uso);
}

TEST_F(CaixasBoleto, HsbcRegistradoComCorrespondente637)
{
    TbqTitulo t = Titulo("399");
    auto& c = t.Cedente.ContaBancaria;
    c.BancoCorrespondente = "637";
    // Account and digit share seven places: a one-character digit leaves six for the account,
    // 098765-4, and a two-character one leaves five, 98765-45. Without this correspondent the
    // table above has 98765-04, where the digit is filled to two instead.
    EXPECT_EQ(Formatar(t).agencia, "1234/098765-4");
    c.DigitoConta = "45";
    EXPECT_EQ(Formatar(t).agencia, "1234/98765-45");
}

TEST_F(CaixasBoleto, DigitoDoNossoNumeroSoQuandoPedido)
{
    for (const char* banco : { "001", "756" }) {
        TbqTitulo t = Titulo(banco);
        // Taken before the flag is set, so the second check proves that the flag adds the digit
        // and changes nothing else.
        const std::string sem = Formatar(t).nossoNumero;
        EXPECT_EQ(sem.find('-'), std::string::npos) << banco << ": " << sem;
        t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
        EXPECT_EQ(Formatar(t).nossoNumero, sem + "-" + t.CalcularDigitoNossoNumero()) << banco;
    }
}

TEST_F(CaixasBoleto, TamanhosQueMudamOFormato)
{
    // 001: an agreement of other than 7 characters numbers titles with 11 digits.
    TbqTitulo bb = Titulo("001");
    // One character less than in the typical title, whose 7-character agreement gives 17 digits in
    // the table above.
    bb.Cedente.CodigoConvenio = "123456";
    EXPECT_EQ(Formatar(bb).nossoNumero, "00012345678");

    // 033: a beneficiary code above 7 characters takes 9 digits; a nosso
    // numero of 7 characters or fewer, 7.
    TbqTitulo santander = Titulo("033");
    // Both lengths are changed on one title, as they act on different boxes: the code goes from 7
    // digits to 9, the number from 12 to 7.
    santander.Cedente.CodigoCedente = "12345678";
    santander.NossoNumero = "1234567";
    EXPECT_EQ(Formatar(santander).agencia, "1234/012345678");
    EXPECT_EQ(Formatar(santander).nossoNumero, "1234567-" + santander.CalcularDigitoNossoNumero());

    // 104: seven-position beneficiary code.
    TbqTitulo caixa = Titulo("104");
    // Widens the code from six digits, 054321, to seven.
    caixa.Cedente.Cedente7posicoes = true;
    EXPECT_EQ(Formatar(caixa).agencia, "1234/0054321-9");
}

TEST_F(CaixasBoleto, EspeciesDaCaixa)
{
    // The last three kinds have no abbreviation at this bank. The box is then emptied and the
    // preset is not kept, so a kind that falls through to no case at all would be noticed.
    const std::pair<TEspecieDocumento, const char*> tabela[] = {
        { edApoliceSeguro, "AP" },
        { edCheque, "CH" },
        { edDuplicataMercantil, "DM" },
        { edDuplicataMercantialIndicacao, "DMI" },
        { edDuplicataRural, "DR" },
        { edDuplicataServico, "DS" },
        { edDuplicataServicoIndicacao, "DSI" },
        { edFatura, "FAT" },
        { edLetraCambio, "LC" },
        { edMensalidadeEscolar, "ME" },
        { edNotaCreditoComercial, "NCC" },
        { edNotaCreditoExportacao, "NCE" },
        { edNotaCreditoIndustrial, "NCI" },
        { edNotaCreditoRural, "NCR" },
        { edNotaDebito, "ND" },
        { edNotaPromissoria, "NP" },
        { edNotaPromissoriaRural, "NPR" },
        { edNotaSeguro, "NS" },
        { edParcelaConsorcio, "PC" },
        { edRecibo, "RC" },
        { edTriplicataMercantil, "TM" },
        { edTriplicataServico, "TS" },
        { edWarrant, "" },
        { edAluguel, "" },
        { edOutros, "" },
    };
    for (const auto& [especie, texto] : tabela) {
        // A new title for each kind, so nothing carries over from the row before.
        TbqTitulo t = Titulo("104");
        t.EspecieDocumento = especie;
        EXPECT_EQ(Formatar(t).especie, texto) << especie;
    }
}

TEST_F(CaixasBoleto, EspeciesDoSudamerisEDoCitibank)
{
    // Bank 347 writes numbers, shared between a kind and its variant by indication, and empties
    // the box for a kind without one. Bank 745 writes two kinds only and otherwise leaves the box
    // alone, hence the presets in its column.
    const struct
    {
        TEspecieDocumento especie;
        const char* sudameris;
        const char* citibank;
    } tabela[] = {
        { edDuplicataMercantil, "01", "DM" },
        { edDuplicataMercantialIndicacao, "01", "DMI" },
        { edDuplicataServico, "08", "PRESET-ESP" },
        { edDuplicataServicoIndicacao, "08", "PRESET-ESP" },
        { edNotaSeguro, "03", "PRESET-ESP" },
        { edRecibo, "05", "PRESET-ESP" },
        { edCheque, "", "PRESET-ESP" },
    };
    for (const auto& linha : tabela) {
        TbqTitulo sudameris = Titulo("347");
        sudameris.EspecieDocumento = linha.especie;
        EXPECT_EQ(Formatar(sudameris).especie, linha.sudameris) << linha.especie;
        TbqTitulo citibank = Titulo("745");
        citibank.EspecieDocumento = linha.especie;
        EXPECT_EQ(Formatar(citibank).especie, linha.citibank) << linha.especie;
    }
}

TEST_F(CaixasBoleto, UsoDoBancoEmBrancoMantemOPresetNosBancosN7)
{
    for (const char* banco : { "094", "329", "748" }) {
        TbqTitulo t = Titulo(banco);
        // These banks fill the text to seven digits with zeros, but blanks alone must not turn
        // into 0000000: the box then keeps its preset.
        t.Cedente.ContaBancaria.UsoBanco = "  ";
        EXPECT_EQ(Formatar(t).uso, "PRESET-USO") << banco;
    }
}

TEST_F(CaixasBoleto, BancoSemPlugInMantemOsPresets)
{
    TbqTitulo t = Titulo("999");
    Caixas c;
    // Called directly because Formatar drops the result; false is how a caller learns that no
    // plug-in wrote the boxes.
    EXPECT_FALSE(FormatarBoletoDoBanco(t, c.agencia, c.nossoNumero, c.carteira, c.especie, c.uso));
    EXPECT_EQ(c.agencia, "PRESET-AG");
    EXPECT_EQ(c.uso, "PRESET-USO");
}

TEST_F(CaixasBoleto, NossoNumeroComLetraLevantaErroDeConversao)
{
    TbqTitulo t = Titulo("341");
    t.NossoNumero = "12A4";
    // The error has to reach the caller. Formatar then returns nothing, so boxes filled before the
    // failure can't be printed by mistake.
    EXPECT_THROW(Formatar(t), ConvertError);
}
