// CNAB 400 remittance and return files of banks 341 and 653. Expected records
// are put together by hand from the layout's position tables.
#include "FixturaArquivos.h"

#include <gtest/gtest.h>

#include <map>

using namespace bq;
using namespace arquivos_teste;

namespace {

// One row per bank the suite runs on, handed to each test as its parameter. The fields point at
// string literals, so rows can be copied freely; a row built from a temporary std::string would
// dangle.
struct BancoCnab400
{
    const char* codigo;
    const char* nome; // what GetNomeBanco reports
    const char* nomeNoArquivo; // A15 of that name in the header
};

// Two banks with one layout, so the expected records differ just in code and name. The rows also
// cover both ways a name fills its 15 positions: "Banco Itaú S.A." has exactly 15 characters and
// loses its accent, while the Indusval name is cut after the blank that follows INDUSVAL.
const BancoCnab400 kBancos[] = {
    { "341", "Banco Itaú S.A.", "BANCO ITAU S.A." },
    { "653", "Banco Indusval S. A. - Voiter", "BANCO INDUSVAL " },
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's own
// namespace. Without it a failure would print the parameter as raw bytes.
void PrintTo(const BancoCnab400& b, std::ostream* os) { *os << b.codigo; }

// Builds names such as Banco341. GoogleTest takes only letters, digits and underscores here and
// wants each name unique, so the code is used and not the bank's name with its blanks, dots and
// accent.
std::string NomeDoCaso(const ::testing::TestParamInfo<BancoCnab400>& info)
{
    return std::string("Banco") + info.param.codigo;
}

class Cnab400Itau : public PastaTemporaria, public ::testing::WithParamInterface<BancoCnab400>
{
protected:
    const char* Codigo() const { return GetParam().codigo; }

    // Every call uses the same path, so a second remittance in one test meets the file of the
    // first. Pass 0 to start without titles and add them by hand.
    TbqCobranca CobrancaDeRemessa(int titulos)
    {
        return Remessa(Caminho("remessa.rem"), laCNAB400, titulos, TituloDeArquivo(Codigo()));
    }

    bool LerPeloBanco(TbqCobranca& cob, const std::vector<std::string>& linhas)
    {
        // The qualification is needed: this method hides the namespace's function of the same
        // name, and an unqualified call would find just the two-argument member and not compile.
        return arquivos_teste::LerPeloBanco(Codigo(), cob, linhas);
    }

    // The date is ddmmyy at position 95, so the default is 5 March 2026. The file number is five
    // wide at 109 and its default is padded with blanks, which the reader must accept as 123.
    std::string Cabecalho(
        const std::string& data = "050326", const std::string& numero = "  123") const
    {
        return LinhaManual(400)
            .Em(1, "02RETORNO01COBRANCA")
            .Em(47, "FRIGORIFICO KORVO LTDA        ")
            .Em(77, Codigo())
            .Em(95, data)
            .Em(109, numero);
    }
};

// A return detail with every field the reader takes set to a value of its own.
LinhaManual DetalheRetorno()
{
    // Filled with '0', so positions not set below, such as 71 to 82, hold zeros.
    LinhaManual l(400, U'0');
    // Amounts are 13 positions of cents, and no two are equal, so a reader that takes one column
    // for another is caught: 1,234.56 at 153, 2.50 at 176, 0.07 at 215. The one at 280 starts with
    // three blanks and must still read as 1.00.
    l.Em(1, "1")
        .Em(2, "02")
        .Em(4, "12345678000195")
        .Em(18, "0057")
        .Em(22, "00")
        .Em(24, "12345")
        .Em(29, "6")
        .Em(30, Brancos(8))
        .Em(38, "NF123/1                  ")
        .Em(63, "12345678")
        .Em(83, "109")
        .Em(109, "06")
        .Em(153, "0000000123456")
        .Em(174, "01")
        .Em(176, "0000000000250")
        .Em(215, "0000000000007")
        .Em(228, "0000000000500")
        .Em(241, "0000000001234")
        .Em(267, "0000000000041")
        .Em(280, "   0000000100")
        .Em(296, "160326")
        .Em(325, "JOÃO DA SILVA                 ");
    return l;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, Cnab400Itau, ::testing::ValuesIn(kBancos), NomeDoCaso);

TEST_P(Cnab400Itau, RemessaDeDoisTitulosPelaCobranca)
{
    TbqCobranca cob = CobrancaDeRemessa(2);
    ASSERT_TRUE(cob.GerarRemessa());
    const std::string bytes = LerBytes(cob.NomeArquivo);
    const std::vector<std::string> linhas = LinhasCRLF(bytes);
    // Fatal, because the checks below index up to linhas[3]: header, two details, trailer.
    ASSERT_EQ(linhas.size(), 4u);
    for (const auto& l : linhas)
        EXPECT_EQ(l.size(), 400u);

    // Each segment starts where the one before ends (1 + 11 = 12, 12 + 15 = 27), up to the
    // sequence number at 395 to 400. When a width changes, the later positions must still add up
    // to 400.
    const std::string cabecalho = Registro(400,
        {
            { 1, "01REMESSA01" },
            { 12, "COBRANCA       " },
            { 27, "0057" },
            { 31, "00" },
            { 33, "12345" },
            { 38, "6" },
            { 39, Brancos(8) },
            { 47, "FRIGORIFICO KORVO LTDA        " },
            { 77, Codigo() },
            { 80, GetParam().nomeNoArquivo },
            { 95, "050326" },
            { 101, Brancos(294) },
            { 395, "000001" },
        });
    EXPECT_EQ(linhas[0], cabecalho);

    // Numbers are padded with zeros on the left and text with blanks on the right: the payer's
    // 11-digit number gets three zeros to fill 14 positions at 221. The sequence number is 000002
    // because the header took 000001.
    const std::string detalhe = Registro(400,
        {
            { 1, "1" },
            { 2, "02" },
            { 4, "12345678000195" },
            { 18, "0057" },
            { 22, "00" },
            { 24, "12345" },
            { 29, "6" },
            { 30, Brancos(8) },
            { 38, "NF123/1" + Brancos(18) },
            { 63, "12345678" },
            { 71, Zeros(13) },
            { 84, "109" },
            { 87, Brancos(21) },
            { 108, "I" },
            { 109, "01" },
            { 111, "123456    " },
            { 121, "150326" },
            { 127, "0000000123456" },
            { 140, Codigo() },
            { 143, "00000" },
            { 148, "01" },
            { 150, "N" },
            { 151, "010326" },
            { 157, Brancos(4) },
            { 161, "0000000000041" },
            { 174, "100326" },
            { 180, "0000000001234" },
            { 193, Zeros(13) },
            { 206, "0000000000500" },
            { 219, "01" },
            { 221, "00012345678909" },
            { 235, "JOAO DA SILVA CAO" + Brancos(13) },
            { 265, Brancos(10) },
            { 275, "RUA DAS FLORES 100 APTO 12" + Brancos(14) },
            { 315, "JARDIM PAULI" },
            { 327, "01310100" },
            { 335, "SAO PAULO      " },
            { 350, "SP" },
            { 352, Brancos(43) },
            { 395, "000002" },
        });
    EXPECT_EQ(linhas[1], detalhe);
    EXPECT_EQ(Campo(linhas[2], 63, 70), "12345679");
    EXPECT_EQ(Campo(linhas[2], 395, 400), "000003");
    // The trailer counts itself in the sequence: 1 + 393 + 6 positions, numbered 4 after three
    // records.
    EXPECT_EQ(linhas[3], "9" + Brancos(393) + "000004");
}

TEST_P(Cnab400Itau, CodigosDeOcorrenciaDaRemessa)
{
    const std::map<TTipoOcorrencia, std::string> codigos = {
        { toRemessaRegistrar, "01" },
        { toRemessaBaixar, "02" },
        { toRemessaConcederAbatimento, "04" },
        { toRemessaCancelarAbatimento, "05" },
        { toRemessaAlterarVencimento, "06" },
        { toRemessaAlterarNumeroControle, "08" },
        { toRemessaProtestar, "09" },
        { toRemessaCancelarInstrucaoProtesto, "18" },
        { toRemessaDispensarJuros, "47" },
    };
    // Walks the enumeration by number, so an occurrence missing from the map is expected to be
    // refused. Support for a new one in the remittance needs its row above.
    for (int o = 0; o <= toRetornoOutrasOcorrencias; ++o) {
        SCOPED_TRACE(o);
        TbqCobranca cob = CobrancaDeRemessa(1);
        // The rounds share one path. Without this, the file written for an accepted occurrence
        // would still be there when a refused one checks that none exists.
        fs::remove(cob.NomeArquivo);
        cob.Titulos[0].TipoOcorrencia = static_cast<TTipoOcorrencia>(o);
        const auto it = codigos.find(static_cast<TTipoOcorrencia>(o));
        if (it != codigos.end()) {
            ASSERT_TRUE(cob.GerarRemessa());
            EXPECT_EQ(Campo(LinhasCRLF(LerBytes(cob.NomeArquivo)).at(1), 109, 110), it->second);
        } else {
            EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
                "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: NF123/1");
            EXPECT_FALSE(fs::exists(cob.NomeArquivo));
        }
    }
}

TEST_P(Cnab400Itau, EspecieAceiteEDescontoSemData)
{
    // Several kinds share a code, and a kind without a row here is expected as "99".
    const std::map<TEspecieDocumento, std::string> especies = {
        { edDuplicataMercantil, "01" },
        { edDuplicataMercantialIndicacao, "01" },
        { edNotaPromissoria, "02" },
        { edNotaPromissoriaRural, "02" },
        { edNotaSeguro, "03" },
        { edMensalidadeEscolar, "04" },
        { edRecibo, "05" },
        { edContrato, "06" },
        { edCosseguros, "07" },
        { edDuplicataServico, "08" },
        { edDuplicataServicoIndicacao, "08" },
        { edLetraCambio, "09" },
        { edNotaDebito, "13" },
    };
    // Starts empty and adds one title per kind, so kind e lands on line e + 1, right after the
    // header.
    TbqCobranca cob = CobrancaDeRemessa(0);
    for (int e = 0; e <= edWarrant; ++e) {
        TbqTitulo t = TituloDeArquivo(Codigo());
        t.EspecieDocumento = static_cast<TEspecieDocumento>(e);
        // Alternates by parity to test both values in the same file: odd kinds expect "A", even
        // ones "N".
        t.AceiteDocumento = e % 2 ? adSim : adNao;
        // A zero discount date must come out as six zeros at 174, not as a date or blanks.
        t.DataDesconto = TDateTime();
        cob.Titulos.Add(t);
    }
    ASSERT_TRUE(cob.GerarRemessa());
    const auto linhas = LinhasCRLF(LerBytes(cob.NomeArquivo));
    ASSERT_EQ(linhas.size(), static_cast<std::size_t>(edWarrant + 1 + 2));
    for (int e = 0; e <= edWarrant; ++e) {
        SCOPED_TRACE(e);
        const std::string& d = linhas[static_cast<std::size_t>(e) + 1];
        const auto it = especies.find(static_cast<TEspecieDocumento>(e));
        EXPECT_EQ(Campo(d, 148, 149), it == especies.end() ? "99" : it->second);
        EXPECT_EQ(Campo(d, 150, 150), e % 2 ? "A" : "N");
        EXPECT_EQ(Campo(d, 174, 179), "000000");
    }
}

TEST_P(Cnab400Itau, TituloDeOutroBancoRecusado)
{
    TbqCobranca cob = CobrancaDeRemessa(1);
    // The foreign title comes second, so a good title ahead of it must not leave a partial file
    // behind.
    cob.Titulos.Add(TituloDeArquivo("237"));
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
        std::string("Titulo não pertence ao banco ") + Codigo() + " - " + GetParam().nome);
    EXPECT_FALSE(fs::exists(cob.NomeArquivo));
}

TEST_P(Cnab400Itau, RetornoComAcentoWindows1252)
{
    LinhaManual segundo = DetalheRetorno();
    // Six characters and 19 blanks fill the 25 positions from 38 to 62. The other fields set here
    // take the fallback paths: an occurrence of 99, a zero credit date and a blank document kind.
    segundo.Em(38, "AÇÃO-2" + Brancos(19))
        .Em(63, "00000042")
        .Em(109, "99")
        .Em(296, "000000")
        .Em(174, "  ");
    const std::string arquivo
        = GravarRetorno({ Cabecalho(), DetalheRetorno(), segundo, TrailerRetorno400() });
    // One byte per character on disk.
    ASSERT_EQ(fs::file_size(arquivo), 4u * 402u);

    TbqCobranca cob;
    cob.NomeArquivo = arquivo;
    ASSERT_TRUE(cob.LerRetorno());
    EXPECT_EQ(cob.DataArquivo, TDateTime::FromDate(2026, 3, 5));
    EXPECT_EQ(cob.NumeroArquivo, 123);
    ASSERT_EQ(cob.Titulos.Count(), 2);

    const TbqTitulo& t = cob.Titulos[0];
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, "12345678000195");
    // The company name comes back without its padding, whereas SeuNumero and the payer's name
    // below keep theirs.
    EXPECT_EQ(t.Cedente.Nome, "FRIGORIFICO KORVO LTDA");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), Codigo());
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, "0057");
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "12345");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, "6");
    // The account number and digit at 24 and 29 are expected twice: in the bank account and as the
    // assignor's code.
    EXPECT_EQ(t.Cedente.CodigoCedente, "12345");
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, "6");
    EXPECT_EQ(t.SeuNumero, "NF123/1                  ");
    EXPECT_EQ(t.NossoNumero, "12345678");
    EXPECT_EQ(t.Carteira, "109");
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(t.ValorDocumento, Currency::FromCents(123456));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCents(250));
    EXPECT_EQ(t.ValorIOF, Currency::FromCents(7));
    EXPECT_EQ(t.ValorAbatimento, Currency::FromCents(500));
    EXPECT_EQ(t.ValorDesconto, Currency::FromCents(1234));
    EXPECT_EQ(t.ValorMoraJuros, Currency::FromCents(41));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::FromCents(100));
    EXPECT_EQ(t.DataCredito, TDateTime::FromDate(2026, 3, 16));
    EXPECT_EQ(t.Sacado.Nome, "JOÃO DA SILVA                 ");
    EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);

    // The "Ã" and "Ç" before position 63 take one position each.
    const TbqTitulo& u = cob.Titulos[1];
    EXPECT_EQ(u.SeuNumero, "AÇÃO-2                   ");
    EXPECT_EQ(u.NossoNumero, "00000042");
    EXPECT_EQ(u.TipoOcorrencia, toRetornoOutrasOcorrencias);
    EXPECT_EQ(u.EspecieDocumento, edOutros);
    EXPECT_TRUE(u.DataCredito.IsZero());
}

TEST_P(Cnab400Itau, RetornoUtf8ComBOMLeOMesmo)
{
    const std::vector<std::string> linhas = { Cabecalho(), DetalheRetorno(), TrailerRetorno400() };
    TbqCobranca ansi;
    ansi.NomeArquivo = GravarRetorno(linhas, "ansi.ret");
    ASSERT_TRUE(ansi.LerRetorno());

    TStringList l;
    for (const auto& s : linhas)
        l.Add(s);
    TbqCobranca utf8;
    utf8.NomeArquivo = Caminho("utf8.ret");
    // Written as raw bytes, since the point is the undecoded UTF-8 text behind its mark.
    GravarBytes(utf8.NomeArquivo, "\xEF\xBB\xBF" + l.Text());
    // Three bytes of mark and one more for the "Ã" make four, so the strict comparison proves the
    // accent is really stored in two bytes.
    ASSERT_GT(fs::file_size(utf8.NomeArquivo),
        fs::file_size(ansi.NomeArquivo) + 3); // "Ã" is two bytes here
    ASSERT_TRUE(utf8.LerRetorno());
    ASSERT_EQ(utf8.Titulos.Count(), 1);
    EXPECT_EQ(utf8.Titulos[0], ansi.Titulos[0]);
    // Equality with the other title would also hold if both were decoded wrongly in the same way,
    // so the text is checked by itself.
    EXPECT_EQ(utf8.Titulos[0].Sacado.Nome, "JOÃO DA SILVA                 ");
}

TEST_P(Cnab400Itau, RetornoSoLeDetalhesEntreCabecalhoETrailer)
{
    TbqCobranca cob;
    // Header and trailer only: no title.
    EXPECT_TRUE(LerPeloBanco(cob, { Cabecalho(), TrailerRetorno400() }));
    EXPECT_EQ(cob.Titulos.Count(), 0);

    // A "7" record in the middle is skipped.
    LinhaManual sete = DetalheRetorno();
    // A good detail in all but its type, so just the first character can be why it is skipped.
    sete.Em(1, "7");
    cob.Titulos.Add(TbqTitulo()); // cleared first
    EXPECT_TRUE(LerPeloBanco(
        cob, { Cabecalho(), DetalheRetorno(), sete, DetalheRetorno(), TrailerRetorno400() }));
    // Two, not three or four: the blank title added before the read is gone and the "7" record
    // gave none.
    EXPECT_EQ(cob.Titulos.Count(), 2);

    // A detail where the trailer belongs: the file lost its end, refused whole.
    EXPECT_EQ(Mensagem([&] {
        LerPeloBanco(cob, { Cabecalho(), DetalheRetorno(), sete, DetalheRetorno() });
    }),
        "Arquivo retorno danificado - linha 4: esperado o trailer do arquivo (registro tipo 9 de "
        "400 caracteres), encontrado um registro tipo '1' de 400 caracteres");
    EXPECT_EQ(cob.Titulos.Count(), 2);
}

TEST_P(Cnab400Itau, AnoDeDoisDigitosNoCabecalho)
{
    TbqCobranca cob;
    // Two-digit years turn at 70: 70 is 1970 and 69 is 2069. Six zeros mean no date, not an error.
    LerPeloBanco(cob, { Cabecalho("311270"), TrailerRetorno400() });
    EXPECT_EQ(cob.DataArquivo, TDateTime::FromDate(1970, 12, 31));
    LerPeloBanco(cob, { Cabecalho("010169"), TrailerRetorno400() });
    EXPECT_EQ(cob.DataArquivo, TDateTime::FromDate(2069, 1, 1));
    LerPeloBanco(cob, { Cabecalho("000000"), TrailerRetorno400() });
    EXPECT_TRUE(cob.DataArquivo.IsZero());
}

TEST_P(Cnab400Itau, OcorrenciasDoRetorno)
{
    std::map<int, TTipoOcorrencia> esperado = {
        { 2, toRetornoRegistroConfirmado },
        { 3, toRetornoRegistroRecusado },
        { 6, toRetornoLiquidado },
        { 8, toRetornoLiquidado },
        { 9, toRetornoBaixado },
        { 11, toRetornoTituloEmSer },
        { 12, toRetornoAbatimentoConcedido },
        { 13, toRetornoAbatimentoCancelado },
        { 14, toRetornoVencimentoAlterado },
        { 16, toRetornoComandoRecusado },
        { 17, toRetornoComandoRecusado },
        { 19, toRetornoRecebimentoInstrucaoProtestar },
        { 20, toRetornoRecebimentoInstrucaoSustarProtesto },
        { 23, toRetornoEncaminhadoACartorio },
        { 32, toRetornoProtestado },
        { 34, toRetornoDespesasProtesto },
        { 45, toRetornoDespesasProtesto },
        { 35, toRetornoDespesasSustacaoProtesto },
        { 46, toRetornoDespesasSustacaoProtesto },
    };
    // Adds 22 fee codes that share one occurrence, which is why the map is not const.
    for (int c :
        { 26, 27, 28, 29, 30, 33, 36, 37, 38, 39, 40, 41, 42, 43, 44, 48, 51, 52, 53, 54, 55, 56 })
        esperado[c] = toRetornoDebitoTarifas;
    std::vector<std::string> linhas = { Cabecalho() };
    for (int c = 0; c <= 99; ++c) {
        LinhaManual d = DetalheRetorno();
        // The field is two wide, so 7 goes in as "07". Title c then carries code c, because the
        // details are added in order after the header.
        d.Em(109, std::string(c < 10 ? "0" : "") + std::to_string(c));
        linhas.push_back(d);
    }
    linhas.push_back(TrailerRetorno400());
    TbqCobranca cob;
    ASSERT_TRUE(LerPeloBanco(cob, linhas));
    ConferirOcorrencias(cob, esperado, 99);
}

TEST_P(Cnab400Itau, DatasEValoresDoRetorno)
{
    TbqCobranca cob;
    // Takes the record by value and empties the collection first, so a title found afterwards
    // comes from this read.
    const auto lerDetalhe = [&](LinhaManual d) {
        cob.Titulos.Clear();
        LerPeloBanco(cob, { Cabecalho(), d, TrailerRetorno400() });
    };
    // A record that settled nothing carries a blank or zero credit date.
    LinhaManual d = DetalheRetorno();
    // Em changes d itself, so each case below starts again from a new DetalheRetorno(); otherwise
    // the blank date would carry over.
    lerDetalhe(d.Em(296, Brancos(6)));
    ASSERT_EQ(cob.Titulos.Count(), 1);
    EXPECT_TRUE(cob.Titulos[0].DataCredito.IsZero());

    // The largest amount the field holds comes back to the cent.
    d = DetalheRetorno();
    lerDetalhe(d.Em(153, "9999999999999"));
    // Thirteen nines go far beyond 32 bits, so the amount needs a 64-bit count of cents.
    EXPECT_EQ(cob.Titulos[0].ValorDocumento.Cents(), 9999999999999);
    EXPECT_EQ(cob.Titulos[0].ValorDocumento.FormatarBR(), "99.999.999.999,99");

    // An impossible date and a non-numeric amount still stop the read.
    d = DetalheRetorno();
    // All digits, but 31 February does not exist: DateError. The letter in "1A0326" below fails
    // earlier, as a number, hence ConvertError.
    d.Em(296, "310226");
    EXPECT_THROW(lerDetalhe(d), DateError);
    d = DetalheRetorno();
    d.Em(153, "00000001234X5");
    EXPECT_THROW(lerDetalhe(d), ConvertError);
    d = DetalheRetorno();
    d.Em(296, "1A0326");
    EXPECT_THROW(lerDetalhe(d), ConvertError);
}

TEST_P(Cnab400Itau, RetornoRecusado)
{
    TbqCobranca cob;
    // Serves just the message: the lines are handed over directly and no file is opened under this
    // name.
    cob.NomeArquivo = "ret.txt";
    EXPECT_EQ(Mensagem([&] { LerPeloBanco(cob, {}); }),
        "O retorno está vazio. Não há dados para processar");
    LinhaManual remessa(400);
    // The "1" passed after this header is far too short for a detail, yet the message expected is
    // about the header, so the header has to be judged first.
    remessa.Em(1, "01REMESSA01COBRANCA").Em(77, Codigo());
    EXPECT_EQ(Mensagem([&] {
        LerPeloBanco(cob, { remessa, "1", TrailerRetorno400() });
    }),
        "ret.txt não é um arquivo de retorno de cobrança");
    // Takes the other bank of the pair, so the header is foreign whichever parameter is running.
    const std::string outro = std::string(Codigo()) == "341" ? "653" : "341";
    LinhaManual deOutro(400);
    deOutro.Em(1, "02RETORNO01COBRANCA").Em(77, outro);
    cob.Titulos.Add(TbqTitulo());
    EXPECT_EQ(Mensagem([&] {
        LerPeloBanco(cob, { deOutro, DetalheRetorno(), TrailerRetorno400() });
    }),
        std::string("Este não é um retorno de cobrança do banco ") + Codigo() + " - "
            + GetParam().nome);
    // Refused: the collection keeps the title it had.
    EXPECT_EQ(cob.Titulos.Count(), 1);
}
