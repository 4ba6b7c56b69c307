/*
 * Writes and reads the 400-column collection files that banks 341 and 653 share. The bank entry
 * points at the end build a Banco holding a code and a name and pass it to the common GerarRemessa
 * or LerRetorno. Writing hands Cabecalho and Detalhe to Remessa400 as callbacks. Reading checks
 * the header, gathers the shared data in a model title and has LerDetalhes400 apply LerDetalhe to
 * the records. The code tables used for writing and for reading are separate, and neither is the
 * exact inverse of the other.
 */
#include "Cnab400Itau_p.h"

#include "../Exception.h"
#include "../LeituraRetorno_p.h"
#include "../TbqCobranca.h"
#include "../TbqTitulo.h"
#include "CamposArquivo_p.h"
#include "RegrasBancos_p.h"
#include "TbqBanco341.h"
#include "TbqBanco653.h"

namespace bq::cnab400itau {

namespace {

    using namespace arquivo;
    using regras::N;

    const char* CodigoInscricao(TTipoInscricao t)
    {
        // The qualifier is required: this one-argument function hides the four-argument one of the
        // same name, so a bare call would not compile.
        return arquivo::CodigoInscricao(t, "01", "02", "03");
    }

    // Gives the two-digit code that Detalhe writes at position 109. Only the remittance
    // occurrences listed have one; the rest, return occurrences included, end in
    // OcorrenciaInvalida, so no default code is ever written for them.
    const char* CodigoOcorrencia(const TbqTitulo& t)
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
        case toRemessaAlterarNumeroControle:
            return "08";
        case toRemessaProtestar:
            return "09";
        case toRemessaCancelarInstrucaoProtesto:
            return "18";
        case toRemessaDispensarJuros:
            return "47";
        default:
            OcorrenciaInvalida(t);
        }
    }

    // Several kinds share one code: both commercial duplicatas give "01" and both service ones
    // "08". Unlike an occurrence, a kind with no code of its own is not refused but goes out as
    // "99".
    const char* CodigoEspecie(TEspecieDocumento e)
    {
        switch (e) {
        case edDuplicataMercantil:
        case edDuplicataMercantialIndicacao:
            return "01";
        case edNotaPromissoria:
        case edNotaPromissoriaRural:
            return "02";
        case edNotaSeguro:
            return "03";
        case edMensalidadeEscolar:
            return "04";
        case edRecibo:
            return "05";
        case edContrato:
            return "06";
        case edCosseguros:
            return "07";
        case edDuplicataServico:
        case edDuplicataServicoIndicacao:
            return "08";
        case edLetraCambio:
            return "09";
        case edNotaDebito:
            return "13";
        default:
            return "99";
        }
    }

    std::string Cabecalho(const TbqCobranca& cob, const TbqTitulo& primeiro)
    {
        // Account and company data come from the first title alone; the header has room for one
        // account, while each detail repeats its own.
        const auto& conta = primeiro.Cedente.ContaBancaria;
        // Each Em names a 1-based start column, and the widths must meet the next start without a
        // gap: 294 blanks from 101 reach 394, and the six-digit sequence fills 395 to 400.
        // Changing one width means moving what follows it. The header is record one, hence the
        // fixed "000001".
        return Registro(400)
            .Em(1, "01REMESSA01")
            .Em(12, A("COBRANCA", 15))
            .Em(27, NId(conta.CodigoAgencia, 4, campo::Agencia, &primeiro))
            .Em(31, "00")
            .Em(33, NId(conta.NumeroConta, 5, campo::Conta, &primeiro))
            .Em(38, AId(conta.DigitoConta, 1, campo::DigitoConta, &primeiro))
            .Em(39, Brancos(8))
            .Em(47, A(primeiro.Cedente.Nome, 30))
            .Em(77, N(conta.Banco.Codigo(), 3))
            .Em(80, A(conta.Banco.Nome(), 15))
            .Em(95, DataDDMMAA(cob.DataArquivo))
            .Em(101, Brancos(294))
            .Em(395, "000001")
            .Fechar();
    }

    std::string Detalhe(const Banco& banco, const TbqTitulo& t, int sequencia)
    {
        const auto& conta = t.Cedente.ContaBancaria;
        // N brings the title's code to three digits before comparing, so "0341" still matches
        // "341". The test is made per title because the header speaks only for the first: without
        // it, another bank's title would travel under this bank's header.
        if (N(conta.Banco.Codigo(), 3) != banco.codigo)
            throw Exception(
                Formatar("Titulo não pertence ao banco %s - %s", { banco.codigo, banco.nome }));
        // Resolved before the record is begun, so a title with an unsupported occurrence is
        // refused ahead of its field checks.
        const char* ocorrencia = CodigoOcorrencia(t);
        // Columns follow on as in the header: the account takes 24 to 28 and its digit 29, then
        // blanks run from 30 to 37. The nosso número has eight places at 63, where LerDetalhe
        // looks for it too. For the acceptance flag at 150, every value other than adSim becomes
        // "N".
        return Registro(400)
            .Em(1, "1")
            .Em(2, CodigoInscricao(t.Cedente.TipoInscricao))
            .Em(4, Inscricao(t.Cedente.NumeroCPFCGC, 14))
            .Em(18, NId(conta.CodigoAgencia, 4, campo::Agencia, &t))
            .Em(22, "00")
            .Em(24, NId(conta.NumeroConta, 5, campo::Conta, &t))
            .Em(29, AId(conta.DigitoConta, 1, campo::DigitoConta, &t))
            .Em(30, Brancos(8))
            .Em(38, AId(t.SeuNumero, 25, campo::SeuNumero, &t))
            .Em(63, NId(t.NossoNumero, 8, campo::NossoNumero, &t))
            .Em(71, Zeros(13))
            .Em(84, N(t.Carteira, 3))
            .Em(87, Brancos(21))
            .Em(108, "I")
            .Em(109, ocorrencia)
            .Em(111, AId(t.NumeroDocumento, 10, campo::NumeroDocumento, &t))
            .Em(121, DataDDMMAA(t.DataVencimento))
            .Em(127, Dinheiro(t.ValorDocumento, 13, "do documento", t))
            .Em(140, N(conta.Banco.Codigo(), 3))
            .Em(143, "00000")
            .Em(148, CodigoEspecie(t.EspecieDocumento))
            .Em(150, t.AceiteDocumento == adSim ? "A" : "N")
            .Em(151, DataDDMMAA(t.DataDocumento))
            .Em(157, Brancos(4))
            .Em(161, Dinheiro(t.ValorMoraJuros, 13, "de mora/juros", t))
            .Em(174, DataDDMMAA(t.DataDesconto))
            .Em(180, Dinheiro(t.ValorDesconto, 13, "do desconto", t))
            .Em(193, Dinheiro(t.ValorIOF, 13, "do IOF", t))
            .Em(206, Dinheiro(t.ValorAbatimento, 13, "do abatimento", t))
            .Em(219, CodigoInscricao(t.Sacado.TipoInscricao))
            .Em(221, Inscricao(t.Sacado.NumeroCPFCGC, 14))
            .Em(235, A(t.Sacado.Nome, 30))
            .Em(265, Brancos(10))
            .Em(275, EnderecoSacado(t, 12))
            .Em(352, Brancos(43))
            .Em(395, NId(std::to_string(sequencia), 6, "Sequência do registro", &t))
            .Fechar();
    }

    // Folds the bank's return codes into the component's occurrences, so detail is lost: 6 and 8
    // both mean liquidated, and many codes become the one tariff debit. An unlisted code, such as
    // 10, is kept as toRetornoOutrasOcorrencias rather than stopping the file.
    TTipoOcorrencia OcorrenciaRetorno(int codigo)
    {
        switch (codigo) {
        case 2:
            return toRetornoRegistroConfirmado;
        case 3:
            return toRetornoRegistroRecusado;
        case 6:
        case 8:
            return toRetornoLiquidado;
        case 9:
            return toRetornoBaixado;
        case 11:
            return toRetornoTituloEmSer;
        case 12:
            return toRetornoAbatimentoConcedido;
        case 13:
            return toRetornoAbatimentoCancelado;
        case 14:
            return toRetornoVencimentoAlterado;
        case 16:
        case 17:
            return toRetornoComandoRecusado;
        case 19:
            return toRetornoRecebimentoInstrucaoProtestar;
        case 20:
            return toRetornoRecebimentoInstrucaoSustarProtesto;
        case 23:
            return toRetornoEncaminhadoACartorio;
        case 32:
            return toRetornoProtestado;
        case 34:
        case 45:
            return toRetornoDespesasProtesto;
        case 35:
        case 46:
            return toRetornoDespesasSustacaoProtesto;
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
        case 33:
        case 36:
        case 37:
        case 38:
        case 39:
        case 40:
        case 41:
        case 42:
        case 43:
        case 44:
        case 48:
        case 51:
        case 52:
        case 53:
        case 54:
        case 55:
        case 56:
            return toRetornoDebitoTarifas;
        default:
            return toRetornoOutrasOcorrencias;
        }
    }

    // A blank field: the bank did not say.
    TEspecieDocumento EspecieRetorno(int codigo)
    {
        // Codes that CodigoEspecie shares between kinds come back as the plain one:
        // edNotaPromissoriaRural is sent as "02" and returns as edNotaPromissoria. Code 99 falls
        // to edOutros with the other unlisted values.
        switch (codigo) {
        case 1:
            return edDuplicataMercantil;
        case 2:
            return edNotaPromissoria;
        case 3:
            return edNotaSeguro;
        case 4:
            return edMensalidadeEscolar;
        case 5:
            return edRecibo;
        case 6:
            return edContrato;
        case 7:
            return edCosseguros;
        case 8:
            return edDuplicataServico;
        case 9:
            return edLetraCambio;
        case 13:
            return edNotaDebito;
        default:
            return edOutros;
        }
    }

    void LerDetalhe(const LinhaRetorno& l, TbqTitulo& t)
    {
        // Runs first, so the assignments below have the last word on any field that both set.
        LerDetalheComum400(l, t);
        auto& ced = t.Cedente;
        auto& conta = ced.ContaBancaria;
        conta.NumeroConta = l.Copiar(24, 5);
        // The layout has no separate cedente code here; the account number and its digit serve as
        // both.
        ced.CodigoCedente = conta.NumeroConta;
        conta.DigitoConta = l.Copiar(29, 1);
        ced.DigitoCodigoCedente = conta.DigitoConta;
        t.NossoNumero = l.Copiar(63, 8);
        t.Carteira = l.Copiar(83, 3);
        t.TipoOcorrencia
            = OcorrenciaRetorno(static_cast<int>(l.Inteiro(109, 2, campo::Ocorrencia)));
        // Return and remittance columns differ: the kind is read at 174 here but written at 148 by
        // Detalhe, whose 174 holds the discount date.
        t.EspecieDocumento = EspecieRetorno(l.CodigoOuBrancos(174, 2, campo::EspecieDocumento));
        t.DataCredito = l.DataDDMMAA(296, campo::DataCredito);
        // Set for every title, without consulting the line.
        t.Sacado.TipoInscricao = tiOutro;
    }

} // namespace

bool GerarRemessa(const Banco& banco, TbqCobranca& ACobranca, TStringList& Remessa)
{
    // The lambda adds the bank, which the driver's callback signature has no place for. It holds
    // banco by reference, so it must not outlive this call: the callers pass a temporary.
    return Remessa400(ACobranca, Remessa, Cabecalho,
        [&banco](const TbqTitulo& t, int sequencia) { return Detalhe(banco, t, sequencia); });
}

bool LerRetorno(const Banco& banco, TbqCobranca& ACobranca, const TStringList& Retorno)
{
    // Must exist before anything changes the collection, as it is what lets a refused file leave
    // the collection as it was.
    LeituraRetorno leitura(ACobranca);
    const LinhaRetorno cabecalho = AbrirRetorno(ACobranca, Retorno);
    // The literal is exactly 19 characters, so record type, file direction and service are checked
    // in one comparison.
    if (cabecalho.Copiar(1, 19) != "02RETORNO01COBRANCA")
        throw Exception(ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança");
    // Same columns where Cabecalho writes the code. The text is compared as read, with no padding
    // or trimming.
    if (cabecalho.Copiar(77, 3) != banco.codigo)
        throw Exception(Formatar(
            "Este não é um retorno de cobrança do banco %s - %s", { banco.codigo, banco.nome }));

    // What every title of the file shares comes from the header.
    TbqTitulo modelo;
    // Has to be filled before LerDetalhes400 receives it below.
    modelo.Cedente.Nome = cabecalho.Aparado(47, 30);
    modelo.Cedente.ContaBancaria.Banco.SetCodigo(banco.codigo);
    ACobranca.DataArquivo = cabecalho.DataDDMMAA(95, campo::DataArquivo);
    // Five digits give at most 99999, so the narrowing to int loses nothing.
    ACobranca.NumeroArquivo
        = static_cast<int>(cabecalho.InteiroAparado(109, 5, campo::NumeroArquivo));

    LerDetalhes400(ACobranca, Retorno, modelo, LerDetalhe);
    // Reached only when no record threw; it accepts what was read. Leaving earlier by exception
    // skips it. Keep it after the last step that can refuse the file.
    leitura.Concluir();
    return true;
}

} // namespace bq::cnab400itau

namespace bq {

namespace {
    // Built anew on each call; the temporary lives until the calling return statement has
    // finished.
    cnab400itau::Banco Itau() { return { "341", TbqBanco341::GetNomeBanco() }; }
    cnab400itau::Banco Indusval() { return { "653", TbqBanco653::GetNomeBanco() }; }
} // namespace

bool TbqBanco341::GerarRemessa(TbqCobranca& ACobranca, TStringList& Remessa)
{
    return cnab400itau::GerarRemessa(Itau(), ACobranca, Remessa);
}

bool TbqBanco341::LerRetorno(TbqCobranca& ACobranca, const TStringList& Retorno)
{
    return cnab400itau::LerRetorno(Itau(), ACobranca, Retorno);
}

// Takes the same path as bank 341; the Banco passed is the only difference.
bool TbqBanco653::GerarRemessa(TbqCobranca& ACobranca, TStringList& Remessa)
{
    return cnab400itau::GerarRemessa(Indusval(), ACobranca, Remessa);
}

bool TbqBanco653::LerRetorno(TbqCobranca& ACobranca, const TStringList& Retorno)
{
    return cnab400itau::LerRetorno(Indusval(), ACobranca, Retorno);
}

} // namespace bq
