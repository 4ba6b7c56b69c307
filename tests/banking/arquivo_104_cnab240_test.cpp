// Bank 104: the layout dispatch and the CNAB 240 remittance and return.
// Expected records are put together by hand from the layout's tables.
#include "FixturaArquivos.h"
#include "RetornoCaixa240.h"

#include <gtest/gtest.h>

#include <map>

using namespace bq;
using namespace arquivos_teste;

namespace {

// Adds a protest date to the shared base title. The due date expected in segment P is 15 March
// 2026, so 25 March gives a protest term of ten days, which is the "110" at columns 221 to 223:
// code 1 and 10 days. Changing either date changes that field.
TbqTitulo TituloCaixa()
{
    TbqTitulo t = TituloDeArquivoCaixa();
    t.DataProtesto = TDateTime::FromDate(2026, 3, 25);
    return t;
}

// Tests build a collection with Cobranca, turn it into records with Gerar and compare columns. The
// return tests go the other way: they either write a file and call LerRetorno, or hand lines to
// the bank's reader through LerPeloBanco.
class Caixa240 : public PastaTemporaria
{
protected:
    // Tests that need titles of their own pass 0 and add them by hand. With three titles the nosso
    // numeros run on, so the third is 12345680. Each call in a test uses the same path,
    // remessa.rem, so a loop has to clear the file left by the round before.
    TbqCobranca Cobranca(int titulos = 1)
    {
        return Remessa(Caminho("remessa.rem"), laCNAB240, titulos, TituloCaixa());
    }

    std::vector<std::string> Gerar(TbqCobranca& cob)
    {
        // Without this, a failed generation in a loop could be hidden by the file the previous
        // round left on disk.
        fs::remove(cob.NomeArquivo);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns the lines.
        EXPECT_TRUE(cob.GerarRemessa());
        return LinhasCRLF(LerBytes(cob.NomeArquivo));
    }

    static bool LerPeloBanco(TbqCobranca& cob, const std::vector<std::string>& linhas)
    {
        // The namespace is needed: this member hides the free function of the same name, so an
        // unqualified call would look no further than the class and fail on the extra argument.
        return arquivos_teste::LerPeloBanco("104", cob, linhas);
    }
};

} // namespace

// Compares complete records, so a field that moves by one column or a filler that changes is
// caught even if its neighbours stay right. The pieces of each Registro give a 1-based start
// column and the text, and they cover columns 1 to 240 without a gap.
TEST_F(Caixa240, RemessaDeUmTituloPelaCobranca)
{
    TbqCobranca cob = Cobranca();
    const std::vector<std::string> linhas = Gerar(cob);
    // One title makes six records: file header, batch header, segments P and Q, batch trailer and
    // file trailer. The assertion is fatal because the indexes used below would run past the end
    // of a shorter file.
    ASSERT_EQ(linhas.size(), 6u);
    for (const auto& l : linhas)
        EXPECT_EQ(l.size(), 240u);

    // DVac: M11("01234" + "000000987654", 9) = 1.
    EXPECT_EQ(linhas[0],
        Registro(240,
            {
                { 1, "104" },
                { 4, "0000" },
                { 8, "0" },
                { 9, Brancos(9) },
                { 18, "2" },
                { 19, "12345678000195" },
                { 33, "0000000000123456" },
                { 49, Brancos(4) },
                { 53, "01234" },
                { 58, "5" },
                { 59, "000000987654" },
                { 71, "3" },
                { 72, "1" },
                { 73, "FRIGORIFICO KORVO LTDA" + Brancos(8) },
                { 103, "CAIXA ECONOMICA FEDERAL" + Brancos(7) },
                { 133, Brancos(10) },
                { 143, "1" },
                { 144, "05032026" },
                { 152, "140709" },
                { 158, "000042" },
                { 164, "030" },
                { 167, "00000" },
                { 172, Brancos(20) },
                { 192, Brancos(20) },
                { 212, Brancos(29) },
            }));
    // The batch header has 15 digits for the registration number where the file header has 14, so
    // the agreement, agency and account fields sit one column further right. The file number is
    // also wider here: eight digits at 184 against six at 158.
    EXPECT_EQ(linhas[1],
        Registro(240,
            {
                { 1, "104" },
                { 4, "0001" },
                { 8, "1" },
                { 9, "R" },
                { 10, "01" },
                { 12, "00" },
                { 14, "020" },
                { 17, " " },
                { 18, "2" },
                { 19, "012345678000195" },
                { 34, "0000000000123456" },
                { 50, Brancos(4) },
                { 54, "01234" },
                { 59, "5" },
                { 60, "000000987654" },
                { 72, "3" },
                { 73, "1" },
                { 74, "FRIGORIFICO KORVO LTDA" + Brancos(8) },
                { 104, Brancos(80) },
                { 184, "00000042" },
                { 192, "05032026" },
                { 200, Brancos(41) },
            }));
    // Segment P holds the title's own data. The document number appears twice, padded differently:
    // at 63 it is filled with zeros on the left to 11 characters ("0000NF123/1"), at 196 with
    // blanks on the right to 25. Amounts are in cents without a separator, so 123456 at column 86
    // stands for 1234.56. Interest has a value but no date, hence the eight zeros after its code.
    EXPECT_EQ(linhas[2],
        Registro(240,
            {
                { 1, "104" },
                { 4, "0001" },
                { 8, "3" },
                { 9, "00001" },
                { 14, "P" },
                { 15, " " },
                { 16, "01" },
                { 18, "01234" },
                { 23, "5" },
                { 24, "000000987654" },
                { 36, "3" },
                { 37, "1" },
                { 38, Brancos(9) },
                { 47, "00012345678" },
                { 58, "111" },
                { 61, "22" },
                { 63, "0000NF123/1" },
                { 74, Brancos(4) },
                { 78, "15032026" },
                { 86, "000000000123456" },
                { 101, "00000" },
                { 106, " " },
                { 107, "02" },
                { 109, "N" },
                { 110, "01032026" },
                { 118, "1" + Zeros(8) + "000000000000041" },
                { 142,
                    "1"
                    "10032026"
                    "000000000001234" },
                { 166, Zeros(15) },
                { 181, "000000000000500" },
                { 196, "NF123/1" + Brancos(18) },
                { 221, "110" },
                { 224, "2000" },
                { 228, "09" },
                { 230, Brancos(11) },
            }));
    // Segment Q holds the payer and repeats the movement code of its P. Its sequence number is 2,
    // since P and Q are counted separately. The 11-digit registration number is filled with zeros
    // to 15, and the district just fits its 15 columns.
    EXPECT_EQ(linhas[3],
        Registro(240,
            {
                { 1, "104" },
                { 4, "0001" },
                { 8, "3" },
                { 9, "00002" },
                { 14, "Q" },
                { 15, " " },
                { 16, "01" },
                { 18, "1" },
                { 19, "000012345678909" },
                { 34, "JOAO DA SILVA CAO" + Brancos(23) },
                { 74, "RUA DAS FLORES 100 APTO 12" + Brancos(14) },
                { 114, "JARDIM PAULISTA" },
                { 129, "01310100" },
                { 137, "SAO PAULO" + Brancos(6) },
                { 152, "SP" },
                { 154, "0" },
                { 155, Zeros(15) },
                { 170, Brancos(71) },
            }));
    // The count at 18 takes in the batch's own header and trailer: header, P, Q and trailer make
    // 4.
    EXPECT_EQ(linhas[4],
        Registro(240,
            {
                { 1, "104" },
                { 4, "0001" },
                { 8, "5" },
                { 9, Brancos(9) },
                { 18, "000004" },
                { 24, Zeros(6) },
                { 30, Zeros(17) },
                { 47, Brancos(23) },
                { 70, Zeros(6) },
                { 76, Zeros(17) },
                { 93, Brancos(148) },
            }));
    // One batch and six records. The record count covers the whole file, this trailer included, so
    // it is two more than the batch's count of 4.
    EXPECT_EQ(linhas[5],
        Registro(240,
            {
                { 1, "104" },
                { 4, "9999" },
                { 8, "9" },
                { 9, Brancos(9) },
                { 18, "000001" },
                { 24, "000006" },
                { 30, Brancos(211) },
            }));
}

// Guards the counters that a single title cannot tell apart. Segment numbers run through the whole
// batch and do not start again at each title, so the third title has segments 5 and 6.
TEST_F(Caixa240, SequenciasEContagensComTresTitulos)
{
    TbqCobranca cob = Cobranca(3);
    const auto linhas = Gerar(cob);
    // Two headers, three P and Q pairs and two trailers: 2 + 6 + 2 = 10.
    ASSERT_EQ(linhas.size(), 10u);
    for (int i = 0; i < 6; ++i) {
        // The segments begin at index 2, after the two headers. Even values of i are P records and
        // odd ones Q.
        const std::string& s = linhas[static_cast<std::size_t>(i) + 2];
        EXPECT_EQ(Campo(s, 9, 13), "0000" + std::to_string(i + 1));
        EXPECT_EQ(Campo(s, 14, 14), i % 2 ? "Q" : "P");
    }
    // Index 6 is the third title's P, as the P records stand at 2, 4 and 6.
    EXPECT_EQ(Campo(linhas[6], 47, 57), "00012345680");
    // Six segments plus the batch header and trailer give 8; adding the file header and trailer
    // gives the 10 checked next.
    EXPECT_EQ(Campo(linhas[8], 18, 23), "000008");
    EXPECT_EQ(Campo(linhas[9], 24, 29), "000010");
}

// The test marker goes in columns 192 to 211 of the file header, which the first test expects
// blank for an ordinary remittance. The text takes 13 of the 20 columns.
TEST_F(Caixa240, RemessaDeTeste)
{
    TbqCobranca cob = Cobranca();
    cob.TipoMovimento = tmRemessaTeste;
    EXPECT_EQ(Campo(Gerar(cob)[0], 192, 211), "REMESSA-TESTE" + Brancos(7));
}

TEST_F(Caixa240, JurosEDesconto)
{
    // One amount and one date are used for both interest and discount, so each row shows how the
    // two fields differ for the same input. Each expected string is 24 columns: a code, an
    // eight-digit date and 15 digits of cents.
    struct Caso
    {
        const char* nome;
        std::int64_t centavos;
        TDateTime data;
        const char* juros; // 118-141
        const char* desconto; // 142-165
    };
    // A zero amount drops the date even when one is given, and the code then differs: 4 for
    // interest, 0 for discount. With an amount, both use code 1, and a missing date becomes eight
    // zeros without the value being lost.
    const Caso casos[] = {
        { "sem valor", 0, TDateTime::FromDate(2026, 3, 20),
            "4"
            "00000000"
            "000000000000000",
            "0"
            "00000000"
            "000000000000000" },
        { "valor sem data", 150, TDateTime(),
            "1"
            "00000000"
            "000000000000150",
            "1"
            "00000000"
            "000000000000150" },
        { "valor com data", 150, TDateTime::FromDate(2026, 3, 20),
            "1"
            "20032026"
            "000000000000150",
            "1"
            "20032026"
            "000000000000150" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TbqCobranca cob = Cobranca(0);
        TbqTitulo t = TituloCaixa();
        t.ValorMoraJuros = Currency::FromCents(c.centavos);
        t.DataMoraJuros = c.data;
        t.ValorDesconto = Currency::FromCents(c.centavos);
        t.DataDesconto = c.data;
        cob.Titulos.Add(t);
        // Index 2 is segment P, after the file and batch headers; at() throws if the file came out
        // short.
        const std::string p = Gerar(cob).at(2);
        EXPECT_EQ(Campo(p, 118, 141), c.juros);
        EXPECT_EQ(Campo(p, 142, 165), c.desconto);
    }
}

// Terms are written as days after the due date: a code and two digits for protest, then a code and
// three digits for write-off. The cases sit on both sides of zero and of the largest number each
// field can hold.
TEST_F(Caixa240, PrazosDeProtestoEBaixa)
{
    // Must stay equal to the due date of the title that TituloCaixa returns, because the day
    // counts in the table are measured from it.
    const TDateTime venc = TDateTime::FromDate(2026, 3, 15);
    const auto dias = [&](int n) { return TDateTime::FromDayNumber(venc.DayNumber() + n); };
    struct Caso
    {
        const char* nome;
        TDateTime protesto, baixa;
        const char* esperado; // 221-227, or the refusal
    };
    // Ten and thirty days read as 1 10 1 030. A date on or before the due date gives the same
    // digits as no date, 3 00 2 000. 99 and 999 days still fit; one day more needs another digit,
    // and the remittance is refused rather than written with a cut number.
    const Caso casos[] = {
        { "sem datas", TDateTime(), TDateTime(), "3002000" },
        { "dez dias", dias(10), dias(30), "1101030" },
        { "no vencimento", venc, venc, "3002000" },
        { "antes do vencimento", dias(-5), dias(-1), "3002000" },
        { "maiores que cabem", dias(99), dias(999), "1991999" },
        { "protesto de 100 dias", dias(100), TDateTime(),
            "O prazo de protesto (100 dias após o vencimento) não cabe nos 2 dígitos do arquivo "
            "remessa - "
            "Nosso número: 12345678 / Seu número: NF123/1" },
        { "baixa de 1000 dias", TDateTime(), dias(1000),
            "O prazo de baixa (1000 dias após o vencimento) não cabe nos 3 dígitos do arquivo "
            "remessa - "
            "Nosso número: 12345678 / Seu número: NF123/1" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TbqCobranca cob = Cobranca(0);
        TbqTitulo t = TituloCaixa();
        t.DataProtesto = c.protesto;
        t.DataBaixa = c.baixa;
        cob.Titulos.Add(t);
        // The rounds share one path, so the check that a refusal leaves no file means something
        // only if the earlier file is gone.
        fs::remove(cob.NomeArquivo);
        const std::string msg = Mensagem([&] { cob.GerarRemessa(); });
        // Both outcomes are compared with the same field, so a wrong outcome cannot pass: an
        // unexpected refusal does not match seven digits, and an unexpected file does not match a
        // message.
        if (msg == "(nada levantado)")
            EXPECT_EQ(Campo(LinhasCRLF(LerBytes(cob.NomeArquivo)).at(2), 221, 227), c.esperado);
        else {
            EXPECT_EQ(msg, c.esperado);
            EXPECT_FALSE(fs::exists(cob.NomeArquivo));
        }
    }
}

// The same type is coded differently by record: tiOutro is 3 in the two headers and 9 in segment
// Q.
TEST_F(Caixa240, TiposDeInscricao)
{
    TbqCobranca cob = Cobranca(0);
    TbqTitulo t = TituloCaixa();
    t.Cedente.TipoInscricao = tiOutro;
    t.Sacado.TipoInscricao = tiOutro;
    cob.Titulos.Add(t);
    // The same variable is changed and added again. This works because the collection keeps its
    // own copy: the first Q is still expected to show 9, not the type set here.
    t.Cedente.TipoInscricao = tiPessoaFisica;
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    cob.Titulos.Add(t);
    const auto linhas = Gerar(cob);
    // The headers take the beneficiary from the first title; the second title's tiPessoaFisica
    // does not show up in them.
    EXPECT_EQ(Campo(linhas[0], 18, 18), "3");
    EXPECT_EQ(Campo(linhas[1], 18, 18), "3");
    EXPECT_EQ(Campo(linhas[3], 18, 18), "9");
    // Index 5 is the second title's Q: two headers, then P and Q of the first title and P of the
    // second.
    EXPECT_EQ(Campo(linhas[5], 18, 18), "2");
}

// Walks whole enumerations instead of picking samples, so a value without a code is tested too.
// Movements are tried one file at a time because a bad one refuses the file; kinds of document can
// share a file because an unlisted one has a fallback code.
TEST_F(Caixa240, CodigosDeMovimentoEspecieEEmissao)
{
    // The events a remittance accepts. Two of them share code 31, so the code alone does not tell
    // them apart. An event that is not in this map, such as one that belongs to a return, must be
    // refused.
    const std::map<TTipoOcorrencia, std::string> movimentos = {
        { toRemessaRegistrar, "01" },
        { toRemessaBaixar, "02" },
        { toRemessaConcederAbatimento, "04" },
        { toRemessaCancelarAbatimento, "05" },
        { toRemessaAlterarVencimento, "06" },
        { toRemessaConcederDesconto, "07" },
        { toRemessaCancelarDesconto, "08" },
        { toRemessaProtestar, "09" },
        { toRemessaCancelarInstrucaoProtesto, "10" },
        { toRemessaDispensarJuros, "31" },
        { toRemessaAlterarNomeEnderecoSacado, "31" },
    };
    // Kinds left out of this map are expected as 99, not refused.
    const std::map<TEspecieDocumento, std::string> especies = {
        { edCheque, "01" },
        { edDuplicataMercantil, "02" },
        { edDuplicataMercantialIndicacao, "03" },
        { edDuplicataServico, "04" },
        { edDuplicataServicoIndicacao, "05" },
        { edDuplicataRural, "06" },
        { edLetraCambio, "07" },
        { edNotaCreditoComercial, "08" },
        { edNotaCreditoExportacao, "09" },
        { edNotaCreditoIndustrial, "10" },
        { edNotaCreditoRural, "11" },
        { edNotaPromissoria, "12" },
        { edNotaPromissoriaRural, "13" },
        { edTriplicataMercantil, "14" },
        { edTriplicataServico, "15" },
        { edNotaSeguro, "16" },
        { edRecibo, "17" },
        { edFatura, "18" },
        { edNotaDebito, "19" },
        { edApoliceSeguro, "20" },
        { edMensalidadeEscolar, "21" },
        { edParcelaConsorcio, "22" },
    };
    // Indexed by the numeric value of TEmissaoBoleto, 0 to 3, so reordering that enumeration
    // breaks the match.
    const char* emissoes[] = { "11", "22", "41", "52" };

    // The bound is the last event tried. An enumerator placed after toRetornoOutrasOcorrencias
    // would not be tested until the bound is moved.
    for (int o = 0; o <= toRetornoOutrasOcorrencias; ++o) {
        SCOPED_TRACE(o);
        TbqCobranca cob = Cobranca();
        cob.Titulos[0].TipoOcorrencia = static_cast<TTipoOcorrencia>(o);
        const auto it = movimentos.find(static_cast<TTipoOcorrencia>(o));
        if (it == movimentos.end()) {
            // An accepted event in an earlier round has left a file at this path, which would make
            // the check below fail for the wrong reason.
            fs::remove(cob.NomeArquivo);
            EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
                "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: NF123/1");
            EXPECT_FALSE(fs::exists(cob.NomeArquivo));
            continue;
        }
        const auto linhas = Gerar(cob);
        EXPECT_EQ(Campo(linhas.at(2), 16, 17), it->second);
        // The movement code has to agree in both segments of the title, so Q is checked as well as
        // P.
        EXPECT_EQ(Campo(linhas.at(3), 16, 17), it->second);
    }

    TbqCobranca cob = Cobranca(0);
    // One title per kind of document, with the issue type changing in a cycle of four and
    // acceptance in a cycle of three. The next loop works out the expected values from the same
    // index.
    for (int e = 0; e <= edWarrant; ++e) {
        TbqTitulo t = TituloCaixa();
        t.EspecieDocumento = static_cast<TEspecieDocumento>(e);
        t.EmissaoBoleto = static_cast<TEmissaoBoleto>(e % 4);
        t.AceiteDocumento = e % 3 ? adNao : adSim;
        cob.Titulos.Add(t);
    }
    const auto linhas = Gerar(cob);
    for (int e = 0; e <= edWarrant; ++e) {
        SCOPED_TRACE(e);
        // Title e has its P at 2 + 2e, after the two headers and the pairs before it. For e = 5
        // that is index 12, with issue code emissoes[1], "22", and acceptance "N", as 5 % 3 is not
        // zero.
        const std::string& p = linhas.at(static_cast<std::size_t>(2 + 2 * e));
        const auto it = especies.find(static_cast<TEspecieDocumento>(e));
        EXPECT_EQ(Campo(p, 107, 108), it == especies.end() ? "99" : it->second);
        EXPECT_EQ(Campo(p, 61, 62), emissoes[e % 4]);
        EXPECT_EQ(Campo(p, 109, 109), e % 3 ? "N" : "A");
    }
}

// One foreign title refuses the whole remittance, even though the title before it is valid, and no
// partial file is left behind.
TEST_F(Caixa240, RemessaRecusadaOuNaoGerada)
{
    TbqCobranca cob = Cobranca();
    cob.Titulos.Add(TituloDeArquivo("341"));
    // A number unlike the first title's shows that the message names the offending title.
    cob.Titulos[1].NossoNumero = "777";
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
        "O título (Nosso Número: 777) não pertence ao banco 104 (Caixa Econ. Federal)");
    EXPECT_FALSE(fs::exists(cob.NomeArquivo));

    // No layout called "other": nothing is written and the driver says so.
    TbqCobranca outro = Cobranca();
    outro.LayoutArquivo = laOutro;
    EXPECT_FALSE(outro.GerarRemessa());
    EXPECT_FALSE(fs::exists(outro.NomeArquivo));
}

// Takes the full path from a file on disk, so it also covers recognising the layout and choosing
// the bank, which the tests using LerPeloBanco do not.
TEST_F(Caixa240, RetornoDeUmTituloPelaCobranca)
{
    TbqCobranca cob;
    cob.NomeArquivo = GravarRetorno({ CabecalhoRetorno(), LoteRetorno(), SegmentoT("0000012345"),
        SegmentoU(), TrailerLoteRetorno(), TrailerArquivoRetorno() });
    // Deliberately the wrong layout: the read has to replace it with the one it finds in the file.
    cob.LayoutArquivo = laCNAB400;
    ASSERT_TRUE(cob.LerRetorno());
    EXPECT_EQ(cob.LayoutArquivo, laCNAB240);
    EXPECT_EQ(cob.TipoMovimento, tmRetorno);
    EXPECT_EQ(cob.DataArquivo, TDateTime::FromDate(2026, 3, 5));
    EXPECT_EQ(cob.NumeroArquivo, 42);
    ASSERT_EQ(cob.Titulos.Count(), 1);
    const TbqTitulo& t = cob.Titulos[0];
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, "12345678000195");
    EXPECT_EQ(t.Cedente.CodigoCedente, "0000000000123456");
    EXPECT_EQ(t.Cedente.Nome, "FRIGORIFICO KORVO LTDA");
    const auto& c = t.Cedente.ContaBancaria;
    EXPECT_EQ(c.Banco.Codigo(), "104");
    EXPECT_EQ(c.CodigoAgencia, "01234");
    EXPECT_EQ(c.DigitoAgencia, "5");
    EXPECT_EQ(c.NumeroConta, "000000987654");
    EXPECT_EQ(c.DigitoConta, "3");
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    // Codes stay as text with their leading zeros. The document number below also keeps its
    // trailing blanks, and so does the rejection reason, while the names are expected without
    // them. Code that compares a returned number with a stored one has to allow for this.
    EXPECT_EQ(t.NossoNumero, "0000012345");
    EXPECT_EQ(t.SeuNumero, "NF123/1    ");
    EXPECT_EQ(t.DataVencimento, TDateTime::FromDate(2026, 3, 15));
    // Amounts arrive as whole cents, so 123456 is 1234.56, the same scale as in the remittance.
    EXPECT_EQ(t.ValorDocumento, Currency::FromCents(123456));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, "000012345678909");
    EXPECT_EQ(t.Sacado.Nome, "JOÃO DA SILVA");
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCents(250));
    EXPECT_EQ(t.MotivoRejeicaoComando, "AB12      ");
    EXPECT_EQ(t.ValorMoraJuros, Currency::FromCents(41));
    EXPECT_EQ(t.ValorDesconto, Currency::FromCents(1234));
    EXPECT_EQ(t.ValorAbatimento, Currency::FromCents(500));
    EXPECT_EQ(t.ValorIOF, Currency::FromCents(7));
    EXPECT_EQ(t.ValorOutrasDespesas, Currency::FromCents(10));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::FromCents(100));
    EXPECT_EQ(t.DataCredito, TDateTime::FromDate(2026, 3, 16));
}

TEST_F(Caixa240, SegmentosForaDeOrdem)
{
    // T1 U1, an unknown segment, T2 U2 with a zero credit date: two titles,
    // each with only its own segments' values; the unknown segment is passed over.
    LinhaManual desconhecido(240);
    // Columns 1 to 8 make this a well-formed detail of the same batch: bank 104, batch 0001,
    // record type 3. Its segment letter is the one thing that sets it apart from a T or U.
    desconhecido.Em(1, "10400013").Em(14, "Y");
    LinhaManual u2 = SegmentoU("00000000");
    // Interest of 999.99 at columns 18 to 32, unlike the 0.41 in the default U, so a value carried
    // over from the first title would be noticed.
    u2.Em(18, "000000000099999");
    TbqCobranca cob;
    const std::vector<std::string> linhas
        = { CabecalhoRetorno(), LoteRetorno(), SegmentoT("0000000001"), SegmentoU(), desconhecido,
              SegmentoT("0000000002", "09"), u2, TrailerLoteRetorno(), TrailerArquivoRetorno() };
    cob.NomeArquivo = GravarRetorno(linhas);
    ASSERT_TRUE(cob.LerRetorno());
    ASSERT_EQ(cob.Titulos.Count(), 2);

    const TbqTitulo& t1 = cob.Titulos[0];
    EXPECT_EQ(t1.NossoNumero, "0000000001");
    EXPECT_EQ(t1.ValorMoraJuros, Currency::FromCents(41));
    EXPECT_EQ(t1.DataCredito, TDateTime::FromDate(2026, 3, 16));

    const TbqTitulo& t2 = cob.Titulos[1];
    EXPECT_EQ(t2.NossoNumero, "0000000002");
    EXPECT_EQ(t2.TipoOcorrencia, toRetornoBaixado);
    EXPECT_EQ(t2.ValorMoraJuros, Currency::FromCents(99999));
    EXPECT_TRUE(t2.DataCredito.IsZero());
    // Both titles come from one batch, so the second must have the beneficiary and account filled
    // in too, not just the first.
    EXPECT_EQ(t2.Cedente.Nome, "FRIGORIFICO KORVO LTDA");
    EXPECT_EQ(t2.Cedente.ContaBancaria.NumeroConta, "000000987654");

    // A U with no T before it, or a T whose U is not right after it, means a
    // segment was lost: the file is refused, not read with a title short.
    const auto comSegmentos = [&](std::vector<std::string> meio) {
        std::vector<std::string> l = { CabecalhoRetorno(), LoteRetorno() };
        l.insert(l.end(), meio.begin(), meio.end());
        l.push_back(TrailerLoteRetorno());
        l.push_back(TrailerArquivoRetorno());
        return Mensagem([&] { LerPeloBanco(cob, l); });
    };
    EXPECT_EQ(comSegmentos({ SegmentoT("1"), SegmentoU(), SegmentoU() }),
        "Arquivo retorno danificado - linha 5: segmento U sem o segmento T que o precede");
    // The same unknown segment that is accepted between two titles is refused inside a pair. The
    // message points at the T and describes the line found where its U should be.
    EXPECT_EQ(comSegmentos({ SegmentoT("1"), desconhecido, SegmentoU() }),
        "Arquivo retorno danificado - linha 3: segmento T sem o segmento U que o completa (a "
        "linha 4 é um registro tipo '3' de 240 caracteres)");
    EXPECT_EQ(comSegmentos({ SegmentoT("1"), SegmentoT("2"), SegmentoU() }),
        "Arquivo retorno danificado - linha 3: segmento T sem o segmento U que o completa (a "
        "linha 4 é um registro tipo '3' de 240 caracteres)");
    // The three refused reads used the collection that already held two titles, and must not have
    // cleared it or added a partial one.
    EXPECT_EQ(cob.Titulos.Count(), 2);
}

TEST_F(Caixa240, OcorrenciasDoSegmentoT)
{
    const std::map<int, TTipoOcorrencia> esperado = {
        { 2, toRetornoRegistroConfirmado },
        { 3, toRetornoRegistroRecusado },
        { 30, toRetornoRegistroRecusado },
        { 6, toRetornoLiquidado },
        { 17, toRetornoLiquidado },
        { 9, toRetornoBaixado },
        { 12, toRetornoRecebimentoInstrucaoConcederAbatimento },
        { 13, toRetornoRecebimentoInstrucaoCancelarAbatimento },
        { 14, toRetornoRecebimentoInstrucaoAlterarVencimento },
        { 19, toRetornoRecebimentoInstrucaoProtestar },
        { 20, toRetornoRecebimentoInstrucaoSustarProtesto },
        { 23, toRetornoEncaminhadoACartorio },
        { 24, toRetornoRetiradoDeCartorio },
        { 25, toRetornoProtestado },
        { 26, toRetornoComandoRecusado },
        { 27, toRetornoRecebimentoInstrucaoAlterarDados },
        { 28, toRetornoDebitoTarifas },
        { 36, toRetornoRecebimentoInstrucaoConcederDesconto },
        { 37, toRetornoRecebimentoInstrucaoCancelarDesconto },
        { 43, toRetornoProtestoOuSustacaoEstornado },
        { 44, toRetornoBaixaOuLiquidacaoEstornada },
        { 45, toRetornoDadosAlterados },
    };
    std::vector<std::string> linhas = { CabecalhoRetorno(), LoteRetorno() };
    // Tries each two-digit code, 0 to 99, so unlisted codes are covered too. Single digits get a
    // leading zero: 6 becomes "06". Each code has its own T and U pair, so titles come out in code
    // order, although they all have the same nosso numero.
    for (int c = 0; c <= 99; ++c) {
        linhas.push_back(SegmentoT("0000000001", (c < 10 ? "0" : "") + std::to_string(c)));
        linhas.push_back(SegmentoU());
    }
    linhas.push_back(TrailerLoteRetorno());
    linhas.push_back(TrailerArquivoRetorno());
    TbqCobranca cob;
    ASSERT_TRUE(LerPeloBanco(cob, linhas));
    ConferirOcorrencias(cob, esperado, 99);
}

TEST_F(Caixa240, RetornoRecusado)
{
    TbqCobranca cob;
    // No such file is written here. The lines go straight to the reader, and the name matters just
    // for the text of the messages.
    cob.NomeArquivo = "ret.txt";
    cob.Titulos.Add(TbqTitulo());
    // Each refusal leaves the collection with the one title it had.
    const auto comCabecalho
        = [&](const std::string& cabecalho, const std::string& lote = LoteRetorno()) {
              // Apart from the header and batch passed in, the file is well formed, so a refusal
              // can be put down to the one column changed. Checking the count here covers each
              // case made through this helper.
              const std::string m = Mensagem([&] {
                  LerPeloBanco(cob,
                      { cabecalho, lote, SegmentoT("1"), SegmentoU(), TrailerLoteRetorno(),
                          TrailerArquivoRetorno() });
              });
              EXPECT_EQ(cob.Titulos.Count(), 1);
              return m;
          };
    EXPECT_EQ(Mensagem([&] { LerPeloBanco(cob, {}); }),
        "O retorno está vazio. Não há dados para processar");
    // Copies the valid header whole and then overwrites one column. The remittance header has "1"
    // at 143, so a file marked that way is not taken as a return.
    EXPECT_EQ(comCabecalho(LinhaManual(240).Em(1, CabecalhoRetorno()).Em(143, "1")),
        "ret.txt não é um arquivo de retorno de cobrança com layout CNAB240");
    EXPECT_EQ(comCabecalho(LinhaManual(240).Em(1, CabecalhoRetorno()).Em(1, "341")),
        "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
    EXPECT_EQ(comCabecalho(LinhaManual(240).Em(1, CabecalhoRetorno()).Em(8, "1")),
        "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout "
        "CNAB240");
    // Here the file header is valid, so the refusal has to come from columns 9 to 11 of the batch
    // header.
    EXPECT_EQ(comCabecalho(CabecalhoRetorno(), LinhaManual(240).Em(1, LoteRetorno()).Em(9, "T02")),
        "Este não é um lote de retorno de cobrança");

    cob.LayoutArquivo = laCNAB400;
    // One extra blank is enough: the record length must match exactly, even when the surplus is
    // only filler.
    EXPECT_EQ(comCabecalho(CabecalhoRetorno() + " "), "Tamanho de registro inválido: 241");
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
}

// Some tools cut the blanks that end a record. A header cut so is still
// refused, but the message says what was found and what the layouts take.
TEST_F(Caixa240, CabecalhoSemOsBrancosFinaisDizOTamanho)
{
    std::string cabecalho = CabecalhoRetorno();
    // Cuts after the last character that is not a blank, leaving 151 columns. The length is
    // asserted next because the expected message quotes it.
    cabecalho.erase(cabecalho.find_last_not_of(' ') + 1);
    ASSERT_EQ(cabecalho.size(), 151u);
    TbqCobranca cob;
    cob.NomeArquivo = GravarRetorno({ cabecalho, LoteRetorno(), SegmentoT("0000000001"),
        SegmentoU(), TrailerLoteRetorno(), TrailerArquivoRetorno() });
    // LerRetorno has to tell the layouts apart before it can read, so its message gives both
    // lengths and begins with the path of the file.
    EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }),
        cob.NomeArquivo
            + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400: a primeira "
              "linha tem 151 caracteres, e os layouts pedem 240 (CNAB240) ou 400 (CNAB400)");
    EXPECT_EQ(cob.Titulos.Count(), 0);
}

TEST_F(Caixa240, DatasDoRetorno)
{
    // A title not yet settled: blank credit date, zero due date.
    LinhaManual t = SegmentoT("0000000001");
    // Overwrites the due date, columns 74 to 81 of segment T.
    t.Em(74, "00000000");
    TbqCobranca cob;
    ASSERT_TRUE(LerPeloBanco(cob,
        { CabecalhoRetorno(), LoteRetorno(), t, SegmentoU(Brancos(8)), TrailerLoteRetorno(),
            TrailerArquivoRetorno() }));
    ASSERT_EQ(cob.Titulos.Count(), 1);
    // Zeros and blanks both stand for "no date" and give a zero date. An impossible date is
    // different: it raises an error instead of being read as empty.
    EXPECT_TRUE(cob.Titulos[0].DataVencimento.IsZero());
    EXPECT_TRUE(cob.Titulos[0].DataCredito.IsZero());

    // 30 February is no date at all.
    EXPECT_THROW(LerPeloBanco(cob,
                     { CabecalhoRetorno(), LoteRetorno(), SegmentoT("1"), SegmentoU("30022026"),
                         TrailerLoteRetorno(), TrailerArquivoRetorno() }),
        DateError);
}
