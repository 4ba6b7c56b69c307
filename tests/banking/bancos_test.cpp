// The 28 bank plug-ins and the dispatch that finds them. Expected texts are the
// published worked examples or were worked out by hand from each bank's rule.
#include "BankRegistry.h"
#include "Exception.h"
#include "FixturaTitulo.h"
#include "MensagemDeErro.h"
#include "Relogio.h"
#include "TbqCobranca.h"

#include <gtest/gtest.h>

#include <functional>

using namespace bq;

namespace {

// The fixture holds no title or other state of its own. Registration runs once, before the first
// test, and fills the registry that BankRegistry::Instance() shares between tests. A test that
// needs an extra class therefore adds it through RegistroBancoTemporario, so that it does not stay
// behind for the next test.
class Bancos : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registerBuiltInBanks(); }
};

// One row of the tables below: the loops build a fresh TituloTipico for banco, let ajuste change
// it in place, then compare the digit and the free field.
struct CasoBanco
{
    const char* nome;
    // Three-digit code with its zeros. The same text goes to TituloTipico and to NomeClasseBanco,
    // so the title and the class looked up belong to the same bank.
    const char* banco;
    std::function<void(TbqTitulo&)> ajuste;
    // Text and not a number, because a digit may take two places, as the "90" of bank 021 does.
    const char* digito;
    // The full 25 positions of the barcode's free field. Leading zeros count, so a row that comes
    // out one place short fails.
    const char* campoLivre;
};

// Used by rows that need no change. The loops call ajuste without a test, and calling an empty
// std::function would throw.
void Nada(TbqTitulo&) { }

// The typical title's nosso numero, 12345678, as banks of seven places take it.
void NossoNumeroDeSete(TbqTitulo& t) { t.NossoNumero = "2345678"; }

} // namespace

TEST_F(Bancos, NomesDosVinteEOitoBancos)
{
    // Names are compared character by character, so the blank in front of bank 212's name and the
    // accent in bank 341's are part of what is expected.
    const std::pair<const char*, const char*> nomes[] = {
        { "001", "Banco do Brasil SA" },
        { "004", "BANCO DO NORDESTE" },
        { "021", "BANESTES" },
        { "033", "Santander" },
        { "094", "Banco FINAXIS" },
        { "104", "Caixa Econ. Federal" },
        { "212", " Banco Original S/A" },
        { "224", "BANCO FIBRA" },
        { "237", "BRADESCO S.A." },
        { "246", "ABC do Brasil" },
        { "275", "Banco Real S.A." },
        { "329", "QI SCD" },
        { "341", "Banco Itaú S.A." },
        { "347", "SUDAMERIS" },
        { "356", "Banco Real ABN AMRO" },
        { "399", "HSBC" },
        { "409", "UNIBANCO" },
        { "422", "Banco Safra" },
        { "453", "BANCO RURAL" },
        { "457", "UY3" },
        { "479", "Bank Boston" },
        { "604", "BANCO INDUSTRIAL DO BRASIL" },
        { "643", "Banco Pine S/A" },
        { "653", "Banco Indusval S. A. - Voiter" },
        { "707", "DAYCOVAL" },
        { "745", "CITIBANK" },
        { "748", "SICREDI" },
        { "756", "SICOOB" },
    };
    for (const auto& [codigo, nome] : nomes) {
        TbqBanco b;
        b.SetCodigo(codigo);
        EXPECT_EQ(b.Nome(), nome) << codigo;
    }
    // A code given without its leading zeros must find the same bank: "1" is read as "001".
    TbqBanco um;
    um.SetCodigo("1");
    EXPECT_EQ(um.Nome(), "Banco do Brasil SA");
}

// The worked examples published with the bank rules.
TEST_F(Bancos, ExemplosPublicados)
{
    const CasoBanco casos[] = {
        { "341 agency 57", "341",
            [](TbqTitulo& t) {
                // The two-digit agency is filled to four places. The field reads 109, 12345678,
                // digit 0, agency 0057, account 12345, account digit 7 and three zeros.
                t.Cedente.ContaBancaria.CodigoAgencia = "57";
                t.Cedente.ContaBancaria.NumeroConta = "12345";
                t.Carteira = "109";
                t.NossoNumero = "12345678";
            },
            "0", "1091234567800057123457000" },
        { "021 key and double digit 03", "021",
            [](TbqTitulo& t) {
                // Account and digit are joined and filled to eleven places: 1234567 and 8 give
                // 00012345678. The field is 12345678, that account, 4, 021 and the double digit
                // 03.
                t.NossoNumero = "12345678";
                t.Cedente.ContaBancaria.NumeroConta = "1234567";
                t.Cedente.ContaBancaria.DigitoConta = "8";
            },
            "90", "1234567800012345678402103" },
        { "021 remainder 1 moves d1 on: 18", "021",
            [](TbqTitulo& t) {
                // The first check digit comes out as 0, and the weighted sum for the second is
                // then 221, remainder 1 by 11, which would call for a 10. So the first digit moves
                // on to 1, the sum becomes 223, the remainder 3 and the second digit 8, giving 18.
                t.NossoNumero = "4";
                t.Cedente.ContaBancaria.NumeroConta = "1234567";
                t.Cedente.ContaBancaria.DigitoConta = "8";
            },
            "34", "0000000400012345678402118" },
        { "104 six-digit beneficiary", "104",
            [](TbqTitulo& t) {
                // The 17 digits are split up: 14, 000, 000 and 000000001. After 123456 and its
                // digit 7 the field carries 000, 1, 000, 4 and 000000001. The last 4 is modulus 11
                // over the 24 digits before it: the sum is 161, the remainder 7, and 11 - 7 = 4.
                t.NossoNumero = "14000000000000001";
                t.Cedente.CodigoCedente = "123456";
                t.Cedente.DigitoCodigoCedente = "7";
                t.Cedente.Cedente7posicoes = false;
            },
            "4", "1234567000100040000000014" },
        // The bank's published example: the check digit reads agency 1234
        // (its first digit weighs 0), the free field carries its last three.
        { "453 pesos 1973 sum 8", "453",
            [](TbqTitulo& t) {
                // A reference, so the assignments reach the title; a copy would lose them. The
                // field reads 0, agency 234, contract type 12, contract 1234567 with digit 8,
                // nosso numero 1234567 with digit 2, then 000.
                auto& c = t.Cedente.ContaBancaria;
                c.CodigoAgencia = "1234";
                c.TipoContrato = "12";
                c.NumeroContrato = "1234567";
                c.DigitoContrato = "8";
                t.NossoNumero = "1234567";
            },
            "2", "0234121234567812345672000" },
        { "748 registered", "748",
            [](TbqTitulo& t) {
                // The field opens with 1 for a registered title and the carteira 1, then 21200001
                // with its digit 1, agency 0100, posto 02, beneficiary 12345, the pair 10 and a
                // final check digit 8.
                auto& c = t.Cedente.ContaBancaria;
                c.CodigoAgencia = "0100";
                c.PostoAgencia = "02";
                t.Cedente.CodigoCedente = "12345";
                t.NossoNumero = "21200001";
                t.Carteira = "1";
                t.CobrancaRegistrada = 1;
            },
            "1", "1121200001101000212345108" },
        { "399 unregistered drops the last three", "399",
            [](TbqTitulo& t) {
                // Without registration the field has another layout: beneficiary 0054321, the
                // nosso numero without its last three digits (1234567890, filled to 13), the date
                // part 0746 and a closing 2. The date part is day 074 of the year and the year's
                // last digit, 6.
                t.CobrancaRegistrada = 0;
                t.NossoNumero = "1234567890123";
            },
            "0", "0054321000123456789007462" },
        { "399 registered account part", "399",
            [](TbqTitulo& t) {
                // The account part takes seven places, and here the one-digit account digit is
                // filled to two: 12345 and 7 give 1234507.
                t.Cedente.ContaBancaria.NumeroConta = "12345";
                t.Cedente.ContaBancaria.DigitoConta = "7";
            },
            "5", "0012345678512341234507001" },
    };
    for (const auto& c : casos) {
        TbqTitulo t = TituloTipico(c.banco);
        c.ajuste(t);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito) << c.nome;
        const auto classe = BankRegistry::Instance().Procurar(NomeClasseBanco(c.banco));
        // The next line dereferences classe, so a missing class has to end the test here and not
        // merely be noted.
        ASSERT_TRUE(classe);
        EXPECT_EQ(classe->GetCampoLivreCodigoBarra(t), c.campoLivre) << c.nome;
    }
}

// The three values reach each outcome of modulus 11 with weights 2 to 7 from the right over
// carteira 09 and eleven places of nosso numero. The 9 weighs 7 and gives 63. For "2" the sum is
// 67, remainder 1, shown as P; for "7" it is 77, remainder 0, digit 0; for "1" it is 65, remainder
// 10, digit 1.
TEST_F(Bancos, Bradesco237DigitoComP)
{
    const std::pair<const char*, const char*> casos[]
        = { { "2", "P" }, { "7", "0" }, { "1", "1" } };
    for (const auto& [nn, dv] : casos) {
        TbqTitulo t = TituloTipico("237");
        t.Carteira = "9";
        t.NossoNumero = nn;
        EXPECT_EQ(t.DigitoNossoNumero(), dv) << nn;
    }
}

// Agency, ten places of beneficiary code with its digit, and seven of nosso numero are weighed 3,
// 1, 9, 7 in turn. For "2" the sum is 213, remainder 4, digit 7. For "1" it is 210, remainder 1,
// and the 10 that would follow is written as 0.
TEST_F(Bancos, Sicoob756)
{
    TbqTitulo t = TituloTipico("756");
    t.Cedente.ContaBancaria.CodigoAgencia = "3069";
    t.Cedente.CodigoCedente = "12345";
    t.Cedente.DigitoCodigoCedente = "6";
    t.NossoNumero = "2";
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), "7");
    t.NossoNumero = "1";
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), "0");
    const auto classe = BankRegistry::Instance().Procurar("TbqBanco756");
    // The last three places take the installment, and a short one is filled with zeros on the
    // right: "1" gives 100, while "001" stays as it is.
    t.Parcela = "1";
    EXPECT_EQ(classe->GetCampoLivreCodigoBarra(t).substr(22), "100");
    t.Parcela = "001";
    EXPECT_EQ(classe->GetCampoLivreCodigoBarra(t).substr(22), "001");
}

// One title per bank (TituloTipico) plus the variants each rule switches on.
TEST_F(Bancos, DigitoECampoLivrePorBanco)
{
    // Bank 237 with correspondent 422 writes the current year into the free field, so the 26 in
    // its row holds only while the clock is fixed. The clock stays fixed until the test ends.
    RelogioFixo relogio(TDateTime::FromDateTime(2026, 6, 1, 10, 0, 0));
    // Rows for one bank differ in a single switch, so comparing them shows what it does. For 001
    // an agreement of seven digits gives nosso numero 17 places; one of six or eight gives it 11
    // and adds agency and beneficiary code. For 237 the correspondents 229 and 707 put beneficiary
    // 0054321 where account 0098765 stood.
    const CasoBanco casos[] = {
        { "001 agreement of 7", "001", Nada, "9", "0000000000000001234567817" },
        { "001 agreement of 6", "001", [](TbqTitulo& t) { t.Cedente.CodigoConvenio = "123456"; },
            "9", "0001234567812340005432117" },
        { "001 agreement of 8", "001", [](TbqTitulo& t) { t.Cedente.CodigoConvenio = "12345678"; },
            "9", "0001234567812340005432117" },
        { "004", "004", NossoNumeroDeSete, "7", "1234009876542345678717000" },
        { "021", "021", Nada, "90", "1234567800000987654402192" },
        { "033 nosso numero of 8", "033", Nada, "9", "9005432100001234567890017" },
        { "033 nosso numero of 7", "033", [](TbqTitulo& t) { t.NossoNumero = "1234567"; }, "9",
            "9005432100000123456790017" },
        { "094", "094", Nada, "0", "0000000543210012345678173" },
        { "104", "104", Nada, "9", "0543219000000000123456783" },
        { "104 seven-position beneficiary", "104",
            [](TbqTitulo& t) { t.Cedente.Cedente7posicoes = true; }, "9",
            "0054321000000000123456781" },
        { "212", "212", Nada, "2", "1234017123456700123456782" },
        { "224", "224", Nada, "2", "1234017123456700123456782" },
        { "237", "237", Nada, "9", "1234170001234567800987650" },
        { "237 correspondent 320", "237",
            [](TbqTitulo& t) {
                // This correspondent, even with an agency of its own, changes nothing: digit and
                // free field equal those of the plain 237 row.
                t.Cedente.ContaBancaria.BancoCorrespondente = "320";
                t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = "55";
            },
            "9", "1234170001234567800987650" },
        { "237 correspondent 229 uses the beneficiary code", "237",
            [](TbqTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "229"; }, "9",
            "1234170001234567800543210" },
        { "237 correspondent 707", "237",
            [](TbqTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "707"; }, "9",
            "1234170001234567800543210" },
        { "237 correspondent 422 carries the year", "237",
            [](TbqTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "422"; }, "8",
            "1234172612345678900987650" },
        { "246", "246", Nada, "2", "1234017123456700123456782" },
        { "275", "275", Nada, "3", "1234009876540000012345678" },
        { "329", "329", Nada, "9", "1234170001234567800987650" },
        { "341", "341", Nada, "9", "0171234567891234987657000" },
        { "347", "347", Nada, "2", "1234005432170000012345678" },
        { "356", "356", Nada, "3", "1234009876530000012345678" },
        { "399 registered", "399", Nada, "5", "0012345678512349876504001" },
        { "399 registered with CR 2", "399", [](TbqTitulo& t) { t.CobrancaRegistrada = 2; }, "5",
            "0012345678512349876504001" },
        { "399 correspondent 637, one-digit account digit", "399",
            [](TbqTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "637"; }, "5",
            "0012345678512340987654001" },
        { "399 correspondent 637, two-digit account digit", "399",
            [](TbqTitulo& t) {
                // With correspondent 637 account and digit are joined before being filled to seven
                // places. 98765 and 45 fill them exactly, while the one-digit 4 of the row above
                // gives 0987654 instead of the usual 9876504.
                t.Cedente.ContaBancaria.BancoCorrespondente = "637";
                t.Cedente.ContaBancaria.DigitoConta = "45";
            },
            "5", "0012345678512349876545001" },
        { "409 carries the due date", "409", Nada, "9", "0426031512345001234567892" },
        { "422", "422", Nada, "9", "7012340009876591234567892" },
        { "453", "453", NossoNumeroDeSete, "3", "0234121234567823456783000" },
        { "457", "457", Nada, "9", "1234170001234567800987650" },
        { "479", "479", Nada, "9", "0000543210000001234567898" },
        { "604", "604", Nada, "2", "1234017123456700123456782" },
        { "643", "643", Nada, "2", "1234017123456700123456782" },
        { "653", "653", Nada, "2", "3000012345678876543210000" },
        { "707", "707", Nada, "2", "1234017123456700123456782" },
        { "745", "745", Nada, "9", "3017001234567000123456789" },
        { "748", "748", Nada, "3", "1712345678312340754321100" },
        { "748 unregistered", "748", [](TbqTitulo& t) { t.CobrancaRegistrada = 0; }, "3",
            "3712345678312340754321103" },
        { "748 no beneficiary code takes the account", "748",
            [](TbqTitulo& t) { t.Cedente.CodigoCedente = "0"; }, "0", "1712345678012340798765100" },
        { "756", "756", NossoNumeroDeSete, "4", "7123417054321923456784100" },
    };
    for (const auto& c : casos) {
        TbqTitulo t = TituloTipico(c.banco);
        c.ajuste(t);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito) << c.nome;
        const auto classe = BankRegistry::Instance().Procurar(NomeClasseBanco(c.banco));
        ASSERT_TRUE(classe) << c.nome;
        EXPECT_EQ(classe->GetCampoLivreCodigoBarra(t), c.campoLivre) << c.nome;
    }
}

// A number longer than its place in the free field used to be cut on the
// left without a word, which makes a valid barcode of another title (bank 001,
// nosso numero 123456789012345 paid 56789012345). Now the title is refused,
// naming the number and the bank; leading zeros may still go.
TEST_F(Bancos, CampoLivreRecusaNumeroQueNaoCabe)
{
    const struct
    {
        const char* nome;
        const char* banco;
        std::function<void(TbqTitulo&)> ajuste;
        // The whole message is compared, so a change of wording, of the number quoted or of the
        // count of places breaks the row.
        const char* mensagem;
    } casos[] = {
        { "001 nosso numero of 15 in 11", "001",
            [](TbqTitulo& t) {
                // The six-digit agreement selects the layout with 11 places. Under the typical
                // title's agreement there are 17, and these 15 digits would fit.
                t.Cedente.CodigoConvenio = "123456";
                t.NossoNumero = "123456789012345";
            },
            "Nosso número \"123456789012345\" não cabe nas 11 posições do campo livre do código de "
            "barras do banco 001" },
        { "001 beneficiary code in 8", "001",
            [](TbqTitulo& t) {
                // Only the layouts for agreements of six and eight digits carry the beneficiary
                // code, so the row has to select one of them to reach this limit.
                t.Cedente.CodigoConvenio = "123456";
                t.Cedente.CodigoCedente = "123456789";
            },
            "Código do cedente \"123456789\" não cabe nas 8 posições do campo livre do código de "
            "barras do banco 001" },
        { "004 nosso numero in 7", "004", [](TbqTitulo& t) { t.NossoNumero = "12345678"; },
            "Nosso número \"12345678\" não cabe nas 7 posições do campo livre do código de barras "
            "do banco 004" },
        { "021 account and digit in 11", "021",
            [](TbqTitulo& t) {
                // Each part fits by itself. The limit applies to the two joined, twelve digits for
                // eleven places, and the message quotes the joined text.
                t.Cedente.ContaBancaria.NumeroConta = "1234567890";
                t.Cedente.ContaBancaria.DigitoConta = "12";
            },
            "Conta \"123456789012\" não cabe nas 11 posições do campo livre do código de barras do "
            "banco 021" },
        { "341 account in 5", "341",
            [](TbqTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = "123456"; },
            "Conta \"123456\" não cabe nas 5 posições do campo livre do código de barras do banco "
            "341" },
        { "341 agency in 4", "341",
            [](TbqTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = "10234"; },
            "Agência \"10234\" não cabe nas 4 posições do campo livre do código de barras do banco "
            "341" },
        { "399 unregistered keeps all but three of 16", "399",
            [](TbqTitulo& t) {
                // The limit is 16 because 13 digits are kept and three dropped. The 17th would be
                // a digit lost beyond those three.
                t.CobrancaRegistrada = 0;
                t.NossoNumero = "12345678901234567";
            },
            "Nosso número \"12345678901234567\" não cabe nas 16 posições do campo livre do código "
            "de barras do banco 399" },
        // Four digits of which the free field keeps three is the bank's
        // layout; a fifth is cut by nothing the bank states.
        { "453 agency beyond its four digits", "453",
            [](TbqTitulo& t) {
                // Seven digits, so that the nosso numero fits and the agency is what gets refused.
                t.NossoNumero = "1234567";
                t.Cedente.ContaBancaria.CodigoAgencia = "10234";
            },
            "Agência \"10234\" não cabe nas 4 posições da agência do banco 453" },
        { "707 agreement in 7", "707", [](TbqTitulo& t) { t.Cedente.CodigoConvenio = "12345678"; },
            "Convênio \"12345678\" não cabe nas 7 posições do campo livre do código de barras do "
            "banco 707" },
        { "745 agreement in 9", "745",
            [](TbqTitulo& t) { t.Cedente.CodigoConvenio = "1234567890"; },
            "Convênio \"1234567890\" não cabe nas 9 posições do campo livre do código de barras do "
            "banco 745" },
        { "748 nosso numero in 8 (its digit takes the ninth)", "748",
            [](TbqTitulo& t) { t.NossoNumero = "123456789"; },
            "Nosso número \"123456789\" não cabe nas 8 posições do campo livre do código de barras "
            "do banco 748" },
        { "748 account standing in for the beneficiary code", "748",
            [](TbqTitulo& t) {
                // A beneficiary code of zero makes the account take its five places, and the
                // message then has to name the account.
                t.Cedente.CodigoCedente = "0";
                t.Cedente.ContaBancaria.NumeroConta = "123456";
            },
            "Conta \"123456\" não cabe nas 5 posições do campo livre do código de barras do banco "
            "748" },
        { "756 beneficiary code in 6", "756",
            [](TbqTitulo& t) {
                // The nosso numero is cut to what fits, leaving the beneficiary code to fail. Its
                // three leading zeros may go, but seven digits remain for six places, and the
                // message quotes the number without the zeros.
                t.NossoNumero = "1234567";
                t.Cedente.CodigoCedente = "0001234567";
            },
            "Código do cedente \"1234567\" não cabe nas 6 posições do campo livre do código de "
            "barras do banco 756" },
        { "104 six-place beneficiary code", "104",
            [](TbqTitulo& t) { t.Cedente.CodigoCedente = "1234567"; },
            "Código do cedente \"1234567\" não cabe nas 6 posições do campo livre do código de "
            "barras do banco 104" },
        { "a blank in the cut part is not a zero", "004",
            [](TbqTitulo& t) { t.NossoNumero = "1 2345678"; },
            "Nosso número \"1 2345678\" não cabe nas 7 posições do campo livre do código de barras "
            "do banco 004" },
    };
    for (const auto& c : casos) {
        TbqTitulo t = TituloTipico(c.banco);
        c.ajuste(t);
        // The call goes through the title and not straight to the bank class, so the refusal must
        // also stop the complete barcode.
        EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }), c.mensagem) << c.nome;
    }
}

// Each row builds the same title twice, with and without extra zeros, and asks for equal results.
// No expected field is written out; the exact layouts are pinned by the tables above.
TEST_F(Bancos, CampoLivreAindaDeixaCairZerosAEsquerda)
{
    // The class is looked up from the code the title itself carries, so the helper needs no bank
    // argument. It takes the title by value and leaves the caller's alone.
    const auto campoLivre = [](TbqTitulo t) {
        return BankRegistry::Instance()
            .Procurar(NomeClasseBanco(t.Cedente.ContaBancaria.Banco.Codigo()))
            ->GetCampoLivreCodigoBarra(t);
    };
    const struct
    {
        const char* nome;
        const char* banco;
        std::function<void(TbqTitulo&)> comZeros;
        std::function<void(TbqTitulo&)> semZeros;
    } casos[] = {
        { "001 nosso numero", "001",
            [](TbqTitulo& t) {
                t.Cedente.CodigoConvenio = "123456";
                // Blanks around the number go as well as the zeros: two in front, one behind, and
                // five zeros before the eleven digits that fit.
                t.NossoNumero = "  0000012345678901 ";
            },
            [](TbqTitulo& t) {
                t.Cedente.CodigoConvenio = "123456";
                t.NossoNumero = "12345678901";
            } },
        { "453 agency", "453",
            [](TbqTitulo& t) {
                t.NossoNumero = "1234567";
                // Six characters for a limit of four pass because what is cut is zeros. The free
                // field then keeps the last three, 234, in both titles.
                t.Cedente.ContaBancaria.CodigoAgencia = "000234";
            },
            [](TbqTitulo& t) {
                t.NossoNumero = "1234567";
                t.Cedente.ContaBancaria.CodigoAgencia = "234";
            } },
        { "021 long account keeps its digit", "021",
            [](TbqTitulo& t) {
                // Joined with 89 this makes twelve characters for eleven places. One leading zero
                // goes, giving 00123456789, and the account digit on the right is kept.
                t.Cedente.ContaBancaria.NumeroConta = "0001234567";
                t.Cedente.ContaBancaria.DigitoConta = "89";
            },
            [](TbqTitulo& t) {
                t.Cedente.ContaBancaria.NumeroConta = "1234567";
                t.Cedente.ContaBancaria.DigitoConta = "89";
            } },
        { "756 beneficiary code", "756",
            [](TbqTitulo& t) {
                // Both numbers are too long here, eleven characters for seven places and nine for
                // six, so each must drop its own zeros.
                t.NossoNumero = "00001234567";
                t.Cedente.CodigoCedente = "000123456";
            },
            [](TbqTitulo& t) {
                t.NossoNumero = "1234567";
                t.Cedente.CodigoCedente = "123456";
            } },
    };
    for (const auto& c : casos) {
        TbqTitulo com = TituloTipico(c.banco);
        c.comZeros(com);
        TbqTitulo sem = TituloTipico(c.banco);
        c.semZeros(sem);
        EXPECT_EQ(campoLivre(com), campoLivre(sem)) << c.nome;
        // The free field is only part of the barcode; comparing the whole code also covers its
        // general check digit.
        EXPECT_EQ(com.CodigoBarra().Codigo, sem.CodigoBarra().Codigo) << c.nome;
    }
}

TEST_F(Bancos, Bradesco422SegueORelogio)
{
    TbqTitulo t = TituloTipico("237");
    t.Cedente.ContaBancaria.BancoCorrespondente = "422";
    const auto classe = BankRegistry::Instance().Procurar("TbqBanco237");
    // Fixed after the title was built, so the 30 can only come from the clock read during the
    // call. It stands at offset 6, behind four places of agency and two of carteira.
    RelogioFixo em2030(TDateTime::FromDate(2030, 1, 1));
    EXPECT_EQ(classe->GetCampoLivreCodigoBarra(t).substr(6, 2), "30");
}

TEST_F(Bancos, LetraEmCampoDeDigitoLevantaErroDeConversao)
{
    for (const char* banco : { "001", "004", "021", "033", "094", "104", "212", "237", "275", "341",
             "347", "399", "409", "422", "453", "479", "653", "745", "748", "756" }) {
        TbqTitulo t = TituloTipico(banco);
        // Four characters fit every bank's field, so the length check cannot be what raises the
        // error. The letter must raise ConvertError both in the digit calculation and on the way
        // to the barcode.
        t.NossoNumero = "12A4";
        EXPECT_THROW(t.CalcularDigitoNossoNumero(), ConvertError) << banco;
        EXPECT_THROW(t.CodigoBarra(), ConvertError) << banco;
    }
}

// These banks answer a file request with an error that gives code and name, unlike the banks of
// the next test, which return false.
TEST_F(Bancos, RemessaERetornoIndisponiveis)
{
    const char* indisponiveis[] = { "001", "004", "021", "033", "212", "246", "275", "347", "356",
        "399", "409", "422", "453", "479", "604", "643", "745" };
    for (const char* codigo : indisponiveis) {
        // Needed only for its name, which the messages repeat after the code.
        TbqBanco b;
        b.SetCodigo(codigo);
        const auto classe = BankRegistry::Instance().Procurar(NomeClasseBanco(codigo));
        TbqCobranca cob;
        TStringList linhas;
        EXPECT_EQ(Mensagem([&] { classe->GerarRemessa(cob, linhas); }),
            std::string("Geração de arquivo remessa não está disponível para o banco ") + codigo
                + " - " + b.Nome());
        EXPECT_EQ(Mensagem([&] { classe->LerRetorno(cob, linhas); }),
            std::string("Processamento de arquivo retorno não está disponível para o banco ")
                + codigo + " - " + b.Nome());
        // The error must come before any line is written: the caller's list stays empty.
        EXPECT_TRUE(linhas.IsEmpty());
    }
    // One message written out in full. The loop builds its expected text from Nome(), so it would
    // not notice a change in the name itself.
    const auto real = BankRegistry::Instance().Procurar("TbqBanco275");
    TbqCobranca cob;
    TStringList linhas;
    EXPECT_EQ(Mensagem([&] { real->GerarRemessa(cob, linhas); }),
        "Geração de arquivo remessa não está disponível para o banco 275 - Banco Real S.A.");
}

// For these banks a file request is no error: both calls return false and leave the lines and the
// title list as they were.
TEST_F(Bancos, BancosSemArquivosRespondemFalso)
{
    for (const char* codigo : { "094", "224", "237", "329", "457", "707", "748", "756" }) {
        const auto classe = BankRegistry::Instance().Procurar(NomeClasseBanco(codigo));
        TbqCobranca cob;
        cob.Titulos.Add(TituloTipico(codigo));
        TStringList linhas;
        EXPECT_FALSE(classe->GerarRemessa(cob, linhas)) << codigo;
        EXPECT_TRUE(linhas.IsEmpty());
        // Lines are passed in so that the false answer cannot be put down to an empty file. The
        // count below shows that no title was added or removed.
        EXPECT_FALSE(classe->LerRetorno(cob, TStringList { "a", "b", "c" })) << codigo;
        EXPECT_EQ(cob.Titulos.Count(), 1);
    }
}

TEST_F(Bancos, MensagensDeDespacho)
{
    // Operations are separate callables and any may be left empty. With just the name set, 998
    // answers Nome() while barcode and digit each report their own message.
    TbqBancoClasse soNome;
    soNome.GetNomeBanco = [] { return std::string("Banco de teste"); };
    RegistroBancoTemporario b998("TbqBanco998", soNome);
    // Registered but with no operation at all, which must read differently from a bank that is not
    // registered.
    RegistroBancoTemporario b997("TbqBanco997", TbqBancoClasse {});

    // No class exists for 999. The title's two operations share one message, and asking for the
    // name gives another.
    TbqTitulo t = TituloTipico("999");
    EXPECT_EQ(
        Mensagem([&] { t.CodigoBarra(); }), "Os boletos para o banco 999 não estão disponíveis");
    EXPECT_EQ(Mensagem([&] { t.CalcularDigitoNossoNumero(); }),
        "Os boletos para o banco 999 não estão disponíveis");
    EXPECT_EQ(
        Mensagem([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), "O banco 999 não está disponível");

    // A bank whose code was never set counts as 000 and is reported that way.
    TbqBanco vazio;
    EXPECT_EQ(Mensagem([&] { vazio.Nome(); }), "O banco 000 não está disponível");

    // The same title moves to another bank. The class is looked up again by the new code, so the
    // next calls must answer for 998.
    t.Cedente.ContaBancaria.Banco.SetCodigo("998");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Nome(), "Banco de teste");
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
        "A geração de código de barras para títulos do banco 998 não está disponível");
    EXPECT_EQ(Mensagem([&] { t.CalcularDigitoNossoNumero(); }),
        "O cálculo do dígito do nosso número para o banco 998 não está disponível");

    t.Cedente.ContaBancaria.Banco.SetCodigo("997");
    EXPECT_EQ(Mensagem([&] { t.Cedente.ContaBancaria.Banco.Nome(); }),
        "O nome do banco 997 não está disponível");
    TbqCobranca cob;
    cob.Titulos.Add(t);
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
        "A geração de arquivo remessa para o banco 997 não está disponível");
    // The list holds its own copy of the title, so the bank has to be changed there; a change to t
    // would not reach it. 996 is not registered, and its message differs from that of 997, which
    // is registered but has no GerarRemessa.
    cob.Titulos[0].Cedente.ContaBancaria.Banco.SetCodigo("996");
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
        "Processamento de arquivos remessa / retorno para o banco 996 não está disponível");

    // Test classes leave with their scope.
    EXPECT_FALSE(BankRegistry::Instance().Procurar("TbqBanco996"));
}

TEST_F(Bancos, Codigo229ProcuradoComo229EExibidoComo237)
{
    // Bank 237 is registered, so the error shows that the lookup used 229. The message still gives
    // 237, the code shown to the outside.
    TbqTitulo t = TituloTipico("229");
    EXPECT_EQ(
        Mensagem([&] { t.CodigoBarra(); }), "Os boletos para o banco 237 não estão disponíveis");
    EXPECT_EQ(Mensagem([&] { t.CalcularDigitoNossoNumero(); }),
        "Os boletos para o banco 237 não estão disponíveis");

    // Were a class registered under 229, the barcode would still say 237.
    RegistroBancoTemporario b229("TbqBanco229",
        BankRegistry::Instance().Procurar("TbqBanco237")
            ? *BankRegistry::Instance().Procurar("TbqBanco237")
            : TbqBancoClasse {});
    // The barcode starts with the three digits of the bank code. 229 borrows a copy of the class
    // of 237, so the code can now be built and its prefix checked.
    EXPECT_EQ(t.CodigoBarra().Codigo.substr(0, 3), "237");
}

TEST_F(Bancos, CopiaPorAddMantemOQueOsCamposLivresLeem)
{
    // 653 reads CodigoEmpresaBanco and unregistered 399 reads DataJuliana: both
    // must survive the copy a title list makes.
    TbqCobranca cob;
    TbqTitulo t653 = TituloTipico("653");
    cob.Titulos.Add(t653);
    TbqTitulo t399 = TituloTipico("399");
    // Only the unregistered layout reads the date, so without this line the copy of DataJuliana
    // would go untested. The expected fields are those the tables above ask of titles that were
    // never copied.
    t399.CobrancaRegistrada = 0;
    t399.NossoNumero = "1234567890123";
    cob.Titulos.Add(t399);
    EXPECT_EQ(
        BankRegistry::Instance().Procurar("TbqBanco653")->GetCampoLivreCodigoBarra(cob.Titulos[0]),
        "3000012345678876543210000");
    EXPECT_EQ(
        BankRegistry::Instance().Procurar("TbqBanco399")->GetCampoLivreCodigoBarra(cob.Titulos[1]),
        "0054321000123456789007462");
}

TEST_F(Bancos, RegistroIdempotente)
{
    // Together with the set-up of the suite this makes at least three runs. Repeating the
    // registration must neither fail nor lose a bank.
    registerBuiltInBanks();
    registerBuiltInBanks();
    TbqBanco b;
    b.SetCodigo("341");
    EXPECT_EQ(b.Nome(), "Banco Itaú S.A.");
}

TEST_F(Bancos, FormatarBoletoPulaEmSilencio)
{
    // The five texts are passed by reference and may be rewritten by the bank's class. They are
    // reused through the whole test, so the first two calls must leave them as they are.
    std::string ag = "1234/54321", nn = "12345678", cart = "17", esp, uso;
    TbqTitulo desconhecido = TituloTipico("999");
    EXPECT_FALSE(FormatarBoletoDoBanco(desconhecido, ag, nn, cart, esp, uso));
    // Registered without FormatarBoleto: the answer is false, the same as for an unknown bank, and
    // no error is raised.
    RegistroBancoTemporario semOperacao("TbqBanco997", TbqBancoClasse {});
    TbqTitulo t997 = TituloTipico("997");
    EXPECT_FALSE(FormatarBoletoDoBanco(t997, ag, nn, cart, esp, uso));
    // Joining the five texts checks them at once: 1234/54321, 12345678, 17 and two empty ones.
    EXPECT_EQ(ag + nn + cart + esp + uso, "1234/543211234567817");

    TbqBancoClasse formata;
    // Covers the ways a class may treat its arguments: a is replaced with a value taken from the
    // title, n is extended, e is filled in, and c and u stay untouched.
    formata.FormatarBoleto = [](const TbqTitulo& t, std::string& a, std::string& n, std::string& c,
                                 std::string& e, std::string& u) {
        a = "A" + t.NossoNumero;
        n += "-X";
        e = "DM";
    };
    RegistroBancoTemporario comOperacao("TbqBanco996", formata);
    TbqTitulo t996 = TituloTipico("996");
    // True means that an operation was found and run. The results build on the starting values, so
    // "12345678" becomes "12345678-X" and the carteira is still 17.
    EXPECT_TRUE(FormatarBoletoDoBanco(t996, ag, nn, cart, esp, uso));
    EXPECT_EQ(ag, "A12345678");
    EXPECT_EQ(nn, "12345678-X");
    EXPECT_EQ(cart, "17");
    EXPECT_EQ(esp, "DM");
    EXPECT_EQ(uso, "");
}
