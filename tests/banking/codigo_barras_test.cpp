// Barcode, digitable line and bars. Fixed expectations come from the published
// FEBRABAN example or were worked out by hand; the sweep re-checks every bank's
// barcode by validating its check digits (the validator sums including the
// digit, which is not how the code computes it).
#include "BankRegistry.h"
#include "Exception.h"
#include "FixturaTitulo.h"
#include "MensagemDeErro.h"
#include "Relogio.h"
#include "Rotinas.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string_view>

using namespace bq;

namespace {

class CodigoBarras : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registerBuiltInBanks(); }
};

// A bank whose free field the test chooses.
struct BancoDeCampoLivre
{
    // Registers bank 990 with a free field that ignores the title. The text is captured by value
    // because the callback runs long after the constructor's argument is gone. No check is made
    // here, so tests can pass a wrong length or a letter and see how CodigoBarra refuses it.
    explicit BancoDeCampoLivre(std::string campo)
        : registro("TbqBanco990", [campo] {
            TbqBancoClasse c;
            c.GetCampoLivreCodigoBarra = [campo](const TbqTitulo&) { return campo; };
            return c;
        }())
    { }
    // Kept as a member so that the registration lives as long as this object, which must still
    // exist when a title's CodigoBarra is called.
    RegistroBancoTemporario registro;
};

// Sets just the bank, due date and amount. The other barcode parts come from the chosen free
// field, and NossoNumero stays empty until a test that checks an error text fills it.
TbqTitulo TituloDe990(TDateTime vencimento, std::int64_t centavos)
{
    TbqTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo("990");
    t.DataVencimento = vencimento;
    t.ValorDocumento = Currency::FromCents(centavos);
    return t;
}

// Validators: a correct mod-10 field has a weighted digit sum (check digit
// included, weight 1 on it) divisible by 10; a FEBRABAN barcode has
// sum(w*d) + DV divisible by 11 unless the remainder was 0 or 1 (DV then 1).
bool Modulo10Valido(const std::string& campoComDigito)
{
    int soma = 0;
    int peso = 1;
    for (auto it = campoComDigito.rbegin(); it != campoComDigito.rend(); ++it) {
        // Walks from the right with weights 1, 2, 1, 2. Subtracting 9 from a two-digit product
        // adds its digits: 7 x 2 = 14 gives 5. For "0019000009" the sum is 9 + 9 + 2 = 20, so the
        // field is valid.
        const int p = (*it - '0') * peso;
        soma += p > 9 ? p - 9 : p;
        peso = 3 - peso;
    }
    return soma % 10 == 0;
}

bool DigitoGeralValido(const std::string& codigo)
{
    // Drops the check digit at index 4 and leaves the 43 digits it was computed from.
    const std::string semDv = codigo.substr(0, 4) + codigo.substr(5);
    int soma = 0;
    // Weights run from the right, 2 to 9 and then again from 2: k = 7 gets 9 and k = 8 gets 2.
    for (std::size_t k = 0; k < semDv.size(); ++k)
        soma += (semDv[semDv.size() - 1 - k] - '0') * static_cast<int>(2 + k % 8);
    const int dv = codigo[4] - '0';
    // A digit of 1 has two origins: remainder 10, where 11 - 10 = 1, and remainders 0 and 1, where
    // the subtraction would give 11 or 10 and 1 stands in. A digit of 0 is never valid, which the
    // last line enforces.
    if (dv == 1 && (soma % 11 == 0 || soma % 11 == 1 || soma % 11 == 10))
        return true;
    return dv != 0 && (soma + dv) % 11 == 0;
}

} // namespace

TEST_F(CodigoBarras, ExemploPublicadoBanco001)
{
    TbqTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo("001");
    t.Cedente.CodigoConvenio = "1234567";
    t.NossoNumero = "1234";
    t.Carteira = "56";
    // 3 July 2000 is 1000 days after the base date of 7 October 1997, so the due-date factor in
    // the code is 1000.
    t.DataVencimento = TDateTime::FromDate(2000, 7, 3);
    t.ValorDocumento = Currency::FromCents(10000);
    const TbqCobCodBar cb = t.CodigoBarra();
    // Reads as 001, 9, check digit 1, factor 1000, ten digits of cents and a 25-digit free field.
    // That field ends in 1234 from NossoNumero and 56 from Carteira, with zeros in front.
    EXPECT_EQ(cb.Codigo, "00191100000000100000000000000000000000123456");
    EXPECT_EQ(cb.LinhaDigitavel(), "00190.00009 00000.000000 00001.234566 1 10000000010000");
}

TEST_F(CodigoBarras, CodigoELinhaPorBanco)
{
    // All the titles fall due on 15 March 2026 for 1.234,56, hence 1386 and 0000123456 in each
    // code. The factor reached 9999 on 21 February 2025 and began again at 1000 the next day; 386
    // days later it is 1386. What differs between rows is the bank, the check digits and the free
    // field.
    const struct
    {
        const char* banco;
        const char* codigo;
        const char* linha;
    } casos[] = {
        { "001", "00198138600001234560000000000000001234567817",
            "00190.00009 00000.000000 12345.678176 8 13860000123456" },
        { "004", "00499138600001234561234009876542345678717000",
            "00491.23409 09876.542342 56787.170002 9 13860000123456" },
        { "021", "02191138600001234561234567800000987654402192",
            "02191.23452 67800.000985 76544.021926 1 13860000123456" },
        { "033", "03392138600001234569005432100001234567890017",
            "03399.00540 32100.001232 45678.900171 2 13860000123456" },
        { "094", "09498138600001234560000000543210012345678173",
            "09490.00004 00543.210017 23456.781733 8 13860000123456" },
        { "104", "10491138600001234560543219000000000123456783",
            "10490.54321 19000.000000 01234.567830 1 13860000123456" },
        { "212", "21294138600001234561234017123456700123456782",
            "21291.23408 17123.456703 01234.567822 4 13860000123456" },
        { "224", "22498138600001234561234017123456700123456782",
            "22491.23403 17123.456703 01234.567822 8 13860000123456" },
        { "237", "23791138600001234561234170001234567800987650",
            "23791.23413 70001.234569 78009.876505 1 13860000123456" },
        { "246", "24699138600001234561234017123456700123456782",
            "24691.23406 17123.456703 01234.567822 9 13860000123456" },
        { "275", "27591138600001234561234009876540000012345678",
            "27591.23405 09876.540007 00123.456782 1 13860000123456" },
        { "329", "32995138600001234561234170001234567800987650",
            "32991.23418 70001.234569 78009.876505 5 13860000123456" },
        { "341", "34199138600001234560171234567891234987657000",
            "34190.17128 34567.891238 49876.570000 9 13860000123456" },
        { "347", "34796138600001234561234005432170000012345678",
            "34791.23402 05432.170008 00123.456782 6 13860000123456" },
        { "356", "35696138600001234561234009876530000012345678",
            "35691.23403 09876.530008 00123.456782 6 13860000123456" },
        { "399", "39998138600001234560012345678512349876504001",
            "39990.01237 45678.512349 98765.040013 8 13860000123456" },
        { "409", "40997138600001234560426031512345001234567892",
            "40990.42600 31512.345005 12345.678929 7 13860000123456" },
        { "422", "42291138600001234567012340009876591234567892",
            "42297.01232 40009.876596 12345.678929 1 13860000123456" },
        { "453", "45393138600001234560234121234567823456783000",
            "45390.23418 21234.567820 34567.830004 3 13860000123456" },
        { "457", "45797138600001234561234170001234567800987650",
            "45791.23417 70001.234569 78009.876505 7 13860000123456" },
        { "479", "47992138600001234560000543210000001234567898",
            "47990.00056 43210.000006 12345.678986 2 13860000123456" },
        { "604", "60499138600001234561234017123456700123456782",
            "60491.23406 17123.456703 01234.567822 9 13860000123456" },
        { "643", "64391138600001234561234017123456700123456782",
            "64391.23404 17123.456703 01234.567822 1 13860000123456" },
        { "653", "65394138600001234563000012345678876543210000",
            "65393.00001 12345.678879 65432.100009 4 13860000123456" },
        { "707", "70791138600001234561234017123456700123456782",
            "70791.23407 17123.456703 01234.567822 1 13860000123456" },
        { "745", "74594138600001234563017001234567000123456789",
            "74593.01706 01234.567004 01234.567897 4 13860000123456" },
        { "748", "74895138600001234561712345678312340754321100",
            "74891.71236 45678.312344 07543.211002 5 13860000123456" },
        { "756", "75694138600001234567123417054321923456784100",
            "75697.12347 17054.321926 34567.841001 4 13860000123456" },
    };
    for (const auto& c : casos) {
        TbqTitulo t = TituloTipico(c.banco);
        // Banks whose free field has seven places for the nosso numero take
        // the typical 12345678 as they always took it, cut. (Bank 453's free
        // field keeps the agency's last three digits by its own layout.)
        if (std::string_view("004 453 756").find(c.banco) != std::string_view::npos)
            t.NossoNumero = "2345678";
        const TbqCobCodBar cb = t.CodigoBarra();
        EXPECT_EQ(cb.Codigo, c.codigo) << c.banco;
        EXPECT_EQ(cb.LinhaDigitavel(), c.linha) << c.banco;
    }
}

// Every bank, several titles: the FEBRABAN positions hold what the title says
// and all four check digits validate; a nosso numero of eight digits is
// refused by the banks that keep seven places for it.
TEST_F(CodigoBarras, VarreduraDosBancos)
{
    // Pins the clock so that the results can't change with the day the test is run.
    RelogioFixo relogio(TDateTime::FromDate(2026, 6, 1));
    const char* bancos[] = { "001", "004", "021", "033", "094", "104", "212", "224", "237", "246",
        "275", "329", "341", "347", "356", "399", "409", "422", "453", "457", "479", "604", "643",
        "653", "707", "745", "748", "756" };
    // The last number has 18 characters but only three that count, and it has to pass even at the
    // banks with seven places: leading zeros are not part of the size that matters.
    const char* nossosNumeros[]
        = { "1", "99999", "12345678", "7654321", "31415926", "000000000000000123" };
    // From zero to the largest amount that fills the ten places, with one cent in between to show
    // the padding.
    const std::int64_t valores[] = { 0, 1, 123456, 9'999'999'999 };
    int n = 0;
    for (const char* banco : bancos) {
        for (const char* nn : nossosNumeros) {
            for (std::int64_t v : valores) {
                TbqTitulo t = TituloTipico(banco);
                t.Cedente.ContaBancaria.CodigoAgencia = "0234";
                t.NossoNumero = nn;
                t.ValorDocumento = Currency::FromCents(v);
                ++n;
                // Applies to 12345678 and 31415926. At three banks, with four amounts, that is 24
                // refusals; 7654321 has seven digits and goes through the full checks.
                if (std::string_view("004 453 756").find(banco) != std::string_view::npos
                    && std::string_view(nn).size() == 8) {
                    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
                        "Nosso número \"" + std::string(nn)
                            + "\" não cabe nas 7 posições do campo livre do código de barras do "
                              "banco "
                            + banco);
                    continue;
                }
                // Asks the bank's own function for the free field and compares it with the end of
                // the code below. This shows that the field is carried over unchanged, not that it
                // is right; the table of fixed codes covers the latter.
                const std::string campo = BankRegistry::Instance()
                                              .Procurar(NomeClasseBanco(banco))
                                              ->GetCampoLivreCodigoBarra(t);
                const TbqCobCodBar cb = t.CodigoBarra();
                const std::string& c = cb.Codigo;
                // These two checks end the test on failure because the cuts and the conversion to
                // a number that follow rely on 44 digits.
                ASSERT_EQ(c.size(), 44u) << banco;
                ASSERT_EQ(c.find_first_not_of("0123456789"), std::string::npos) << banco;
                EXPECT_EQ(c.substr(0, 3), banco);
                EXPECT_EQ(c[3], '9');
                EXPECT_EQ(c.substr(5, 4), "1386");
                EXPECT_EQ(std::stoll(c.substr(9, 10)), v);
                EXPECT_EQ(c.substr(19), campo) << banco;
                EXPECT_TRUE(DigitoGeralValido(c)) << c;

                const std::string l = cb.LinhaDigitavel();
                // The 54 places are groups of 11, 12 and 12 with their dots, the check digit, a
                // group of 14 and four blanks. The offsets below depend on this layout.
                ASSERT_EQ(l.size(), 54u);
                // Joins the two halves around the dot, so the first field has ten digits and the
                // other two have eleven, each with its own check digit at the end.
                const std::string f1 = l.substr(0, 5) + l.substr(6, 5);
                const std::string f2 = l.substr(12, 5) + l.substr(18, 6);
                const std::string f3 = l.substr(25, 5) + l.substr(31, 6);
                // The line regroups the code: the first field takes bank, currency and five digits
                // of the free field, the next two take ten each, and the general digit, factor and
                // amount come last.
                EXPECT_EQ(f1.substr(0, 9), c.substr(0, 4) + c.substr(19, 5));
                EXPECT_EQ(f2.substr(0, 10), c.substr(24, 10));
                EXPECT_EQ(f3.substr(0, 10), c.substr(34, 10));
                EXPECT_TRUE(Modulo10Valido(f1)) << l;
                EXPECT_TRUE(Modulo10Valido(f2)) << l;
                EXPECT_TRUE(Modulo10Valido(f3)) << l;
                EXPECT_EQ(l.substr(38, 1), c.substr(4, 1));
                EXPECT_EQ(l.substr(40), c.substr(5, 14));
            }
        }
    }
    // 672 titles, the refused ones included, because the count goes up before the early continue.
    // It guards against a list that lost an entry.
    EXPECT_EQ(n, 28 * 6 * 4);
}

TEST_F(CodigoBarras, DigitoGeralComRestoZeroOuUmViraUm)
{
    {
        // Worked from the right: 3 x 2, the 1 of the amount x 7, the 1 of the factor x 8, then 9 x
        // 9, 9 x 3 and 9 x 4 of "9909", in all 165 = 15 x 11.
        BancoDeCampoLivre banco("0000000000000000000000003"); // weighted sum leaves remainder 0
        TbqTitulo t = TituloDe990(TDateTime::FromDate(2000, 7, 3), 10000);
        EXPECT_EQ(t.CodigoBarra().Codigo, "99091100000000100000000000000000000000000003");
    }
    {
        // The last digit now adds 18 instead of 6, so the sum is 177 = 16 x 11 + 1. Since 11 - 1 =
        // 10 is not a single digit, the result is 1 again.
        BancoDeCampoLivre banco("0000000000000000000000009"); // remainder 1
        TbqTitulo t = TituloDe990(TDateTime::FromDate(2000, 7, 3), 10000);
        EXPECT_EQ(t.CodigoBarra().Codigo, "99091100000000100000000000000000000000000009");
    }
}

TEST_F(CodigoBarras, RecusaCampoLivreForaDe25Digitos)
{
    // One digit short, one too many, and none at all: the length is checked before use, and the
    // message quotes the field, even an empty one.
    for (const std::string& campo : { std::string(24, '1'), std::string(26, '1'), std::string() }) {
        BancoDeCampoLivre banco(campo);
        TbqTitulo t = TituloDe990(TDateTime::FromDate(2026, 3, 15), 100);
        EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
            "O campo livre do código de barras do banco 990 deve ter 25 algarismos: \"" + campo
                + "\"");
    }
    // The length is right here, so the letter gets past that check and is refused as a conversion
    // error, a different exception type.
    BancoDeCampoLivre banco("000000000000000000000000X");
    TbqTitulo t = TituloDe990(TDateTime::FromDate(2026, 3, 15), 100);
    EXPECT_THROW(t.CodigoBarra(), ConvertError);
}

TEST_F(CodigoBarras, RecusaValorNegativoOuGrandeDemais)
{
    BancoDeCampoLivre banco(std::string(25, '0'));
    TbqTitulo t = TituloDe990(TDateTime::FromDate(2026, 3, 15), -1);
    t.NossoNumero = "77";
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
        "O valor do documento (-0,01) não pode ser negativo no código de barras - Nosso número: "
        "77");
    // Ten thousand million cents has eleven digits, one more than the code has places. The largest
    // amount that fits, one cent less, is accepted below.
    t.ValorDocumento = Currency::FromCents(10'000'000'000);
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
        "O valor do documento (100.000.000,00) excede o limite do código de barras (99.999.999,99) "
        "- "
        "Nosso número: 77");
    t.ValorDocumento = Currency::FromCents(9'999'999'999);
    EXPECT_EQ(t.CodigoBarra().Codigo.substr(9, 10), "9999999999");
    // Half a cent rounds up into the eleventh digit: still refused.
    t.ValorDocumento = Currency::FromUnits(999'999'999'950);
    // Units are ten-thousandths, so this is 99.999.999,9950. Cutting it to cents would give ten
    // nines and let it pass; the limit has to hold for the rounded amount.
    EXPECT_THROW(t.CodigoBarra(), Exception);
    t.ValorDocumento = Currency::FromUnits(5049); // 0,5049 -> 50 cents
    EXPECT_EQ(t.CodigoBarra().Codigo.substr(9, 10), "0000000050");
}

TEST_F(CodigoBarras, VencimentoAusenteOuAnteriorABase)
{
    BancoDeCampoLivre banco(std::string(25, '0'));
    TbqTitulo t = TituloDe990(TDateTime(), 100);
    // A title without a due date is allowed and gets the factor 0000, unlike a date that is set
    // but too early.
    EXPECT_EQ(t.CodigoBarra().Codigo.substr(5, 4), "0000");
    // The day before the base date, which would need a factor of -1.
    t.DataVencimento = TDateTime::FromDate(1997, 10, 6);
    EXPECT_THROW(t.CodigoBarra(), DateError);
}

TEST_F(CodigoBarras, ChaveASBACESoParaOBanco021)
{
    TbqTitulo t = TituloTipico("021");
    t.CodigoBarra();
    // Calling CodigoBarra also writes this field on the title. For bank 021 it holds the same 25
    // digits as the free field.
    EXPECT_EQ(t.ChaveASBACE, "1234567800000987654402192");
    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    // The title still carries the key from the first call. It has to be cleared for another bank,
    // or a stale key would stay with the new code.
    t.CodigoBarra();
    EXPECT_EQ(t.ChaveASBACE, "");
}

TEST(PadraoBarras, Exemplos)
{
    TbqCobCodBar cb;
    cb.Codigo = "12";
    // Interleaved 2 of 5: start "0000", the pair, stop "100". In the pair the bars come from 1
    // (10001) and the spaces from 2 (01001), taken in turn: 10 01 00 00 11.
    EXPECT_EQ(cb.GerarPadraoBarras(), "00001001000011100");
    cb.Codigo = "1";
    // Digits go in pairs, so an odd count gets a leading zero and "1" is drawn as "01".
    EXPECT_EQ(cb.GerarPadraoBarras(), "00000100101001100");
    cb.Codigo = "12a4";
    // A character that isn't a digit gives the text "Erro" and a null image, with no exception.
    // Callers of these two have to check the result, whereas LinhaDigitavel raises ConvertError.
    EXPECT_EQ(cb.GerarPadraoBarras(), "Erro");
    EXPECT_TRUE(cb.Imagem().isNull());
    cb.Codigo = std::string(44, '7');
    // 4 for the start, ten for each of the 22 pairs and 3 for the stop make 227 elements.
    EXPECT_EQ(cb.GerarPadraoBarras().size(), 4u + 22 * 10 + 3);
}

TEST(PadraoBarras, LinhaComNaoAlgarismoLevantaErro)
{
    TbqCobCodBar cb;
    cb.Codigo = "0019110000000010000000000000000000000012345X";
    EXPECT_THROW(cb.LinhaDigitavel(), ConvertError);
}

TEST(ImagemBarras, LargurasEPixels)
{
    TbqCobCodBar cb;
    cb.Codigo = "00191100000000100000000000000000000000123456";
    const QImage img = cb.Imagem();
    // A wide element takes 3 pixels and a narrow one 1. A digit has two wide and three narrow, so
    // 9 pixels: 4 for the start, 44 x 9 = 396, and 5 for the stop make 405. The pixel reads below
    // need this size, so a mismatch ends the test.
    ASSERT_EQ(img.width(), 405);
    ASSERT_EQ(img.height(), 50);
    // Start pattern: bar, space, bar, space, all narrow.
    const auto preto = [&](int x, int y = 25) { return qGray(img.pixel(x, y)) < 128; };
    EXPECT_TRUE(preto(0));
    EXPECT_FALSE(preto(1));
    EXPECT_TRUE(preto(2, 0));
    EXPECT_TRUE(preto(2, 49));
    EXPECT_FALSE(preto(3));
    // Stop pattern "100": a wide bar, a narrow space, a narrow bar at the end.
    EXPECT_TRUE(preto(400));
    EXPECT_TRUE(preto(402));
    EXPECT_FALSE(preto(403));
    EXPECT_TRUE(preto(404));
}

// The rendered bars read back by an independent decoder.
TEST_F(CodigoBarras, ZbarLeOsMesmosDigitos)
{
    // scripts/setup installs it: a machine without it cannot show the bars readable.
    const QString zbar = QStandardPaths::findExecutable("zbarimg");
    ASSERT_FALSE(zbar.isEmpty()) << "zbarimg not found on PATH (package zbar-tools)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* banco : { "001", "341", "748" }) {
        TbqTitulo t = TituloTipico(banco);
        const TbqCobCodBar cb = t.CodigoBarra();
        const QImage barras = cb.Imagem();
        // Quiet zone and a little magnification, as a printed slip has.
        const int escala = 2;
        const int margem = 40;
        QImage pagina(barras.width() * escala + 2 * margem, barras.height() * escala + 2 * margem,
            QImage::Format_RGB32);
        pagina.fill(Qt::white);
        {
            // The block ends the painter before the page is saved; painting must be finished
            // before the image is used elsewhere.
            QPainter p(&pagina);
            p.drawImage(
                QRect(margem, margem, barras.width() * escala, barras.height() * escala), barras);
        }
        const QString arquivo = dir.filePath(QString("barras%1.png").arg(banco));
        ASSERT_TRUE(pagina.save(arquivo));
        QProcess proc;
        // Raw output leaves just the digits, without the symbol's name in front, and the last
        // option switches on Interleaved 2 of 5.
        proc.start(zbar, { "--quiet", "--raw", "-Si25.enable", arquivo });
        // Also false when the program could not be started, so a failed start isn't mistaken for
        // unreadable bars.
        ASSERT_TRUE(proc.waitForFinished(30000));
        EXPECT_EQ(proc.readAllStandardOutput().trimmed().toStdString(), cb.Codigo) << banco;
    }
}

// Recorded outputs. The digests below were taken from the straightforward
// implementation (every field adjusted through UTF-32, every piece a separate
// string) before the barcode path was tuned for speed; the tuned code must
// give the same bytes for every title, error texts included. The titles are
// pseudo-random but fixed (mt19937's sequence is fixed by the standard, and
// only its raw output is used), with every number fitting its place in every
// bank's free field, some with leading zeros to drop, and some with letters,
// accents, blanks and control characters where a careless caller would put them.
namespace {

// One stream of numbers feeds all the helpers, so a value depends on how many draws came before
// it. Adding, removing or reordering a draw changes everything after it and with it the recorded
// digests.
class Gerador
{
public:
    explicit Gerador(std::uint32_t semente)
        : m_mt(semente)
    { }
    // Gives 0 to n - 1, so n must not be 0. Plain remainder is used because the standard's
    // distributions may give different values on another library.
    std::uint32_t Ate(std::uint32_t n) { return static_cast<std::uint32_t>(m_mt() % n); }
    // The chance is in thousandths: 15 is 1.5 %. It takes a draw whatever the outcome.
    bool Chance(std::uint32_t porMil) { return Ate(1000) < porMil; }
    std::string Digitos(std::uint32_t maximo)
    {
        std::string s;
        // The length is drawn first and is at least 1, so the result is never empty but may begin
        // with zeros.
        const std::uint32_t n = 1 + Ate(maximo);
        for (std::uint32_t i = 0; i < n; ++i)
            s.push_back(static_cast<char>('0' + Ate(10)));
        return s;
    }
    // A number of at most `significativos` digits, sometimes behind leading
    // zeros or blanks, rarely spoilt by a stray character.
    std::string Numero(
        std::uint32_t significativos, std::uint32_t zerosMaximos = 8, bool brancos = true)
    {
        std::string s = Digitos(significativos);
        // The character is drawn before its index, since an assignment evaluates its right side
        // first. Writing the two as separate statements the other way round would change the
        // sequence.
        if (Chance(15))
            s[Ate(static_cast<std::uint32_t>(s.size()))] = Estranho();
        if (Chance(200))
            s.insert(0, Ate(zerosMaximos + 1), '0');
        // With brancos false no draw is made at all, so the flag affects the later values as well
        // as this one.
        if (brancos && Chance(50))
            s = " " + s + "  ";
        return s;
    }
    char Estranho()
    {
        static constexpr char kEstranhos[] = { 'A', 'z', '?', '-', '\t', '\x7f', ' ', '/' };
        return kEstranhos[Ate(sizeof kEstranhos)];
    }
    std::string Texto()
    {
        // Besides accented text there are control characters and a lone \xff, which isn't valid
        // UTF-8, so the code under test also has to give fixed results for malformed input.
        static const char* const kPedacos[] = { "São", "João", "ÇÃO", "ß", "é", "abc", "1", "?",
            "\t", "~", "Ü", "ñ", "€", "x", "9", " ", "\x01", "\xff", "Z" };
        std::string s;
        const std::uint32_t n = Ate(6);
        for (std::uint32_t i = 0; i < n; ++i)
            s += kPedacos[Ate(sizeof kPedacos / sizeof *kPedacos)];
        return s;
    }

private:
    std::mt19937 m_mt;
};

struct Fnv
{
    std::uint64_t h = 1469598103934665603ull;
    // Folds one string into the running value, so the order of the calls matters. The closing 0xFF
    // marks the end of the string: "ab", "c" and "a", "bc" would otherwise give the same digest.
    void operator()(std::string_view s)
    {
        for (unsigned char c : s)
            h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xFF) * 1099511628211ull; // separator
    }
};

// Fills a title in a fixed order of draws. Fields that a given bank ignores are drawn too, which
// keeps the number sequence independent of how banks use them.
TbqTitulo TituloAleatorio(Gerador& g)
{
    static const char* const kBancos[] = { "001", "004", "021", "033", "094", "104", "212", "224",
        "237", "246", "275", "329", "341", "347", "356", "399", "409", "422", "453", "457", "479",
        "604", "643", "653", "707", "745", "748", "756", "1", "0341" };
    // The empty entry stands three times among eight, so about three titles in eight have no
    // correspondent bank.
    static const char* const kCorrespondentes[] = { "", "", "", "320", "422", "229", "707", "637" };
    TbqTitulo t;
    auto& ced = t.Cedente;
    auto& c = ced.ContaBancaria;
    c.Banco.SetCodigo(kBancos[g.Ate(sizeof kBancos / sizeof *kBancos)]);
    // The narrowest place of each number among the 28 banks: agency 3 (453),
    // account 5 (341, 399; bank 021 takes account and digit in 11), beneficiary
    // code 5 (748), agreement 7 (212 and others), nosso numero 7 (004, 453, 756).
    c.CodigoAgencia = g.Numero(3);
    c.DigitoAgencia = g.Chance(900) ? g.Digitos(1) : g.Texto();
    c.PostoAgencia = g.Digitos(2);
    // At most five digits behind four zeros, and no blanks around them, unlike the agency and the
    // other numbers drawn here.
    c.NumeroConta = g.Numero(5, 4, false);
    c.DigitoConta = g.Chance(950) ? g.Digitos(2) : std::string(1, g.Estranho());
    c.BancoCorrespondente
        = kCorrespondentes[g.Ate(sizeof kCorrespondentes / sizeof *kCorrespondentes)];
    c.CodigoAgenciaCorrespondente = g.Digitos(3);
    c.TipoContrato = g.Digitos(2);
    c.NumeroContrato = g.Digitos(7);
    c.DigitoContrato = g.Digitos(1);
    ced.CodigoCedente = g.Numero(5);
    ced.DigitoCodigoCedente = g.Digitos(1);
    ced.CodigoConvenio = g.Chance(500) ? std::string("1234567") : g.Numero(7);
    ced.CodigoEmpresaBanco = g.Digitos(8);
    ced.Cedente7posicoes = g.Chance(500);
    t.Carteira = g.Chance(970) ? g.Digitos(3) : g.Texto();
    t.NossoNumero = g.Numero(7);
    t.Parcela = g.Digitos(3);
    t.DataJuliana = g.Digitos(4);
    t.CobrancaRegistrada = static_cast<int>(g.Ate(3));
    // About one title in fifty has no due date; the others are spread over 20000 consecutive days.
    t.DataVencimento = g.Chance(20) ? TDateTime() : TDateTime::FromDayNumber(35710 + g.Ate(20000));
    // Widened to 64 bits before the multiplication, which would overflow 32. The largest amount is
    // 9,999,999,995 cents, still within ten digits, so the amount is refused only in the one case
    // in a hundred that draws -1.
    t.ValorDocumento
        = Currency::FromCents(g.Chance(10) ? -1 : static_cast<std::int64_t>(g.Ate(2000000000)) * 5);
    return t;
}

} // namespace

TEST_F(CodigoBarras, MesmosBytesQueAntesParaMilharesDeTitulos)
{
    RelogioFixo relogio(TDateTime::FromDate(2026, 6, 1));
    Gerador g(20260601);
    Fnv codigos, erros;
    int comErro = 0;
    for (int i = 0; i < 20000; ++i) {
        TbqTitulo t = TituloAleatorio(g);
        // A title that fails adds its message to one digest and one that succeeds adds three
        // strings to the other. An exception of another type isn't caught and ends the test.
        try {
            const TbqCobCodBar cb = t.CodigoBarra();
            codigos(cb.Codigo);
            codigos(cb.LinhaDigitavel());
            codigos(t.ChaveASBACE);
        } catch (const Exception& e) {
            erros(e.what());
            ++comErro;
        }
    }
    // The count is checked apart from the digests: if it differs, titles moved between success and
    // failure; if it holds, only the bytes changed.
    EXPECT_EQ(comErro, 1217);
    EXPECT_EQ(codigos.h, 10671696403986661320u) << std::hex << codigos.h;
    EXPECT_EQ(erros.h, 724167589876548421u) << std::hex << erros.h;
}

TEST(AjustarTextoGravado, MesmosBytesQueAntes)
{
    Gerador g(7);
    Fnv saida;
    for (int i = 0; i < 50000; ++i) {
        std::string texto = g.Chance(500) ? g.Texto() : g.Numero(12);
        // The 26 letters and at least one character of Numero make a text of 27 or more, and the
        // width drawn below never exceeds 27, so these cases exercise cutting.
        if (g.Chance(300))
            texto += g.Texto() + "abcdefghijklmnopqrstuvwxyz" + g.Numero(4);
        // Widths run from -2 to 27, which takes in negative ones and zero. The cast comes before
        // the subtraction because 0 - 2 in unsigned arithmetic would wrap to a huge value.
        const int largura = static_cast<int>(g.Ate(30)) - 2;
        // The fill may also be a letter, a digit or the null character. The digest takes the whole
        // string by its length, so a null inside doesn't cut it short.
        static constexpr char kEnchimentos[] = { '0', ' ', '*', 'a', 'Z', '9', '\0' };
        const char enchimento = kEnchimentos[g.Ate(sizeof kEnchimentos)];
        saida(AjustarTexto(texto, largura, g.Chance(500), enchimento));
    }
    EXPECT_EQ(saida.h, 2334925052130535092u) << std::hex << saida.h;
}
