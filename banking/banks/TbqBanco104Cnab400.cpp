// CNAB 400 remittance and return of bank 104: the collection layout of banks
// 341 and 653 with the bank's own positions for account, nosso numero and
// occurrence. The remittance registers titles and nothing else.
#include "../Exception.h"
#include "../TbqCobranca.h"
#include "../TbqTitulo.h"
#include "CamposArquivo_p.h"
#include "RegrasBancos_p.h"
#include "TbqBanco104.h"

namespace bq {

namespace {

    using namespace arquivo;
    using regras::N;

    // Compared with the codes of the titles and of the return header, and also given to the titles
    // read, so it must stay in the three-digit form.
    constexpr const char* kBanco = "104";

    std::string Nome() { return TbqBanco104::GetNomeBanco(); }

    // Two-digit codes, as this layout gives the field two positions. This function hides the one
    // of the same name in arquivo, so the call needs its qualifier: without it only this
    // one-argument version would be found.
    const char* CodigoInscricao(TTipoInscricao t)
    {
        return arquivo::CodigoInscricao(t, "01", "02", "03");
    }

    // First record of the file, filled from the first title. The fields must meet without gaps up
    // to position 400; the 289 blanks from 101 run to 389, just before the file number. That
    // number has five digits here, fewer than in the CNAB 240 headers.
    std::string Cabecalho(const TbqCobranca& cob, const TbqTitulo& primeiro)
    {
        const auto& conta = primeiro.Cedente.ContaBancaria;
        return Registro(400)
            .Em(1, "01REMESSA01")
            .Em(12, A("COBRANCA", 15))
            .Em(27, NId(conta.CodigoAgencia, 4, campo::Agencia, &primeiro))
            .Em(31, NId(conta.NumeroConta, 11, campo::Conta, &primeiro))
            .Em(42, AId(conta.DigitoConta, 1, campo::DigitoConta, &primeiro))
            .Em(43, Brancos(4))
            .Em(47, A(primeiro.Cedente.Nome, 30))
            .Em(77, N(conta.Banco.Codigo(), 3))
            .Em(80, A("C ECON FEDERAL", 15))
            .Em(95, DataDDMMAA(cob.DataArquivo))
            .Em(101, Brancos(289))
            .Em(390, NId(std::to_string(cob.NumeroArquivo), 5, campo::NumeroArquivo, nullptr))
            .Em(395, "000001")
            .Fechar();
    }

    // One record per title, with beneficiary, payer and amounts together. Both refusals come
    // before any field is built.
    std::string Detalhe(const TbqTitulo& t, int sequencia)
    {
        const auto& conta = t.Cedente.ContaBancaria;
        if (N(conta.Banco.Codigo(), 3) != kBanco)
            throw Exception(Formatar("Titulo não pertence ao banco %s - %s", { kBanco, Nome() }));
        // The record is a registration ("01" in 109-110): anything else sent in it
        // would register the title anew instead of carrying the instruction.
        if (t.TipoOcorrencia != toRemessaRegistrar)
            OcorrenciaInvalida(t);
        // Text lines joined; their breaks become blanks.
        std::string instrucoes = t.Instrucoes.Text();
        // A break left inside the text would split the fixed-width record into two lines. Each
        // character is replaced by one blank, so "A\r\nB" becomes A, two blanks, B, and the length
        // stays the same before the cut to 30.
        for (char& c : instrucoes)
            if (c == '\r' || c == '\n')
                c = ' ';
        // SeuNumero goes out twice, with 25 characters at 38 and with 10 at 111, so the shorter
        // field sets its limit. The check digit at 73 comes from CalcularDigitoNossoNumero, which
        // works on the number at 17 digits rather than on the 10 written at 63.
        return Registro(400)
            .Em(1, "1")
            .Em(2, CodigoInscricao(t.Cedente.TipoInscricao))
            .Em(4, Inscricao(t.Cedente.NumeroCPFCGC, 14))
            .Em(18, NId(conta.CodigoAgencia, 4, campo::Agencia, &t))
            .Em(22, NId(conta.NumeroConta, 11, campo::Conta, &t))
            .Em(33, AId(conta.DigitoConta, 1, campo::DigitoConta, &t))
            .Em(34, Brancos(2))
            .Em(36, "00")
            .Em(38, AId(t.SeuNumero, 25, campo::SeuNumero, &t))
            .Em(63, NId(t.NossoNumero, 10, campo::NossoNumero, &t))
            .Em(73, N(TbqBanco104::CalcularDigitoNossoNumero(t), 1))
            .Em(74, Brancos(3))
            .Em(77, A(instrucoes, 30))
            .Em(107, N(t.Carteira, 2))
            .Em(109, "01")
            .Em(111, AId(t.SeuNumero, 10, campo::SeuNumero, &t))
            .Em(121, DataDDMMAA(t.DataVencimento))
            .Em(127, Dinheiro(t.ValorDocumento, 13, "do documento", t))
            .Em(140, N(conta.Banco.Codigo(), 3))
            .Em(143, "00000")
            .Em(148, "09")
            .Em(150, "N")
            .Em(151, DataDDMMAA(t.DataDocumento))
            .Em(157, Brancos(4))
            .Em(161, Zeros(58))
            .Em(219, CodigoInscricao(t.Sacado.TipoInscricao))
            .Em(221, Inscricao(t.Sacado.NumeroCPFCGC, 14))
            .Em(235, A(t.Sacado.Nome, 40))
            .Em(275, EnderecoSacado(t, 12))
            .Em(352, Zeros(16))
            .Em(368, Brancos(22))
            .Em(390, "00001")
            .Em(395, NId(std::to_string(sequencia), 6, "Sequência do registro", &t))
            .Fechar();
    }

    // Turns the occurrence code of a detail into the library's value. Do not merge it with the
    // CNAB 240 table: 2 is a write-off here and a confirmed registration there. Codes not listed
    // become toRetornoOutrasOcorrencias.
    TTipoOcorrencia Ocorrencia(int codigo)
    {
        switch (codigo) {
        case 1:
            return toRetornoRegistroConfirmado;
        case 2:
        case 23:
        case 24:
            return toRetornoBaixado;
        case 3:
            return toRetornoAbatimentoConcedido;
        case 4:
            return toRetornoAbatimentoCancelado;
        case 5:
            return toRetornoVencimentoAlterado;
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 30:
            return toRetornoDadosAlterados;
        case 20:
            return toRetornoTituloEmSer;
        case 21:
        case 22:
            return toRetornoLiquidado;
        case 25:
            return toRetornoProtestado;
        case 26:
            return toRetornoEncaminhadoACartorio;
        case 27:
            return toRetornoProtestoSustado;
        case 28:
        case 29:
            return toRetornoProtestoOuSustacaoEstornado;
        case 31:
        case 32:
            return toRetornoDebitoTarifas;
        case 33:
            return toRetornoBaixaOuLiquidacaoEstornada;
        case 99:
            return toRetornoRegistroRecusado;
        default:
            return toRetornoOutrasOcorrencias;
        }
    }

    void LerDetalhe(const LinhaRetorno& l, TbqTitulo& t)
    {
        // The common reader runs first, so that the bank's own positions read below have the last
        // word on the fields both may set.
        LerDetalheComum400(l, t);
        auto& conta = t.Cedente.ContaBancaria;
        conta.NumeroConta = l.Copiar(22, 11);
        conta.DigitoConta = l.Copiar(33, 1);
        t.NossoNumero = l.Copiar(63, 10);
        // Positions 80-82 are used twice, as a number to choose the occurrence and as text for
        // MotivoRejeicaoComando, which keeps the bank's code even when the table has no entry for
        // it.
        t.TipoOcorrencia = Ocorrencia(static_cast<int>(l.Inteiro(80, 3, campo::Ocorrencia)));
        t.MotivoRejeicaoComando = l.Copiar(80, 3);
        t.Carteira = l.Copiar(107, 2);
        t.DataCredito = l.DataDDMMAA(294, campo::DataCredito);
    }

} // namespace

bool TbqBanco104::GerarRemessaCNAB400(TbqCobranca& ACobranca, TStringList& Remessa)
{
    // Remessa400 drives the writing; this bank supplies only the header and the detail record as
    // callbacks.
    return Remessa400(ACobranca, Remessa, Cabecalho, Detalhe);
}

bool TbqBanco104::LerRetornoCNAB400(TbqCobranca& ACobranca, const TStringList& Retorno)
{
    const LinhaRetorno cabecalho = AbrirRetorno(ACobranca, Retorno, 400, laCNAB400);
    // One comparison covers direction, service and its name. A remittance begins with
    // "01REMESSA01" and fails here.
    if (cabecalho.Copiar(1, 19) != "02RETORNO01COBRANCA")
        throw Exception(
            ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
    if (cabecalho.Copiar(77, 3) != kBanco)
        throw Exception(
            Formatar("Este não é um retorno de cobrança do banco %s - %s", { kBanco, Nome() }));

    // Only the beneficiary's name and the bank are taken from the header. The account comes from
    // each detail in LerDetalhe, unlike CNAB 240, where the header supplies it.
    TbqTitulo modelo;
    modelo.Cedente.Nome = cabecalho.Aparado(47, 30);
    // The constant can be used because the header was just found to carry the same code.
    modelo.Cedente.ContaBancaria.Banco.SetCodigo(kBanco);
    ACobranca.DataArquivo = cabecalho.DataDDMMAA(95, campo::DataArquivo);
    ACobranca.NumeroArquivo
        = static_cast<int>(cabecalho.InteiroAparado(390, 5, campo::NumeroArquivo));

    LerDetalhes400(ACobranca, Retorno, modelo, LerDetalhe);
    return true;
}

} // namespace bq
