// CNAB 240 remittance and return of bank 104: one batch, a P and a Q segment
// per title on the way out, T and U segments on the way back.
#include "../Exception.h"
#include "../TbqCobranca.h"
#include "../TbqTitulo.h"
#include "CamposArquivo_p.h"
#include "MolduraRetorno_p.h"
#include "RegrasBancos_p.h"
#include "TbqBanco104.h"

#include <memory>

namespace bq {

namespace {

    using namespace arquivo;
    using regras::M11;
    using regras::N;

    constexpr const char* kBanco = "104";
    // File header and file trailer carry "0000" and "9999" in these positions instead. The batch
    // header, the segments and the batch trailer must all repeat this one number.
    constexpr const char* kLote = "0001";
    // One batch holds 99,999 segments, that is 49,999 titles: a sequence
    // number cut to five digits would number two segments alike.
    constexpr const char* kSequenciaNoLote = "Sequência do registro no lote";

    std::string Nome() { return TbqBanco104::GetNomeBanco(); }

    // File and batch headers: "1", "2", "3"; the Q segment writes "9" for other.
    const char* CodigoInscricaoCabecalho(TTipoInscricao t)
    {
        // One digit wide, because the field is position 18 alone in both headers.
        return CodigoInscricao(t, "1", "2", "3");
    }
    const char* CodigoInscricaoSacado(TTipoInscricao t)
    {
        return CodigoInscricao(t, "1", "2", "9");
    }

    // Movement code for positions 16-17 of the P and Q segments. Occurrences without a code here
    // end in OcorrenciaInvalida, which must not return, as no value follows it. Return occurrences
    // therefore cannot be sent.
    const char* CodigoMovimento(const TbqTitulo& t)
    {
        switch (t.TipoOcorrencia) {
        case toRemessaRegistrar:
            return "01";
        case toRemessaBaixar:
            return "02";
        case toRemessaConcederAbatimento:
            return "04";
        case toRemessaCancelarAbatimento:
            return "05";
        case toRemessaAlterarVencimento:
            return "06";
        case toRemessaConcederDesconto:
            return "07";
        case toRemessaCancelarDesconto:
            return "08";
        case toRemessaProtestar:
            return "09";
        case toRemessaCancelarInstrucaoProtesto:
            return "10";
        // Two different instructions share one code, so the movement alone does not tell them
        // apart.
        case toRemessaDispensarJuros:
        case toRemessaAlterarNomeEnderecoSacado:
            return "31";
        default:
            OcorrenciaInvalida(t);
        }
    }

    // Two digits for positions 61-62 of the P segment. Unlike the movement code, a value not
    // listed is not refused but goes out as "52".
    const char* CodigoEmissao(TEmissaoBoleto e)
    {
        switch (e) {
        case ebBancoEmite:
            return "11";
        case ebClienteEmite:
            return "22";
        case ebBancoReemite:
            return "41";
        default:
            return "52";
        }
    }

    // Two digits for positions 107-108 of the P segment. A kind of document not listed, including
    // one added to the enumeration later, is written as "99" without an error.
    const char* CodigoEspecie(TEspecieDocumento e)
    {
        switch (e) {
        case edCheque:
            return "01";
        case edDuplicataMercantil:
            return "02";
        case edDuplicataMercantialIndicacao:
            return "03";
        case edDuplicataServico:
            return "04";
        case edDuplicataServicoIndicacao:
            return "05";
        case edDuplicataRural:
            return "06";
        case edLetraCambio:
            return "07";
        case edNotaCreditoComercial:
            return "08";
        case edNotaCreditoExportacao:
            return "09";
        case edNotaCreditoIndustrial:
            return "10";
        case edNotaCreditoRural:
            return "11";
        case edNotaPromissoria:
            return "12";
        case edNotaPromissoriaRural:
            return "13";
        case edTriplicataMercantil:
            return "14";
        case edTriplicataServico:
            return "15";
        case edNotaSeguro:
            return "16";
        case edRecibo:
            return "17";
        case edFatura:
            return "18";
        case edNotaDebito:
            return "19";
        case edApoliceSeguro:
            return "20";
        case edMensalidadeEscolar:
            return "21";
        case edParcelaConsorcio:
            return "22";
        default:
            return "99";
        }
    }

    // Agency and account of a title's beneficiary, as the headers and P write them.
    struct Conta
    {
        std::string agencia; // N5
        std::string digitoAgencia; // N1
        std::string numero; // N12
        std::string digito; // N1
        std::string dvac; // M11(agency + account, 9)
    };

    // Formats agency and account once for the file header, the batch header and the P segment, so
    // the three cannot differ in width or check digit. The title is passed to NId along with the
    // field name.
    Conta ContaDoTitulo(const TbqTitulo& t)
    {
        const auto& c = t.Cedente.ContaBancaria;
        Conta r;
        r.agencia = NId(c.CodigoAgencia, 5, campo::Agencia, &t);
        r.digitoAgencia = NId(c.DigitoAgencia, 1, campo::DigitoAgencia, &t);
        r.numero = NId(c.NumeroConta, 12, campo::Conta, &t);
        r.digito = NId(c.DigitoConta, 1, campo::DigitoConta, &t);
        // Must come after the two fields are formatted: the digit is taken over the 5 + 12 = 17
        // characters as written in the record, without the agency's and the account's own check
        // digits.
        r.dvac = M11(r.agencia + r.numero, 9);
        return r;
    }

    // Record 0 of the file. Beneficiary and account come from the first title, so they stand for
    // the whole file whatever the later titles hold.
    std::string CabecalhoArquivo(const TbqCobranca& cob, const TbqTitulo& primeiro)
    {
        const Conta conta = ContaDoTitulo(primeiro);
        const auto& ced = primeiro.Cedente;
        // Positions count from 1, and each field starts where the one before it ends: agency
        // 53-57, its digit 58, account 59-70, its digit 71, joint digit 72. Changing one width
        // means moving the fields after it; the last one, 212 + 29 blanks, ends at 240.
        return Registro(240)
            .Em(1, kBanco)
            .Em(4, "0000")
            .Em(8, "0")
            .Em(9, Brancos(9))
            .Em(18, CodigoInscricaoCabecalho(ced.TipoInscricao))
            .Em(19, Inscricao(ced.NumeroCPFCGC, 14))
            .Em(33, NId(ced.CodigoCedente, 16, campo::CodigoCedente, &primeiro))
            .Em(49, Brancos(4))
            .Em(53, conta.agencia)
            .Em(58, conta.digitoAgencia)
            .Em(59, conta.numero)
            .Em(71, conta.digito)
            .Em(72, conta.dvac)
            .Em(73, A(ced.Nome, 30))
            .Em(103, A("CAIXA ECONOMICA FEDERAL", 30))
            .Em(133, Brancos(10))
            .Em(143, "1")
            .Em(144, DataDDMMAAAA(cob.DataArquivo))
            .Em(152, cob.DataArquivo.FormatarHHMMSS())
            .Em(158, NId(std::to_string(cob.NumeroArquivo), 6, campo::NumeroArquivo, nullptr))
            .Em(164, "030")
            .Em(167, Zeros(5))
            .Em(172, Brancos(20))
            .Em(192, cob.TipoMovimento == tmRemessaTeste ? A("REMESSA-TESTE", 20) : Brancos(20))
            .Em(212, Brancos(29))
            .Fechar();
    }

    // Record 1 of the file, again filled from the first title. The registration number has 15
    // digits here against 14 in the file header, so the fields from the beneficiary code up to its
    // name sit one position further right.
    std::string CabecalhoLote(const TbqCobranca& cob, const TbqTitulo& primeiro)
    {
        const Conta conta = ContaDoTitulo(primeiro);
        const auto& ced = primeiro.Cedente;
        // The file number gets eight digits here but six in the file header, so the header, which
        // is built first, sets the tighter limit.
        return Registro(240)
            .Em(1, kBanco)
            .Em(4, kLote)
            .Em(8, "1")
            .Em(9, "R")
            .Em(10, "01")
            .Em(12, "00")
            .Em(14, "020")
            .Em(17, " ")
            .Em(18, CodigoInscricaoCabecalho(ced.TipoInscricao))
            .Em(19, Inscricao(ced.NumeroCPFCGC, 15))
            .Em(34, NId(ced.CodigoCedente, 16, campo::CodigoCedente, &primeiro))
            .Em(50, Brancos(4))
            .Em(54, conta.agencia)
            .Em(59, conta.digitoAgencia)
            .Em(60, conta.numero)
            .Em(72, conta.digito)
            .Em(73, conta.dvac)
            .Em(74, A(ced.Nome, 30))
            .Em(104, Brancos(80))
            .Em(184, NId(std::to_string(cob.NumeroArquivo), 8, campo::NumeroArquivo, nullptr))
            .Em(192, DataDDMMAAAA(cob.DataArquivo))
            .Em(200, Brancos(41))
            .Fechar();
    }

    // "1" + N<digitos>(days after the due date) when `data` falls after it,
    // otherwise the layout's "no instruction" text. A count the field cannot
    // hold is refused: cut to its last digits it would be another instruction.
    std::string Prazo(const TbqTitulo& t, TDateTime data, int digitos, const char* semPrazo,
        const char* nomePrazo)
    {
        // Whole days between the two dates. Due on the 10th with protest on the 15th gives 5, and
        // with two digits the result is "105"; a date on or before the due date gives the text
        // without a term.
        const std::int64_t dias = data.DayNumber() - t.DataVencimento.DayNumber();
        if (data.IsZero() || dias <= 0)
            return semPrazo;
        std::string texto = std::to_string(dias);
        // With two digits 99 days still fit and 100 are refused; with three the limit is 999. The
        // text without a term must be as long as 1 + digitos, since both results go into the same
        // positions: "300" for two digits, "2000" for three.
        if (texto.size() > static_cast<std::size_t>(digitos))
            throw Exception(Formatar(
                "O prazo de %s (%s dias após o vencimento) não cabe nos %s dígitos do arquivo "
                "remessa - %s",
                { nomePrazo, texto, std::to_string(digitos), IdentificacaoTitulo(t) }));
        return "1" + N(texto, digitos);
    }

    // Interest and discount: code + date (or zeros) + value, or the "none" code
    // and 23 zeros. A negative value is refused like any other amount.
    std::string Encargo(
        const TbqTitulo& t, Currency valor, TDateTime data, const char* codigoSem, const char* nome)
    {
        // Both results are 24 characters long: 1 + 23 zeros here, 1 + 8 + 15 below. The P segment
        // counts on it, placing interest at 118-141 and discount at 142-165.
        if (valor.IsZero())
            return codigoSem + Zeros(23);
        return "1" + DataDDMMAAAA(data) + Dinheiro(valor, 15, nome, t);
    }

    // First of the two records of a title: account, number, dates, amounts and terms. The payer
    // goes in the Q segment, which must follow with the same movement code and the next sequence
    // number.
    std::string SegmentoP(const TbqTitulo& t, int sequencia, const char* movimento)
    {
        const Conta conta = ContaDoTitulo(t);
        // SeuNumero is written twice, as 11 digits at 63 and as 25 characters of text at 196, so
        // it has to satisfy both formats; the numeric one is the stricter.
        return Registro(240)
            .Em(1, kBanco)
            .Em(4, kLote)
            .Em(8, "3")
            .Em(9, NId(std::to_string(sequencia), 5, kSequenciaNoLote, &t))
            .Em(14, "P")
            .Em(15, " ")
            .Em(16, movimento)
            .Em(18, conta.agencia)
            .Em(23, conta.digitoAgencia)
            .Em(24, conta.numero)
            .Em(36, conta.digito)
            .Em(37, conta.dvac)
            .Em(38, Brancos(9))
            .Em(47, NId(t.NossoNumero, 11, campo::NossoNumero, &t))
            .Em(58, "111")
            .Em(61, CodigoEmissao(t.EmissaoBoleto))
            .Em(63, NId(t.SeuNumero, 11, campo::SeuNumero, &t))
            .Em(74, Brancos(4))
            .Em(78, DataDDMMAAAA(t.DataVencimento))
            .Em(86, Dinheiro(t.ValorDocumento, 15, "do documento", t))
            .Em(101, "00000")
            .Em(106, " ")
            .Em(107, CodigoEspecie(t.EspecieDocumento))
            .Em(109, t.AceiteDocumento == adSim ? "A" : "N")
            .Em(110, DataDDMMAAAA(t.DataDocumento))
            .Em(118, Encargo(t, t.ValorMoraJuros, t.DataMoraJuros, "4", "de mora/juros"))
            .Em(142, Encargo(t, t.ValorDesconto, t.DataDesconto, "0", "do desconto"))
            .Em(166, Dinheiro(t.ValorIOF, 15, "do IOF", t))
            .Em(181, Dinheiro(t.ValorAbatimento, 15, "do abatimento", t))
            .Em(196, AId(t.SeuNumero, 25, campo::SeuNumero, &t))
            .Em(221, Prazo(t, t.DataProtesto, 2, "300", "protesto"))
            .Em(224, Prazo(t, t.DataBaixa, 3, "2000", "baixa"))
            .Em(228, "09")
            .Em(230, Brancos(11))
            .Fechar();
    }

    // Second record of a title, with the payer's registration, name and address. The address block
    // has to fill exactly 80 characters, 74-153, for the field at 154 to fall in place.
    std::string SegmentoQ(const TbqTitulo& t, int sequencia, const char* movimento)
    {
        const TbqPessoa& sacado = t.Sacado;
        return Registro(240)
            .Em(1, kBanco)
            .Em(4, kLote)
            .Em(8, "3")
            .Em(9, NId(std::to_string(sequencia), 5, kSequenciaNoLote, &t))
            .Em(14, "Q")
            .Em(15, " ")
            .Em(16, movimento)
            .Em(18, CodigoInscricaoSacado(sacado.TipoInscricao))
            .Em(19, Inscricao(sacado.NumeroCPFCGC, 15))
            .Em(34, A(sacado.Nome, 40))
            .Em(74, EnderecoSacado(t, 15))
            .Em(154, "0")
            .Em(155, Zeros(15))
            .Em(170, Brancos(71))
            .Fechar();
    }

    // Closes the batch. The count covers the batch header, the segments and this trailer itself,
    // but not the two file records. The totals of titles and amounts are sent as zeros.
    std::string TrailerLote(int registros)
    {
        return Registro(240)
            .Em(1, kBanco)
            .Em(4, kLote)
            .Em(8, "5")
            .Em(9, Brancos(9))
            .Em(18, NId(std::to_string(registros), 6, "Quantidade de registros do lote", nullptr))
            .Em(24, Zeros(6))
            .Em(30, Zeros(17))
            .Em(47, Brancos(23))
            .Em(70, Zeros(6))
            .Em(76, Zeros(17))
            .Em(93, Brancos(148))
            .Fechar();
    }

    // Closes the file. The batch count is fixed at one, matching the single kLote, while the
    // record count takes in both headers and both trailers. Writing a second batch would mean
    // changing this constant too.
    std::string TrailerArquivo(int registros)
    {
        return Registro(240)
            .Em(1, kBanco)
            .Em(4, "9999")
            .Em(8, "9")
            .Em(9, Brancos(9))
            .Em(18, "000001")
            .Em(24,
                NId(std::to_string(registros), 6, "Quantidade de registros do arquivo", nullptr))
            .Em(30, Brancos(211))
            .Fechar();
    }

    // Turns the two-digit movement of a T segment into the library's occurrence. Codes not listed
    // do not stop the reading: they come back as toRetornoOutrasOcorrencias. The CNAB 400 file has
    // its own table, where the same number can mean something else: 6 is a settlement here and a
    // change of data there.
    TTipoOcorrencia OcorrenciaT(int codigo)
    {
        switch (codigo) {
        case 2:
            return toRetornoRegistroConfirmado;
        case 3:
        case 30:
            return toRetornoRegistroRecusado;
        case 6:
        case 17:
            return toRetornoLiquidado;
        case 9:
            return toRetornoBaixado;
        case 12:
            return toRetornoRecebimentoInstrucaoConcederAbatimento;
        case 13:
            return toRetornoRecebimentoInstrucaoCancelarAbatimento;
        case 14:
            return toRetornoRecebimentoInstrucaoAlterarVencimento;
        case 19:
            return toRetornoRecebimentoInstrucaoProtestar;
        case 20:
            return toRetornoRecebimentoInstrucaoSustarProtesto;
        case 23:
            return toRetornoEncaminhadoACartorio;
        case 24:
            return toRetornoRetiradoDeCartorio;
        case 25:
            return toRetornoProtestado;
        case 26:
            return toRetornoComandoRecusado;
        case 27:
            return toRetornoRecebimentoInstrucaoAlterarDados;
        case 28:
            return toRetornoDebitoTarifas;
        case 36:
            return toRetornoRecebimentoInstrucaoConcederDesconto;
        case 37:
            return toRetornoRecebimentoInstrucaoCancelarDesconto;
        case 43:
            return toRetornoProtestoOuSustacaoEstornado;
        case 44:
            return toRetornoBaixaOuLiquidacaoEstornada;
        case 45:
            return toRetornoDadosAlterados;
        default:
            return toRetornoOutrasOcorrencias;
        }
    }

    // Fills the identifying half of a title: occurrence, numbers, due date, face value, payer and
    // collection charge. It overwrites only these fields, so what was copied from the file header,
    // such as the account, stays.
    void LerSegmentoT(const LinhaRetorno& l, TbqTitulo& t)
    {
        t.TipoOcorrencia = OcorrenciaT(static_cast<int>(l.Inteiro(16, 2, campo::Ocorrencia)));
        t.NossoNumero = l.Copiar(47, 10);
        t.SeuNumero = l.Copiar(59, 11);
        t.DataVencimento = l.DataDDMMAAAA(74, campo::DataVencimento);
        t.ValorDocumento = l.Centavos(82, 15, campo::ValorDocumento);
        t.Sacado.TipoInscricao = TipoInscricaoRetorno(l.Copiar(133, 1), "1", "2");
        t.Sacado.NumeroCPFCGC = l.Copiar(134, 15);
        t.Sacado.Nome = l.Aparado(149, 40);
        t.ValorDespesaCobranca = l.Centavos(199, 15, campo::ValorDespesaCobranca);
        t.MotivoRejeicaoComando = l.Copiar(214, 10);
    }

    // Fills the money half: charges, deductions, other amounts and the credit date. It touches
    // none of the fields set by LerSegmentoT, so neither reader can undo the work of the other.
    void LerSegmentoU(const LinhaRetorno& l, TbqTitulo& t)
    {
        t.ValorMoraJuros = l.Centavos(18, 15, campo::ValorMoraJuros);
        t.ValorDesconto = l.Centavos(33, 15, campo::ValorDesconto);
        t.ValorAbatimento = l.Centavos(48, 15, campo::ValorAbatimento);
        t.ValorIOF = l.Centavos(63, 15, campo::ValorIOF);
        t.ValorOutrasDespesas = l.CentavosAparado(108, 15, campo::ValorOutrasDespesas);
        t.ValorOutrosCreditos = l.CentavosAparado(123, 15, campo::ValorOutrosCreditos);
        t.DataCredito = l.DataDDMMAAAA(146, campo::DataCredito);
    }

    // The segment letter is at position 14, where SegmentoP and SegmentoQ write theirs. The record
    // type at position 8 is not looked at, so the caller must keep to the lines between batch
    // header and batch trailer.
    bool EhSegmento(const LinhaRetorno& l, const char* letra) { return l.Copiar(14, 1) == letra; }

} // namespace

// Writes file header, batch header, a P and a Q per title, batch trailer and file trailer, in this
// order. The two counts in the trailers are taken from the list as it stands, so no line may be
// added or moved without working them out again.
bool TbqBanco104::GerarRemessaCNAB240(TbqCobranca& ACobranca, TStringList& Remessa)
{
    Remessa.Clear();
    const TbqTituloList& titulos = ACobranca.Titulos;
    // The headers read titulos[0], so an empty collection has to be refused before them.
    if (titulos.Count() == 0)
        throw Exception("Não há títulos para gerar remessa");
    Remessa.Add(CabecalhoArquivo(ACobranca, titulos[0]));
    Remessa.Add(CabecalhoLote(ACobranca, titulos[0]));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TbqTitulo& t = titulos[i];
        // The code is brought to three digits before it is compared. Each title is checked, not
        // just the first, because the headers name one bank for the whole file.
        if (N(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != kBanco)
            throw Exception(Formatar("O título (Nosso Número: %s) não pertence ao banco %s (%s)",
                { t.NossoNumero, kBanco, Nome() }));
        const char* movimento = CodigoMovimento(t);
        // Sequence numbers run on through the batch from 1: the title at index 0 takes 1 and 2,
        // the one at index 2 takes 5 and 6.
        Remessa.Add(SegmentoP(t, 2 * i + 1, movimento));
        Remessa.Add(SegmentoQ(t, 2 * i + 2, movimento));
    }
    // The list holds the file header but not yet this trailer, and the two cancel out. With 3
    // titles it has 2 + 6 = 8 lines, and the batch is header + 6 + trailer = 8.
    Remessa.Add(TrailerLote(Remessa.Count()));
    // Here the batch trailer is already in the list, so only the file trailer is missing: with 3
    // titles, 9 + 1 = 10 records.
    Remessa.Add(TrailerArquivo(Remessa.Count() + 1));
    return true;
}

// Checks the file header, the trailers and the batch header first, then walks the segments and
// appends one title per T and U pair. Refusals are thrown, which skips the caller's
// leitura.Concluir(); the value returned is not looked at there.
bool TbqBanco104::LerRetornoCNAB240(TbqCobranca& ACobranca, const TStringList& Retorno)
{
    const LinhaRetorno cabecalho = AbrirRetorno(ACobranca, Retorno, 240, laCNAB240);
    // Position 143 tells the direction of the file: "2" for a return, where CabecalhoArquivo
    // writes "1" for a remittance. A remittance given by mistake stops here.
    if (cabecalho.Copiar(143, 1) != "2")
        throw Exception(
            ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
    if (cabecalho.Copiar(1, 3) != kBanco)
        throw Exception(
            Formatar("Este não é um retorno de cobrança do banco %s - %s", { kBanco, Nome() }));
    if (cabecalho.Copiar(8, 1) != "0")
        throw Exception("Este não é um registro HEADER válido para arquivo de retorno de cobrança "
                        "com layout CNAB240");

    // What every title of the file shares comes from the file header.
    TbqTitulo modelo;
    auto& ced = modelo.Cedente;
    auto& conta = ced.ContaBancaria;
    // These positions mirror the ones CabecalhoArquivo writes, so a change to one side has to be
    // checked against the other.
    ced.TipoInscricao = TipoInscricaoRetorno(cabecalho.Copiar(18, 1), "1", "2");
    ced.NumeroCPFCGC = cabecalho.Copiar(19, 14);
    ced.CodigoCedente = cabecalho.Copiar(33, 16);
    conta.CodigoAgencia = cabecalho.Copiar(53, 5);
    conta.DigitoAgencia = cabecalho.Copiar(58, 1);
    conta.NumeroConta = cabecalho.Copiar(59, 12);
    conta.DigitoConta = cabecalho.Copiar(71, 1);
    ced.Nome = cabecalho.Aparado(73, 30);
    conta.Banco.SetCodigo(cabecalho.Copiar(1, 3));

    // One whole file: not cut short, not joined to another.
    const int arquivo = ExigirMoldura(Retorno, kMolduraCnab240);

    // A file with a single line gets an empty record here instead of an index out of range, and
    // the test below then refuses it. The second argument is the line number counted from 1, used
    // in messages.
    const LinhaRetorno lote(
        Retorno.Count() > 1 ? std::string_view(Retorno[1]) : std::string_view(), 2);
    if (lote.Copiar(9, 3) != "T01")
        throw Exception("Este não é um lote de retorno de cobrança");
    ACobranca.DataArquivo = lote.DataDDMMAAAA(192, campo::DataArquivo);
    // Eight digits reach 99,999,999 at most, which fits an int.
    ACobranca.NumeroArquivo = static_cast<int>(lote.InteiroAparado(184, 8, campo::NumeroArquivo));

    // Its last batch is closed right before the file trailer: anything else
    // there means its end was lost.
    const int fim = arquivo - 1;
    ExigirRegistro(LinhaRetorno(Retorno[fim], fim + 1), 240, 8, "5",
        "o trailer do lote antes do trailer do arquivo");
    // Segments sit between the batch header and the batch trailer. A T and
    // the U right after it make one title; a T without its U or a U without
    // its T means a record was lost, and the file is refused. Other segments
    // belong to no title and are passed over.
    int i = 2;
    while (i < fim) {
        const LinhaRetorno t(Retorno[i], i + 1);
        // Moving on before the tests lets the skipped segments just continue. From here i is at
        // most fim, so reading Retorno[i] as the partner of a T on the last segment line stays
        // inside the list.
        ++i;
        if (EhSegmento(t, "U"))
            throw Exception(Formatar("Arquivo retorno danificado - linha %s: segmento U sem o "
                                     "segmento T que o precede",
                { std::to_string(t.Numero()) }));
        if (!EhSegmento(t, "T"))
            continue;
        const LinhaRetorno u(Retorno[i], i + 1); // at worst the batch trailer
        if (!EhSegmento(u, "U"))
            throw Exception(Formatar("Arquivo retorno danificado - linha %s: segmento T sem o "
                                     "segmento U que o completa (a linha %s é um registro tipo "
                                     "'%s' de %s caracteres)",
                { std::to_string(t.Numero()), std::to_string(u.Numero()), TipoDeRegistro(u, 8),
                    std::to_string(u.Tamanho()) }));
        // Steps over the U as well, so the next round starts at a fresh segment and does not take
        // this U for an orphan.
        ++i;
        // Each title starts as its own copy of the header data. The width checks stand before the
        // insertion, so a line refused by them adds no title.
        auto titulo = std::make_unique<TbqTitulo>(modelo);
        LerSegmentoT(t, *titulo);
        ExigirLargura(t, 240);
        LerSegmentoU(u, *titulo);
        ExigirLargura(u, 240);
        // Inserting at the current count appends, which keeps the order of the file. Ownership
        // passes to the list, and titulo must not be used afterwards.
        ACobranca.Titulos.Insert(ACobranca.Titulos.Count(), std::move(titulo));
    }
    return true;
}

} // namespace bq
