// Bank 104: the CNAB 400 remittance and return. Expected records are put
// together by hand from the layout's tables.
#include "FixturaArquivos.h"

#include <gtest/gtest.h>

#include <map>

using namespace bq;
using namespace arquivos_teste;

namespace {

// Gives the title a one-digit portfolio, to be padded to "01" in the record, and two instructions,
// one with an accent. The remittance is expected to join them in capitals without accents.
TbqTitulo TituloCaixa()
{
    TbqTitulo t = TituloDeArquivoCaixa();
    t.Carteira = "1";
    t.Instrucoes = TStringList { "Protestar", "Não receber" };
    return t;
}

// Builds remittances and hands return lines to bank 104's reader. There is no helper that
// generates and reads back, so tests call GerarRemessa themselves and delete the old file when
// they generate more than once.
class Caixa400 : public PastaTemporaria
{
protected:
    TbqCobranca Cobranca(int titulos)
    {
        return Remessa(Caminho("remessa.rem"), laCNAB400, titulos, TituloCaixa());
    }
    static bool LerPeloBanco(TbqCobranca& cob, const std::vector<std::string>& linhas)
    {
        // Qualified because the member hides the free function it calls.
        return arquivos_teste::LerPeloBanco("104", cob, linhas);
    }
};

// A valid return header by default. The bank code is a parameter so that a test can make the file
// belong to another bank while the rest stays right. Dates in this layout have a two-digit year:
// "050326" is 5 March 2026.
std::string CabecalhoRetorno(const std::string& banco = "104")
{
    return LinhaManual(400)
        .Em(1, "02RETORNO01COBRANCA")
        .Em(47, "FRIGORIFICO KORVO LTDA")
        .Em(77, banco)
        .Em(80, "C ECON FEDERAL")
        .Em(95, "050326")
        .Em(390, "00042")
        .Em(395, "000001");
}

// A type 1 detail with a three-digit occurrence code at column 80. The amounts and the nosso
// numero differ from one another, so a value read from the wrong columns would show up in the
// tests.
LinhaManual DetalheRetorno(const std::string& ocorrencia = "021")
{
    // Filled with zeros so that numeric fields not set below read as zero. Text fields therefore
    // need their blanks written out, or the zeros would become part of the text.
    LinhaManual l(400, U'0');
    l.Em(1, "1")
        .Em(2, "02")
        .Em(4, "12345678000195")
        .Em(18, "1234")
        .Em(22, "00000987654")
        .Em(33, "3")
        .Em(34, Brancos(4))
        .Em(38, "NF123/1" + Brancos(18))
        .Em(63, "0012345678")
        .Em(80, ocorrencia)
        .Em(107, "01")
        .Em(153, "0000000123456")
        .Em(176, "0000000000250")
        .Em(215, "0000000000007")
        .Em(228, "0000000000500")
        .Em(241, "0000000001234")
        .Em(267, "0000000000041")
        .Em(280, "0000000000100")
        .Em(294, "160326")
        .Em(325, "JOÃO DA SILVA" + Brancos(17));
    return l;
}

} // namespace

TEST_F(Caixa400, RemessaPelaCobranca)
{
    TbqCobranca cob = Cobranca(3);
    ASSERT_TRUE(cob.GerarRemessa());
    const auto linhas = LinhasCRLF(LerBytes(cob.NomeArquivo));
    // A header, three details and a trailer; this layout has one record per title and no batch
    // records.
    ASSERT_EQ(linhas.size(), 5u);
    for (const auto& l : linhas)
        EXPECT_EQ(l.size(), 400u);
    // The agency has four digits and the account eleven, one fewer each than in the CNAB 240
    // header, so a leading zero is dropped from both.
    EXPECT_EQ(linhas[0],
        Registro(400,
            {
                { 1, "01REMESSA01" },
                { 12, "COBRANCA" + Brancos(7) },
                { 27, "1234" },
                { 31, "00000987654" },
                { 42, "3" },
                { 43, Brancos(4) },
                { 47, "FRIGORIFICO KORVO LTDA" + Brancos(8) },
                { 77, "104" },
                { 80, "C ECON FEDERAL " },
                { 95, "050326" },
                { 101, Brancos(289) },
                { 390, "00042" },
                { 395, "000001" },
            }));
    // Nosso numero check digit: M11("00000000012345678", 9) = 9.
    EXPECT_EQ(linhas[1],
        Registro(400,
            {
                { 1, "1" },
                { 2, "02" },
                { 4, "12345678000195" },
                { 18, "1234" },
                { 22, "00000987654" },
                { 33, "3" },
                { 34, Brancos(2) },
                { 36, "00" },
                { 38, "NF123/1" + Brancos(18) },
                { 63, "0012345678" },
                { 73, "9" },
                { 74, Brancos(3) },
                { 77, "PROTESTAR  NAO RECEBER" + Brancos(8) },
                { 107, "01" },
                { 109, "01" },
                { 111, "NF123/1   " },
                { 121, "150326" },
                { 127, "0000000123456" },
                { 140, "104" },
                { 143, "00000" },
                { 148, "09" },
                { 150, "N" },
                { 151, "010326" },
                { 157, Brancos(4) },
                { 161, Zeros(58) },
                { 219, "01" },
                { 221, "00012345678909" },
                { 235, "JOAO DA SILVA CAO" + Brancos(23) },
                { 275, "RUA DAS FLORES 100 APTO 12" + Brancos(14) },
                { 315, "JARDIM PAULI" },
                { 327, "01310100" },
                { 335, "SAO PAULO" + Brancos(6) },
                { 350, "SP" },
                { 352, Zeros(16) },
                { 368, Brancos(22) },
                { 390, "00001" },
                { 395, "000002" },
            }));
    EXPECT_EQ(Campo(linhas[3], 63, 72), "0012345680");
    // The record number counts the header as 1, so the third title is record 4 and the trailer
    // record 5.
    EXPECT_EQ(Campo(linhas[3], 395, 400), "000004");
    EXPECT_EQ(linhas[4], "9" + Brancos(393) + "000005");
}

TEST_F(Caixa400, SoRegistroDeTitulo)
{
    // The record has no field for an instruction: a write-off sent in it
    // would register the title again.
    TbqCobranca cob = Cobranca(1);
    // CNAB 240 would write this kind as 17 and the acceptance as "A". Here both are expected at
    // fixed values, "09" and "N", whatever the title says.
    cob.Titulos[0].EspecieDocumento = edRecibo;
    cob.Titulos[0].AceiteDocumento = adSim;
    ASSERT_TRUE(cob.GerarRemessa());
    const std::string d = LinhasCRLF(LerBytes(cob.NomeArquivo)).at(1);
    EXPECT_EQ(Campo(d, 109, 110), "01");
    EXPECT_EQ(Campo(d, 148, 150), "09N");

    // Runs from the first event after registration to the last return event tried, and each must
    // be refused with the same message.
    for (int o = toRemessaBaixar; o <= toRetornoOutrasOcorrencias; ++o) {
        SCOPED_TRACE(o);
        // The successful remittance above left its file at this path, so it has to go before the
        // check that none exists.
        fs::remove(cob.NomeArquivo);
        cob.Titulos[0].TipoOcorrencia = static_cast<TTipoOcorrencia>(o);
        EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
            "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: NF123/1");
        EXPECT_FALSE(fs::exists(cob.NomeArquivo));
    }
}

// The first title is valid, yet the file as a whole is refused. Unlike the CNAB 240 message, this
// one does not say which title is at fault.
TEST_F(Caixa400, TituloDeOutroBanco)
{
    TbqCobranca cob = Cobranca(1);
    cob.Titulos.Add(TituloDeArquivo("341"));
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
        "Titulo não pertence ao banco 104 - Caixa Econ. Federal");
    EXPECT_FALSE(fs::exists(cob.NomeArquivo));
}

TEST_F(Caixa400, RetornoPelaCobranca)
{
    TbqCobranca cob;
    // Two details with different occurrences: 021 for a settled title and 099 for a rejected one.
    cob.NomeArquivo = GravarRetorno(
        { CabecalhoRetorno(), DetalheRetorno(), DetalheRetorno("099"), TrailerRetorno400() });
    ASSERT_TRUE(cob.LerRetorno());
    // The layout was not set beforehand, so it has to come from the file itself.
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.DataArquivo, TDateTime::FromDate(2026, 3, 5));
    EXPECT_EQ(cob.NumeroArquivo, 42);
    ASSERT_EQ(cob.Titulos.Count(), 2);
    const TbqTitulo& t = cob.Titulos[0];
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, "12345678000195");
    EXPECT_EQ(t.Cedente.Nome, "FRIGORIFICO KORVO LTDA");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "104");
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, "1234");
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "00000987654");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, "3");
    // The full 25 columns are kept, trailing blanks included, and the payer's name below keeps its
    // blanks too. The CNAB 240 return is expected to give that name without them.
    EXPECT_EQ(t.SeuNumero, "NF123/1" + Brancos(18));
    EXPECT_EQ(t.NossoNumero, "0012345678");
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    // Holds the raw occurrence code even for a settled title, so a value here does not by itself
    // mean a rejection; the occurrence type has to be looked at.
    EXPECT_EQ(t.MotivoRejeicaoComando, "021");
    EXPECT_EQ(t.Carteira, "01");
    EXPECT_EQ(t.ValorDocumento, Currency::FromCents(123456));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCents(250));
    EXPECT_EQ(t.ValorIOF, Currency::FromCents(7));
    EXPECT_EQ(t.ValorAbatimento, Currency::FromCents(500));
    EXPECT_EQ(t.ValorDesconto, Currency::FromCents(1234));
    EXPECT_EQ(t.ValorMoraJuros, Currency::FromCents(41));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::FromCents(100));
    EXPECT_EQ(t.DataCredito, TDateTime::FromDate(2026, 3, 16));
    EXPECT_EQ(t.Sacado.Nome, "JOÃO DA SILVA" + Brancos(17));

    EXPECT_EQ(cob.Titulos[1].TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(cob.Titulos[1].MotivoRejeicaoComando, "099");
}

TEST_F(Caixa400, OcorrenciasDoRetorno)
{
    // Not const, because the loop below adds codes 6 to 12, which share one meaning.
    std::map<int, TTipoOcorrencia> esperado = {
        { 1, toRetornoRegistroConfirmado },
        { 2, toRetornoBaixado },
        { 23, toRetornoBaixado },
        { 24, toRetornoBaixado },
        { 3, toRetornoAbatimentoConcedido },
        { 4, toRetornoAbatimentoCancelado },
        { 5, toRetornoVencimentoAlterado },
        { 30, toRetornoDadosAlterados },
        { 20, toRetornoTituloEmSer },
        { 21, toRetornoLiquidado },
        { 22, toRetornoLiquidado },
        { 25, toRetornoProtestado },
        { 26, toRetornoEncaminhadoACartorio },
        { 27, toRetornoProtestoSustado },
        { 28, toRetornoProtestoOuSustacaoEstornado },
        { 29, toRetornoProtestoOuSustacaoEstornado },
        { 31, toRetornoDebitoTarifas },
        { 32, toRetornoDebitoTarifas },
        { 33, toRetornoBaixaOuLiquidacaoEstornada },
        { 99, toRetornoRegistroRecusado },
    };
    for (int c = 6; c <= 12; ++c)
        esperado[c] = toRetornoDadosAlterados;
    std::vector<std::string> linhas = { CabecalhoRetorno() };
    // Goes past 99 so that codes using all three digits are tried as well. They are filled with
    // zeros to three characters: 7 becomes "007" and 100 stays as it is. There is one detail per
    // code, so titles come out in code order.
    for (int c = 0; c <= 120; ++c) {
        std::string codigo = std::to_string(c);
        linhas.push_back(DetalheRetorno(std::string(3 - codigo.size(), '0') + codigo));
    }
    linhas.push_back(TrailerRetorno400());
    TbqCobranca cob;
    ASSERT_TRUE(LerPeloBanco(cob, linhas));
    ConferirOcorrencias(cob, esperado, 120);
}

TEST_F(Caixa400, DataDeCreditoZeradaEAmbitoDoLaco)
{
    LinhaManual semCredito = DetalheRetorno("001");
    // Six zeros at column 294 mean the title has no credit date yet.
    semCredito.Em(294, "000000");
    LinhaManual outro = DetalheRetorno();
    // A record type other than 1 in the middle of the file, of the right length but not a title.
    outro.Em(1, "7");
    TbqCobranca cob;
    ASSERT_TRUE(LerPeloBanco(cob, { CabecalhoRetorno(), semCredito, outro, TrailerRetorno400() }));
    ASSERT_EQ(cob.Titulos.Count(), 1); // the "7" is skipped
    EXPECT_EQ(cob.Titulos[0].TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_TRUE(cob.Titulos[0].DataCredito.IsZero());

    // A detail where the trailer belongs is not passed over: the file is refused.
    EXPECT_EQ(Mensagem([&] {
        LerPeloBanco(cob, { CabecalhoRetorno(), semCredito, outro, DetalheRetorno() });
    }),
        "Arquivo retorno danificado - linha 4: esperado o trailer do arquivo (registro tipo 9 de "
        "400 caracteres), encontrado um registro tipo '1' de 400 caracteres");
    // Still the title from the first, accepted read: the refused one neither cleared the
    // collection nor added its own details.
    EXPECT_EQ(cob.Titulos.Count(), 1);
}

TEST_F(Caixa400, RetornoRecusado)
{
    TbqCobranca cob;
    cob.NomeArquivo = "ret.txt";
    cob.Titulos.Add(TbqTitulo());
    // Set to the other layout so that the checks below can show that a refused read does not
    // change it.
    cob.LayoutArquivo = laCNAB240;
    EXPECT_EQ(Mensagem([&] {
        LerPeloBanco(cob, { CabecalhoRetorno("341"), DetalheRetorno(), TrailerRetorno400() });
    }),
        "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
    // Refused: the collection keeps its title and layout.
    EXPECT_EQ(cob.Titulos.Count(), 1);
    // Overwrites the first nine columns, turning "02RETORNO" into "01REMESSA". The second line is
    // one character long, but the message is still about the header, so the header is judged
    // first.
    EXPECT_EQ(Mensagem([&] {
        LerPeloBanco(cob,
            { LinhaManual(400).Em(1, CabecalhoRetorno()).Em(1, "01REMESSA"), "1",
                TrailerRetorno400() });
    }),
        "ret.txt não é um arquivo de retorno de cobrança com layout CNAB400");
    EXPECT_EQ(cob.LayoutArquivo, laCNAB240);
    // The header begins with the right text but has 19 characters, and the message reports that
    // length.
    EXPECT_EQ(Mensagem([&] {
        LerPeloBanco(cob, { "02RETORNO01COBRANCA", "1", TrailerRetorno400() });
    }),
        "Tamanho de registro inválido: 19");
    EXPECT_EQ(cob.LayoutArquivo, laCNAB240);
    EXPECT_EQ(cob.Titulos.Count(), 1);
}
