// From a title to the texts of its slip: the layout chosen, the order of the
// errors, the instruction lines, the captions and the boxes of every part.
#include "../MensagemDeErro.h"
#include "BankRegistry.h"
#include "Exception.h"
#include "Relogio.h"
#include "slips/PrepararLayout.h"

#include "FixturaBoleto.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace bq;

namespace {

// GoogleTest builds a new fixture object for each test, so m_relogio is in place before the body
// runs and goes away after it. The processing date expected in CamposDoRecibo, 20/02/2026, is the
// day set here.
class ModeloBoleto : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite. The tests name their banks by code, so the
    // registry has to be filled before a title is prepared.
    static void SetUpTestSuite() { registerBuiltInBanks(); }
    // Processing date 20/02/2026.
    RelogioFixo m_relogio { TDateTime::FromDateTime(2026, 2, 20, 9, 30, 0) };
};

// Copies the lines into a plain vector, which compares whole and prints in failure messages. The
// copy stays valid when the list belongs to a temporary model, as in
// Linhas(PrepararLayout(t).Recibo.txtInstrucoes).
std::vector<std::string> Linhas(const TStringList& l) { return l.Linhas(); }

// The four parts with their names, for messages.
std::vector<std::pair<const char*, const TParteBoleto*>> Partes(const TModeloBoleto& m)
{
    // The pointers lead into m, so the model must outlive the returned vector. Callers keep it in
    // a named variable; a temporary passed in the head of a range-for would leave them dangling.
    return { { "Entrega", &m.Entrega }, { "Recibo", &m.Recibo }, { "Registro", &m.Registro },
        { "Compensacao", &m.Compensacao } };
}

} // namespace

// Bank 399 changes form with CobrancaRegistrada, while 104 keeps its own form under both values.
// The code "1", written without leading zeros, ends in the standard form.
TEST_F(ModeloBoleto, EscolhaDoLayout)
{
    const struct
    {
        const char* banco;
        int registrada;
        TLayoutBoleto layout;
    } casos[] = {
        { "399", 0, TLayoutBoleto::TBoletoSemRegistro },
        { "399", 1, TLayoutBoleto::TBoleto },
        { "104", 1, TLayoutBoleto::TBoleto104 },
        { "104", 0, TLayoutBoleto::TBoleto104 },
        { "021", 1, TLayoutBoleto::TBoleto021 },
        { "341", 0, TLayoutBoleto::TBoleto },
        { "1", 1, TLayoutBoleto::TBoleto },
    };
    for (const auto& c : casos) {
        TbqTitulo t = TituloBoleto(c.banco);
        t.CobrancaRegistrada = c.registrada;
        // The choice is checked twice: as EscolherLayout returns it and as PrepararLayout records
        // it in the model. A form built under another layout's name would show here.
        EXPECT_EQ(EscolherLayout(t), c.layout) << c.banco << " " << c.registrada;
        EXPECT_EQ(PrepararLayout(t).Layout, c.layout) << c.banco << " " << c.registrada;
    }
}

TEST_F(ModeloBoleto, HsbcRegistradoNoLayoutPadraoComPDEReal)
{
    TbqTitulo t = TituloBoleto("399");
    const TModeloBoleto m = PrepararLayout(t);
    // Neither print flag is touched in this test, yet Entrega and Registro are checked too: a part
    // is expected to carry its texts whether or not it is enabled for printing.
    for (const auto& [nome, p] : Partes(m)) {
        EXPECT_EQ(p->txtEspecieDocumento, "PD") << nome;
        EXPECT_EQ(p->txtEspecieMoeda, "REAL") << nome;
        EXPECT_EQ(p->Logotipo, "399") << nome;
        EXPECT_EQ(p->txtNomeBanco, "HSBC") << nome;
        EXPECT_EQ(p->lblLocalPagamento,
            "Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
        EXPECT_EQ(p->txtCodigoBaixa, p->txtNossoNumero) << nome;
    }
    // Registered: the bank writes agency and account, and the nosso numero with its digit.
    EXPECT_EQ(m.Recibo.txtAgenciaCodigoCedente, "1234/98765-04");
    // The ten digits are a literal and the check digit is asked of the title, so this pins the
    // pattern number, hyphen, digit and leaves the digit's arithmetic to other tests.
    EXPECT_EQ(m.Recibo.txtNossoNumero, "0012345678-" + t.CalcularDigitoNossoNumero());
}

TEST_F(ModeloBoleto, SicoobMostraOLogotipoEONomeVazio)
{
    TbqTitulo t = TituloBoleto("756");
    t.ImprimeComprovanteEntrega = aSim;
    const TModeloBoleto m = PrepararLayout(t);
    for (const auto& [nome, p] : Partes(m)) {
        EXPECT_EQ(p->Logotipo, "756") << nome;
        EXPECT_TRUE(p->LogotipoNaFrente) << nome;
        // The logo takes the place of the name, so the text must be empty. The same empty name
        // explains the payment caption below: for bank 237 it ends in "Agência BRADESCO S.A.)",
        // here nothing stands before the parenthesis and the blank stays.
        EXPECT_EQ(p->txtNomeBanco, "") << nome;
        EXPECT_EQ(p->txtCodigoBanco, "756-0") << nome;
        EXPECT_EQ(p->lblLocalPagamento,
            "Local de Pagamento (Pagável preferencialmente em qualquer Agência )")
            << nome;
    }
}

TEST_F(ModeloBoleto, ComprovanteEFichaDeRegistroSoQuandoPedidos)
{
    TbqTitulo t = TituloBoleto("341");
    TModeloBoleto m = PrepararLayout(t);
    // With nothing asked for, the payer's receipt and the compensation slip are on and the other
    // two parts are off.
    EXPECT_FALSE(m.Entrega.Habilitada);
    EXPECT_TRUE(m.Recibo.Habilitada);
    EXPECT_FALSE(m.Registro.Habilitada);
    EXPECT_TRUE(m.Compensacao.Habilitada);

    // The same title is changed and prepared again. The two options have separate enumerators,
    // aSim for the delivery receipt and tSim for the registration form.
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    m = PrepararLayout(t);
    EXPECT_TRUE(m.Entrega.Habilitada);
    EXPECT_TRUE(m.Registro.Habilitada);
}

TEST_F(ModeloBoleto, OrdemDasInstrucoes)
{
    // Builds a fresh title with one line of its own and one source of a generated line, the
    // protest date. Two lines are enough to show which group comes first.
    const auto instrucoes = [](const char* banco, int geradas) {
        TbqTitulo t = TituloBoleto(banco);
        t.Instrucoes = { "Linha do título" };
        // An integer used as a flag: 1 adds the generated lines; with 0 the protest date below
        // produces no text.
        t.GeraObsevacaoPadraoVariaveis = geradas;
        t.DataProtesto = TDateTime::FromDate(2026, 4, 1);
        return Linhas(PrepararLayout(t).Recibo.txtInstrucoes);
    };
    using V = std::vector<std::string>;
    // Bank 329 lists its own lines first, every other bank after the generated ones.
    EXPECT_EQ(instrucoes("329", 1), (V { "Linha do título", "Protestar em 01/04/2026" }));
    EXPECT_EQ(instrucoes("341", 1), (V { "Protestar em 01/04/2026", "Linha do título" }));
    // Banks 021 and 104 have forms of their own, so these two cases check that the order holds
    // there as well as in the standard form used for 341.
    EXPECT_EQ(instrucoes("021", 1), (V { "Protestar em 01/04/2026", "Linha do título" }));
    EXPECT_EQ(instrucoes("104", 1), (V { "Protestar em 01/04/2026", "Linha do título" }));
    // Without the flag only the title's own lines.
    EXPECT_EQ(instrucoes("341", 0), (V { "Linha do título" }));
}

TEST_F(ModeloBoleto, LinhasGeradas)
{
    TbqTitulo t = TituloBoleto("341");
    // Emptied so that the expected list holds generated lines and nothing else.
    t.Instrucoes = {};
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataProtesto = TDateTime::FromDate(2026, 4, 1);
    // Amounts are built from cents: 1050 prints as "10,50" and 123456 as "1.234,56", with a point
    // for thousands and a comma for decimals.
    t.ValorAbatimento = Currency::FromCents(1050);
    t.ValorDesconto = Currency::FromCents(123456);
    t.DataDesconto = TDateTime::FromDate(2026, 3, 10);
    t.ValorMoraJuros = Currency::FromCents(41);
    t.DataMoraJuros = TDateTime::FromDate(2026, 3, 16);
    // The whole list is compared, so the sequence protest, rebate, discount, interest is pinned
    // along with the wording.
    EXPECT_EQ(Linhas(PrepararLayout(t).Recibo.txtInstrucoes),
        (std::vector<std::string> {
            "Protestar em 01/04/2026",
            // Without a rebate date, until the due date.
            "Conceder abatimento de R$ 10,50 para pagamento até 15/03/2026",
            "Conceder desconto de R$ 1.234,56 para pagamento até 10/03/2026",
            "Cobrar juros de R$ 0,41 por dia de atraso para pagamento a partir de 16/03/2026",
        }));

    // Second pass over the same title, with dates removed. No protest date means no protest line.
    // A discount or interest without a date keeps its line and loses the ending, unlike the
    // rebate, which fell back on the due date above and now shows its own date.
    t.DataProtesto = {};
    t.DataAbatimento = TDateTime::FromDate(2026, 3, 1);
    t.DataDesconto = {};
    t.DataMoraJuros = {};
    EXPECT_EQ(Linhas(PrepararLayout(t).Recibo.txtInstrucoes),
        (std::vector<std::string> {
            "Conceder abatimento de R$ 10,50 para pagamento até 01/03/2026",
            "Conceder desconto de R$ 1.234,56",
            "Cobrar juros de R$ 0,41 por dia de atraso",
        }));
}

TEST_F(ModeloBoleto, LinhasFiduciariasDoCorrespondente320)
{
    // One bank for each form that prints these lines: 341 for the standard one, 104 for its own,
    // 399 for the unregistered one.
    for (const char* banco : { "341", "104", "399" }) {
        TbqTitulo t = TituloBoleto(banco);
        // Bank 399 reaches its unregistered form only with 0; with 1 the standard form would be
        // tested twice. The std::string is needed because == between two const char* compares
        // addresses, not text.
        t.CobrancaRegistrada = std::string(banco) == "399" ? 0 : 1;
        t.Instrucoes = { "Própria" };
        t.Cedente.ContaBancaria.BancoCorrespondente = "320";
        // The title's own line stays first and the three fiduciary lines follow. They carry the
        // beneficiary's name in its original case and the CNPJ as bare digits, unlike the
        // upper-case name in txtNomeCedente.
        EXPECT_EQ(Linhas(PrepararLayout(t).Compensacao.txtInstrucoes),
            (std::vector<std::string> {
                "Própria",
                "Titulo cedido fiduciariamente, não pagar diretamente a Frigorífico Korvo Ltda",
                "Frigorífico Korvo Ltda CNPJ: 12345678000190",
                "Rodovia BR 163, km 12 - 79000000 Distrito Industrial Campo Grande MS",
            }))
            << banco;
    }
    // Bank 021's form has no fiduciary lines.
    TbqTitulo banestes = TituloBoleto("021");
    banestes.Instrucoes = { "Própria" };
    // The same correspondent as above, so the absence of the lines comes from the form and not
    // from the account's data.
    banestes.Cedente.ContaBancaria.BancoCorrespondente = "320";
    EXPECT_EQ(Linhas(PrepararLayout(banestes).Recibo.txtInstrucoes),
        (std::vector<std::string> { "Própria" }));
}

TEST_F(ModeloBoleto, OrdemDosErros)
{
    // Prepares a title with the given nosso numero and digit flag and returns the text of the
    // error raised. When several things are wrong at once, the text shows which check came first.
    const auto preparar = [](const char* banco, const char* nn, int digito) {
        return Mensagem([&] {
            TbqTitulo t = TituloBoleto(banco);
            t.NossoNumero = nn;
            t.Cedente.ContaBancaria.ImprimirDigitoBoleto = digito;
            PrepararLayout(t);
        });
    };
    // A bank without plug-in: its name is asked first; with the digit printed, the digit.
    EXPECT_EQ(preparar("999", "123", 0), "O banco 999 não está disponível");
    // Same bank and number as the case before; only the digit flag differs. Printing the digit
    // brings in an earlier request to the bank, and so another message.
    EXPECT_EQ(preparar("999", "123", 1), "Os boletos para o banco 999 não estão disponíveis");
    // The nosso numero is checked before anything reaches the bank.
    EXPECT_EQ(preparar("999", "", 1), "Nosso Número em branco ou Inválido ()!");
    // A zero counts as not filled in. The message quotes the number as it was given, so in the
    // next case the three blanks appear untrimmed between the parentheses.
    EXPECT_EQ(preparar("341", "0", 0), "Nosso Número em branco ou Inválido (0)!");
    EXPECT_EQ(preparar("341", "   ", 0), "Nosso Número em branco ou Inválido (   )!");
    // Far beyond any integer: judged on the text.
    EXPECT_EQ(preparar("104", "000000000000000000000000", 0),
        "Nosso Número em branco ou Inválido (000000000000000000000000)!");
    EXPECT_EQ(preparar("399", "0", 0), "Nosso Número em branco ou Inválido (0)!");

    TbqTitulo letras = TituloBoleto("341");
    // Neither blank nor zero, so it gets past the "em branco" message and fails as a conversion.
    // Here the type of the exception is checked, not its text.
    letras.NossoNumero = "12A4";
    EXPECT_THROW(PrepararLayout(letras), ConvertError);
}

TEST_F(ModeloBoleto, NossoNumeroLongoNaoTransborda)
{
    TbqTitulo t = TituloBoleto("104");
    // Seventeen digits, far above the 32-bit limit of 2147483647. A double would not do either:
    // the number is odd and lies above 2^53 = 9007199254740992, where odd integers are no longer
    // exact. It has to come out digit for digit.
    t.NossoNumero = "14000000000000001";
    EXPECT_EQ(PrepararLayout(t).Recibo.txtNossoNumero,
        "14000000000000001-" + t.CalcularDigitoNossoNumero());
}

TEST_F(ModeloBoleto, TituloDoRelatorio)
{
    // The expected title starts with a blank in the standard form and without one in the
    // unregistered form below. Names keep their original case here, while the boxes of the slip
    // print them in capitals.
    TbqTitulo t = TituloBoleto("341");
    EXPECT_EQ(PrepararLayout(t).Titulo,
        " Cobrança - NF4521  Banco Itaú S.A. - Sacado: José da Silva Açougue");
    TbqTitulo hsbc = TituloBoleto("399");
    hsbc.CobrancaRegistrada = 0;
    EXPECT_EQ(
        PrepararLayout(hsbc).Titulo, "Cobrança - NF4521  HSBC - Sacado: José da Silva Açougue");
}

TEST_F(ModeloBoleto, CamposDoRecibo)
{
    TbqTitulo t = TituloBoleto("341");
    t.AceiteDocumento = adSim;
    t.Cedente.ContaBancaria.CIP = "123";
    const TModeloBoleto m = PrepararLayout(t);
    // A reference into m, which is a named variable and lives to the end of the test.
    const TParteBoleto& r = m.Recibo;
    EXPECT_EQ(r.txtDataVencimento, "15/03/2026");
    EXPECT_EQ(r.txtDataDocumento, "13/02/2026");
    EXPECT_EQ(r.txtDataProcessamento, "20/02/2026");
    EXPECT_EQ(r.txtValorDocumento, "1.234,56");
    EXPECT_EQ(r.txtNumeroDocumento, "NF4521");
    EXPECT_EQ(r.txtAceite, "S");
    EXPECT_EQ(r.txtEspecieDocumento, "DM");
    EXPECT_EQ(r.txtEspecieMoeda, "R$");
    EXPECT_EQ(r.txtCIP, "123");
    EXPECT_EQ(r.txtLocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(r.txtLocalPagamentoFonte, 8);
    EXPECT_EQ(r.txtNomeCedente, "FRIGORÍFICO KORVO LTDA");
    // The address box is hidden because this title gives no address for the beneficiary;
    // NomeEEnderecoDoBeneficiario fills it in and expects the box to show.
    EXPECT_FALSE(r.txtEnderecoCedenteVisivel);
    EXPECT_EQ(r.txtAgenciaCodigoCedente, "1234/54321-9");
    EXPECT_EQ(r.txtCodigoBaixa, r.txtNossoNumero);
    // Upper-casing must reach accented letters: "José" becomes "JOSÉ" and "Açougue" becomes
    // "AÇOUGUE". A conversion limited to ASCII would leave é and ç small.
    EXPECT_EQ(r.txtSacadoNome, "JOSÉ DA SILVA AÇOUGUE");
    EXPECT_EQ(r.txtSacadoCPFCGC, "CPF: 123.456.789-01");
    // The runs of blanks are part of the expected text: three before the complement here, four
    // between the postal code, district, city and state below.
    EXPECT_EQ(r.txtSacadoRuaNumeroComplemento, "RUA DAS FLORES, 100   SALA 2");
    EXPECT_EQ(r.txtSacadoCEPBairroCidadeEstado, "01310-100    BELA VISTA    SÃO PAULO    SP");
    EXPECT_EQ(r.lblInstrucoes,
        "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
        "beneficiário.)");
    EXPECT_EQ(Linhas(r.txtInstrucoes),
        (std::vector<std::string> {
            "Não receber após 30 dias do vencimento", "Multa de 2% após o vencimento" }));
    // Always empty.
    EXPECT_EQ(r.txtQuantidadeMoeda, "");
    EXPECT_EQ(r.txtValorMoeda, "");
    EXPECT_EQ(r.txtValorDescontoAbatimentoB, "");
    EXPECT_EQ(r.txtValorMoraMulta, "");
    // Not given: empty, not zero.
    EXPECT_EQ(r.txtValorDescontoAbatimento, "");
    EXPECT_EQ(r.txtValorCobrado, "");
    EXPECT_EQ(r.txtValorMoraMultaB, "");
    // No guarantor: caption and fields emptied.
    EXPECT_EQ(r.lblSacadoAvalista, "");
    EXPECT_EQ(r.txtSacadoAvalistaNome, "");
    // The heading, not the digitable line.
    EXPECT_TRUE(r.lblReciboSacadoVisivel);
    EXPECT_EQ(r.lblReciboSacado, "Recibo do Pagador");
    EXPECT_FALSE(r.txtLinhaDigitavelVisivel);
    EXPECT_EQ(r.txtLinhaDigitavel, "");
    // Compensation slip: the title's barcode.
    TbqTitulo copia = TituloBoleto("341");
    // The expected code comes from a second title made by the same fixture function, one that
    // PrepararLayout has not touched.
    const TbqCobCodBar barras = copia.CodigoBarra();
    EXPECT_EQ(m.CodigoBarras, barras.Codigo);
    EXPECT_EQ(m.txtLinhaDigitavel3, barras.LinhaDigitavel());
}

// A date the title does not carry prints as an empty box, not as 30/12/1899.
TEST_F(ModeloBoleto, DataNaoInformadaFicaEmBranco)
{
    TbqTitulo t = TituloBoleto("341");
    // An empty date means "not given", as with the dates cleared in LinhasGeradas.
    t.DataDocumento = {};
    EXPECT_EQ(PrepararLayout(t).Recibo.txtDataDocumento, "");
}

TEST_F(ModeloBoleto, ValoresPositivosAparecem)
{
    TbqTitulo t = TituloBoleto("237");
    t.DescontoAbatimento = Currency::FromCents(500);
    t.ValorCobrado = Currency::FromCents(122956);
    t.ValorOutrosCreditos = Currency::FromCents(-100); // not above zero: empty
    // Binding a reference to a member of a model returned by value extends the life of the whole
    // model to the end of the scope, so r can be read below.
    const TParteBoleto& r = PrepararLayout(t).Recibo;
    EXPECT_EQ(r.txtValorDescontoAbatimento, "5,00");
    EXPECT_EQ(r.txtValorCobrado, "1.229,56");
    // This box takes its amount from ValorOutrosCreditos: 100 cents print as "1,00" in the next
    // test, while the negative amount here leaves it empty.
    EXPECT_EQ(r.txtValorMoraMultaB, "");
}

TEST_F(ModeloBoleto, ItauNaoRegistradoEsvaziaValoresELegendas)
{
    TbqTitulo t = TituloBoleto("341");
    // The three amounts are above zero, so the empty boxes below can only be due to the missing
    // registration.
    t.DescontoAbatimento = Currency::FromCents(500);
    t.ValorCobrado = Currency::FromCents(122956);
    t.ValorOutrosCreditos = Currency::FromCents(100);
    t.CobrancaRegistrada = 0;
    const TModeloBoleto m = PrepararLayout(t);
    for (const auto& [nome, p] : Partes(m)) {
        EXPECT_EQ(p->txtCarteira, "") << nome;
        EXPECT_EQ(p->txtValorDescontoAbatimento, "") << nome;
        EXPECT_EQ(p->txtValorCobrado, "") << nome;
        EXPECT_EQ(p->txtValorMoraMultaB, "") << nome;
        EXPECT_EQ(p->lblValorDescontoAbatimentoB, "") << nome;
        EXPECT_EQ(p->lblValorMoraMultaB, "") << nome;
    }
    // The same title with just the flag changed: the wallet, the amount and both captions must
    // come back.
    t.CobrancaRegistrada = 1;
    const TParteBoleto r = PrepararLayout(t).Recibo;
    EXPECT_EQ(r.txtCarteira, "017");
    EXPECT_EQ(r.txtValorMoraMultaB, "1,00");
    EXPECT_EQ(r.lblValorDescontoAbatimentoB, "(-) Outras Deduções");
    EXPECT_EQ(r.lblValorMoraMultaB, "(+) Outros Acréscimos");
}

TEST_F(ModeloBoleto, DocumentosDoPagadorEDoAvalista)
{
    // The kind of registration picks the format: eleven digits are split 3-3-3-2 for a CPF,
    // fourteen as 2-3-3/4-2 for a CNPJ. The third kind gets no prefix and prints the text as
    // given.
    const struct
    {
        const char* nome;
        TTipoInscricao tipo;
        const char* numero;
        const char* esperado;
    } casos[] = {
        { "CPF", tiPessoaFisica, "12345678901", "CPF: 123.456.789-01" },
        { "CNPJ", tiPessoaJuridica, "12345678000190", "CNPJ: 12.345.678/0001-90" },
        { "outro", tiOutro, "X-99", "X-99" },
    };
    for (const auto& c : casos) {
        TbqTitulo t = TituloBoleto("001");
        t.Sacado.TipoInscricao = c.tipo;
        t.Sacado.NumeroCPFCGC = c.numero;
        // The guarantor's document follows its own kind too.
        t.SacadoAvalista.Nome = "Avalista Ltda";
        t.SacadoAvalista.TipoInscricao = c.tipo;
        t.SacadoAvalista.NumeroCPFCGC = c.numero;
        const TParteBoleto r = PrepararLayout(t).Recibo;
        EXPECT_EQ(r.txtSacadoCPFCGC, c.esperado) << c.nome;
        EXPECT_EQ(r.txtSacadoAvalistaCPFCGC, c.esperado) << c.nome;
        EXPECT_EQ(r.txtSacadoAvalistaNome, "AVALISTA LTDA") << c.nome;
        // The blank at the end belongs to the expected caption.
        EXPECT_EQ(r.lblSacadoAvalista, "Sacador / Avalista ") << c.nome;
    }
}

TEST_F(ModeloBoleto, NomeEEnderecoDoBeneficiario)
{
    TbqTitulo t = TituloBoleto("341");
    t.ImprimeComprovanteEntrega = aSim;
    t.Cedente.EnderecoCedente = "Rodovia BR 163, km 12 - Campo Grande/MS";
    t.Cedente.ContaBancaria.BancoCorrespondente = "637";
    TModeloBoleto m = PrepararLayout(t);
    // Correspondent 637 adds the CNPJ, except on the delivery receipt.
    EXPECT_EQ(m.Recibo.txtNomeCedente, "FRIGORÍFICO KORVO LTDA      CNPJ: 12345678000190");
    EXPECT_EQ(m.Compensacao.txtNomeCedente, m.Recibo.txtNomeCedente);
    // The delivery receipt keeps the bare name under correspondent 637. Under 707, further down,
    // it gets the addition like the payer's receipt.
    EXPECT_EQ(m.Entrega.txtNomeCedente, "FRIGORÍFICO KORVO LTDA");
    EXPECT_TRUE(m.Recibo.txtEnderecoCedenteVisivel);
    EXPECT_EQ(m.Recibo.txtEnderecoCedente, "Rodovia BR 163, km 12 - Campo Grande/MS");

    t.Cedente.ContaBancaria.BancoCorrespondente = "707";
    m = PrepararLayout(t);
    EXPECT_EQ(m.Entrega.txtNomeCedente, "FRIGORÍFICO KORVO LTDA / BANCO DAYCOVAL S.A");
    EXPECT_EQ(m.Recibo.txtNomeCedente, "FRIGORÍFICO KORVO LTDA / BANCO DAYCOVAL S.A");
}

TEST_F(ModeloBoleto, LocalDePagamento)
{
    TbqTitulo bb = TituloBoleto("001");
    bb.LocalPagamento = "Pagável em qualquer banco";
    EXPECT_EQ(PrepararLayout(bb).Recibo.txtLocalPagamento, "PAGÁVEL EM QUALQUER BANCO");
    EXPECT_EQ(PrepararLayout(bb).Recibo.txtLocalPagamentoFonte, 7);
    // Bank 409 keeps the case of the text given in the title, where bank 001 prints the same text
    // in capitals.
    TbqTitulo unibanco = TituloBoleto("409");
    unibanco.LocalPagamento = "Pagável em qualquer banco";
    EXPECT_EQ(PrepararLayout(unibanco).Recibo.txtLocalPagamento, "Pagável em qualquer banco");
}

TEST_F(ModeloBoleto, LegendaDoLocalDePagamentoECodigoDoBanco)
{
    // The correspondent can change both results. Bank 237 alone names itself in the caption and
    // has code 237-2; with 229 the caption is cut short and the code stays; with 707 the caption
    // is cut short and the code becomes 237-4. The digit can also be a letter, as in 748-X.
    const struct
    {
        const char* banco;
        const char* correspondente;
        const char* legenda;
        const char* codigo;
    } casos[] = {
        { "341", "", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)",
            "341-7" },
        { "409", "", "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.", "409-0" },
        { "001", "", "Local de Pagamento", "001-9" },
        { "329", "", "Local de Pagamento", "329-8" },
        { "237", "229", "Local de Pagamento", "237-2" },
        { "237", "707", "Local de Pagamento", "237-4" },
        { "237", "",
            "Local de Pagamento (Pagável preferencialmente em qualquer Agência BRADESCO S.A.)",
            "237-2" },
        { "004", "",
            "Local de Pagamento (Pagável preferencialmente em qualquer Agência BANCO DO NORDESTE)",
            "004-3" },
        { "094", "", "Local de Pagamento (Pagável preferencialmente em qualquer Agência )",
            "094-1" },
        { "748", "", "Local de Pagamento (Pagável preferencialmente em qualquer Agência )",
            "748-X" },
    };
    for (const auto& c : casos) {
        TbqTitulo t = TituloBoleto(c.banco);
        t.Cedente.ContaBancaria.BancoCorrespondente = c.correspondente;
        const TModeloBoleto m = PrepararLayout(t);
        EXPECT_EQ(m.Compensacao.lblLocalPagamento, c.legenda) << c.banco << "/" << c.correspondente;
        EXPECT_EQ(m.Compensacao.txtCodigoBanco, c.codigo) << c.banco << "/" << c.correspondente;
    }
}

// Bank box of the standard form, in the payer's receipt and in the delivery receipt.
TEST_F(ModeloBoleto, CaixaDoBancoNoLayoutPadrao)
{
    // The first group of columns describes the payer's receipt, which the compensation slip must
    // match; the Entrega columns describe the delivery receipt. They differ for three banks: 212
    // has the logo in front only on the delivery receipt, 246 has font 10 there instead of 15, and
    // 033 has the name instead of the logo.
    const struct
    {
        const char* banco;
        const char* logotipo;
        bool naFrente;
        // Whether the name is printed at all; false expects an empty text. The name itself is read
        // from the title's bank in the loop.
        bool nome;
        double fonte;
        const char* logotipoEntrega;
        bool naFrenteEntrega;
        bool nomeEntrega;
        double fonteEntrega;
    } casos[] = {
        { "094", "094", true, false, 10, "094", true, false, 10 },
        { "457", "457", true, false, 10, "457", true, false, 10 },
        { "604", "604", true, false, 10, "604", true, false, 10 },
        { "329", "329", true, false, 10, "329", true, false, 10 },
        { "643", "643", true, false, 10, "643", true, false, 10 },
        { "224", "224", true, false, 10, "224", true, false, 10 },
        { "707", "707", true, false, 10, "707", true, false, 10 },
        { "756", "756", true, false, 10, "756", true, false, 10 },
        { "748", "748", true, false, 10, "748", true, false, 10 },
        { "653", "653", false, false, 10, "653", false, false, 10 },
        { "341", "341", false, false, 10, "341", false, false, 10 },
        { "212", "212", false, false, 15, "212", true, false, 15 },
        { "246", "246", false, false, 15, "246", false, false, 10 },
        { "033", "033", false, false, 15, "", false, true, 15 },
        { "356", "356", false, true, 10, "356", false, true, 10 },
        { "399", "399", false, true, 10, "399", false, true, 10 },
        { "004", "", false, true, 8, "", false, true, 8 },
        { "001", "", false, true, 10, "", false, true, 10 },
        { "237", "", false, true, 10, "", false, true, 10 },
        { "275", "", false, true, 10, "", false, true, 10 },
        { "347", "", false, true, 10, "", false, true, 10 },
        { "409", "", false, true, 10, "", false, true, 10 },
        { "422", "", false, true, 10, "", false, true, 10 },
        { "453", "", false, true, 10, "", false, true, 10 },
        { "479", "", false, true, 10, "", false, true, 10 },
        { "745", "", false, true, 10, "", false, true, 10 },
        // The standard form (ImagemBoleto) draws 021 and 104 by name.
        { "021", "", false, true, 10, "", false, true, 10 },
        { "104", "", false, true, 10, "", false, true, 10 },
    };
    for (const auto& c : casos) {
        TbqTitulo t = TituloBoleto(c.banco);
        t.ImprimeComprovanteEntrega = aSim;
        // Asks for the standard form directly, without the choice by bank. PrepararLayout would
        // send 021 and 104 to their own forms, and their rows here would not hold.
        const TModeloBoleto m = PrepararLayoutPadrao(t);
        const std::string nome = t.Cedente.ContaBancaria.Banco.Nome();
        EXPECT_EQ(m.Recibo.Logotipo, c.logotipo) << c.banco;
        EXPECT_EQ(m.Recibo.LogotipoNaFrente, c.naFrente) << c.banco;
        EXPECT_EQ(m.Recibo.txtNomeBanco, c.nome ? nome : "") << c.banco;
        EXPECT_EQ(m.Recibo.txtNomeBancoFonte, c.fonte) << c.banco;
        EXPECT_EQ(m.Compensacao.Logotipo, c.logotipo) << c.banco;
        EXPECT_EQ(m.Compensacao.txtNomeBanco, m.Recibo.txtNomeBanco) << c.banco;
        EXPECT_EQ(m.Entrega.Logotipo, c.logotipoEntrega) << c.banco;
        EXPECT_EQ(m.Entrega.LogotipoNaFrente, c.naFrenteEntrega) << c.banco;
        EXPECT_EQ(m.Entrega.txtNomeBanco, c.nomeEntrega ? nome : "") << c.banco;
        EXPECT_EQ(m.Entrega.txtNomeBancoFonte, c.fonteEntrega) << c.banco;
    }
}

TEST_F(ModeloBoleto, SantanderCarteira101ImprimeRCR)
{
    TbqTitulo t = TituloBoleto("033");
    // Wallet 101 is printed as letters; 102 below shows that another wallet of the same bank keeps
    // its number.
    t.Carteira = "101";
    EXPECT_EQ(PrepararLayout(t).Recibo.txtCarteira, "RCR");
    t.Carteira = "102";
    EXPECT_EQ(PrepararLayout(t).Recibo.txtCarteira, "102");
}

TEST_F(ModeloBoleto, LinhaDigitavelNoReciboQuandoPedida)
{
    TbqTitulo t = TituloBoleto("341");
    // The option is text, "1" for yes. The heading and the digitable line exclude each other on
    // the receipt: CamposDoRecibo checks the opposite state, with the heading visible and the line
    // empty.
    t.Cedente.LinhaDigitavelRecibPagador = "1";
    const TModeloBoleto m = PrepararLayout(t);
    EXPECT_FALSE(m.Recibo.lblReciboSacadoVisivel);
    EXPECT_TRUE(m.Recibo.txtLinhaDigitavelVisivel);
    EXPECT_EQ(m.Recibo.txtLinhaDigitavel, m.txtLinhaDigitavel3);
    EXPECT_EQ(m.Recibo.lblReciboPagador, "Recibo Pagador");
}

TEST_F(ModeloBoleto, ResponsabilidadeDoSacadorAvalista)
{
    TbqTitulo t = TituloBoleto("341");
    // "S" moves the responsibility in the caption from the beneficiary, as seen in CamposDoRecibo,
    // to the Sacador/Avalista.
    t.Cedente.ContaBancaria.BoletoResponsabilidade = "S";
    EXPECT_EQ(PrepararLayout(t).Recibo.lblInstrucoes,
        "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
        "Sacador/Avalista.)");
}

TEST_F(ModeloBoleto, Banestes)
{
    TbqTitulo t = TituloBoleto("021");
    t.ImprimeFichaRegistro = tSim;
    // Cleared so that the key on the slip must come from the preparation and not from a value
    // already in the title.
    t.ChaveASBACE.clear();
    const TModeloBoleto m = PrepararLayout(t);
    TbqTitulo copia = TituloBoleto("021");
    // The barcode has 44 digits and the free field is the last 25, so it starts at offset 19. It
    // is taken from a second title to keep the expectation independent of the prepared one.
    const std::string campoLivre = copia.CodigoBarra().Codigo.substr(19);
    // Never set on the title, the key shows on the three lower parts.
    EXPECT_EQ(m.Recibo.txtChaveASBACE, "CHAVE ASBACE: " + campoLivre);
    EXPECT_EQ(m.Registro.txtChaveASBACE, m.Recibo.txtChaveASBACE);
    EXPECT_EQ(m.Compensacao.txtChaveASBACE, m.Recibo.txtChaveASBACE);
    EXPECT_EQ(m.Entrega.txtChaveASBACE, "");
    // Preparing the slip also writes the key back into the title, which is why the title cannot be
    // passed as const.
    EXPECT_EQ(t.ChaveASBACE, campoLivre);
    for (const auto& [nome, p] : Partes(m)) {
        EXPECT_EQ(p->Logotipo, "021") << nome;
        EXPECT_EQ(p->txtNomeBanco, "") << nome;
        EXPECT_EQ(p->txtCodigoBanco, "021-3") << nome;
        EXPECT_EQ(p->lblLocalPagamento,
            "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)");
        EXPECT_EQ(p->txtEspecieMoeda, "R$") << nome;
        EXPECT_EQ(p->txtCodigoBaixa, p->txtNossoNumero) << nome;
    }
    // This form pads the account to eleven digits, so 54321 becomes 00000054321; the standard form
    // prints it unpadded, as in "1234/54321-9".
    EXPECT_EQ(m.Recibo.txtAgenciaCodigoCedente, "1234/00000054321-9");
}

TEST_F(ModeloBoleto, Caixa)
{
    TbqTitulo t = TituloBoleto("104");
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    t.Cedente.LinhaDigitavelRecibPagador = "0";
    TModeloBoleto m = PrepararLayout(t);
    // The digitable line on the payer's receipt even when not asked.
    EXPECT_EQ(m.Recibo.txtLinhaDigitavel4, m.txtLinhaDigitavel3);
    // Two empty texts would also be equal, so this makes the comparison above mean something.
    EXPECT_FALSE(m.txtLinhaDigitavel3.empty());
    for (const auto& [nome, p] : Partes(m)) {
        EXPECT_EQ(p->Logotipo, "104") << nome;
        EXPECT_EQ(p->txtNomeBanco, "") << nome;
        EXPECT_EQ(p->txtCodigoBanco, "104-0") << nome;
        EXPECT_EQ(p->lblLocalPagamento, "Local de Pagamento") << nome;
        EXPECT_EQ(p->lblInstrucoes, "Instruções (Texto de Responsabilidade do Beneficiário)")
            << nome;
        EXPECT_EQ(p->txtCodigoBaixa, p->txtNossoNumero) << nome;
    }
    EXPECT_EQ(m.Entrega.txtNomeBancoFonte, 10);
    EXPECT_EQ(m.Recibo.txtNomeBancoFonte, 15);

    t.Cedente.ContaBancaria.BoletoResponsabilidade = "S";
    m = PrepararLayout(t);
    EXPECT_EQ(m.Recibo.lblInstrucoes, "Instruções (Texto de Responsabilidade do Sacador/Avalista)");
    // The caption on the registration form ends in a full stop inside the parenthesis, the one on
    // the receipt does not; both spellings are pinned.
    EXPECT_EQ(
        m.Registro.lblInstrucoes, "Instruções (Texto de Responsabilidade do Sacador/Avalista.)");
}

TEST_F(ModeloBoleto, HsbcSemRegistro)
{
    TbqTitulo t = TituloBoleto("399");
    t.CobrancaRegistrada = 0;
    t.DataJuliana = "0746";
    // Thirteen digits, so the barcode check at the end can be followed: dropping the last three
    // leaves 1234567890, padded to 0001234567890. With the code padded to 0054321, the date 0746
    // and the closing 2, that gives 7 + 13 + 4 + 1 = 25 digits.
    t.NossoNumero = "1234567890123";
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    // Asked for on purpose: this form must ignore the request and keep the heading on the receipt,
    // as the last checks on Recibo show.
    t.Cedente.LinhaDigitavelRecibPagador = "1";
    const TModeloBoleto m = PrepararLayout(t);
    for (const auto& [nome, p] : Partes(m)) {
        // Bare nosso numero, though the account asks for the digit.
        EXPECT_EQ(p->txtNossoNumero, "1234567890123") << nome;
        EXPECT_EQ(p->txtAgenciaCodigoCedente, "54321") << nome;
        EXPECT_EQ(p->txtAceite, "") << nome;
        EXPECT_EQ(p->txtEspecieDocumento, "") << nome;
        EXPECT_EQ(p->txtDataProcessamento, "") << nome;
        EXPECT_EQ(p->txtCodigoBaixa, "") << nome;
        EXPECT_EQ(p->txtEspecieMoeda, "REAL") << nome;
        EXPECT_EQ(p->txtCodigoBanco, "399-9") << nome;
        EXPECT_EQ(p->Logotipo, "399") << nome;
        EXPECT_EQ(p->txtNomeBanco, "HSBC") << nome;
        // This form keeps the older words Cedente and Sacado in its captions, where the receipt in
        // CamposDoRecibo says "Recibo do Pagador".
        EXPECT_EQ(p->lblNomeCedente, "Cedente") << nome;
        EXPECT_EQ(p->lblSacado, "Sacado") << nome;
        EXPECT_EQ(p->lblAgenciaCodigoCedente, "Agência/Código Cedente") << nome;
        EXPECT_EQ(p->lblSacadoCPFCGC, "CPF/CNPJ do Sacado") << nome;
        EXPECT_EQ(p->lblInstrucoes,
            "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade "
            "do beneficiário.)");
    }
    EXPECT_EQ(m.Recibo.lblReciboSacado, "Recibo do Sacado");
    EXPECT_TRUE(m.Recibo.lblReciboSacadoVisivel);
    EXPECT_FALSE(m.Recibo.txtLinhaDigitavelVisivel);
    // The unregistered free field: code, nosso numero without its last three, Julian date, "2".
    EXPECT_EQ(m.CodigoBarras.substr(19),
        "0054321"
        "0001234567890"
        "0746"
        "2");
}

// The standard form of a bank 399 title that is not registered (ImagemBoleto
// always draws the standard form): no Código de Baixa, the code alone as agency.
TEST_F(ModeloBoleto, HsbcSemRegistroNoLayoutPadrao)
{
    TbqTitulo t = TituloBoleto("399");
    t.CobrancaRegistrada = 0;
    // Called directly, because PrepararLayout would choose the unregistered form for this title.
    const TModeloBoleto m = PrepararLayoutPadrao(t);
    EXPECT_EQ(m.Layout, TLayoutBoleto::TBoleto);
    EXPECT_EQ(m.Recibo.txtCodigoBaixa, "");
    EXPECT_EQ(m.Recibo.txtAgenciaCodigoCedente, "54321");
    // The standard form still prints the kind of document; the unregistered form leaves that box
    // empty.
    EXPECT_EQ(m.Recibo.txtEspecieDocumento, "PD");
}

TEST_F(ModeloBoleto, PrepararNaoMudaOTituloAlemDaChave)
{
    TbqTitulo t = TituloBoleto("104");
    t.ImprimeComprovanteEntrega = aSim;
    // A full copy taken before the call, to be compared field by field through the title's own ==.
    // For bank 104 the key must stay as it was too.
    const TbqTitulo antes = t;
    PrepararLayout(t);
    EXPECT_TRUE(t == antes);
}
