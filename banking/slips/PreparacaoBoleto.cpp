/*
 * Turns a title into the texts that the slip forms have in common. A layout routine first gets the
 * bank-dependent boxes from PrepararCaixas and the lines from Instrucoes, then passes both to
 * NovoModelo, which fills the four parts alike. The layout then overwrites what its form shows
 * differently, and PreencherCodigoBarras adds the barcode and the digitable line. The title is the
 * shared source; only the barcode step takes it non-const.
 */
#include "PreparacaoBoleto_p.h"

#include "../BankRegistry.h"
#include "../Exception.h"
#include "../Relogio.h"
#include "../Rotinas.h"
#include "../TbqTitulo.h"

#include <QString>

namespace bq::preparacao {

// Bank rules here and in EscolherLayout compare with three-character codes such as "001" and
// "021", so they should use this result and not the raw Codigo().
std::string CodigoBanco(const TbqTitulo& t)
{
    return AjustarTexto(t.Cedente.ContaBancaria.Banco.Codigo(), 3, false, '0');
}

void ValidarNossoNumero(const std::string& nossoNumero)
{
    const auto invalido
        = [&]() { throw Exception("Nosso Número em branco ou Inválido (" + nossoNumero + ")!"); };
    // Surrounding blanks are dropped for the check only; the messages quote the text as it was
    // given, and the caller's number is not changed.
    const std::string numero = Aparar(nossoNumero);
    if (numero.empty())
        invalido();
    bool soZeros = true;
    for (const char c : numero) {
        if (c < '0' || c > '9')
            throw ConvertError("'" + nossoNumero + "' não é um valor inteiro válido");
        // Zeros alone are judged after the whole text has been read, so "000" gives the Nosso
        // Número message, "00A" the conversion error, and "0001" passes.
        soZeros = soZeros && c == '0';
    }
    if (soZeros)
        invalido();
}

TCaixasBoleto PrepararCaixas(
    const TbqTitulo& t, bool agenciaSoCodigoCedente, bool nossoNumeroComDigito)
{
    const auto& ced = t.Cedente;
    const auto& conta = ced.ContaBancaria;
    TCaixasBoleto caixas;
    caixas.AgenciaCodigoCedente = agenciaSoCodigoCedente
        ? ced.CodigoCedente
        : conta.CodigoAgencia + "/" + ced.CodigoCedente;
    // Comes before the check digit is calculated, so a blank or malformed number is reported as
    // such and not as a failure of the digit calculation.
    ValidarNossoNumero(t.NossoNumero);
    caixas.NossoNumero = t.NossoNumero;
    // With number 123 and digit 8 the box becomes "123-8" before the bank's own formatting sees
    // it.
    if (nossoNumeroComDigito)
        caixas.NossoNumero += "-" + t.CalcularDigitoNossoNumero();
    caixas.Carteira = t.Carteira;
    caixas.CIP = conta.CIP;
    // Runs last because it may replace the presets above. EspecieDocumento and UsoBanco have no
    // preset and stay empty unless the bank fills them; the CIP is not passed, so it prints as the
    // account has it.
    FormatarBoletoDoBanco(t, caixas.AgenciaCodigoCedente, caixas.NossoNumero, caixas.Carteira,
        caixas.EspecieDocumento, caixas.UsoBanco);
    return caixas;
}

std::string Maiusculas(std::string_view texto)
{
    // Going through QString upper-cases accented letters too ("São" becomes "SÃO"), which a
    // byte-by-byte conversion of UTF-8 would miss. The size is passed because a string_view need
    // not end in a null character.
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()))
        .toUpper()
        .toStdString();
}

std::string Data(TDateTime data)
{
    return data.IsZero() ? std::string() : data.FormatarDDMMYYYYBarras();
}

std::string DocumentoPessoa(const TbqPessoa& p)
{
    // In the masks a 0 is a digit's place and a backslash marks a literal, so 12345678901 prints
    // as 123.456.789-01. A person of another kind gets the number without prefix or mask.
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        return "CPF: " + AplicarMascara("!000\\.000\\.000\\-00;0; ", p.NumeroCPFCGC);
    case tiPessoaJuridica:
        return "CNPJ: " + AplicarMascara("!00\\.000\\.000\\/0000\\-00;0; ", p.NumeroCPFCGC);
    case tiOutro:
        break;
    }
    return p.NumeroCPFCGC;
}

std::string CodigoDigito(const TbqTitulo& t)
{
    const TbqBanco& banco = t.Cedente.ContaBancaria.Banco;
    return banco.Codigo() + "-" + banco.Digito();
}

namespace {

    void AcrescentarLinhasGeradas(const TbqTitulo& t, TStringList& linhas)
    {
        // The value 1 switches on all the generated lines together; after that each line depends
        // on its own date or amount being set.
        if (t.GeraObsevacaoPadraoVariaveis != 1)
            return;
        const auto reais = [](const Currency& v) { return "R$ " + v.FormatarBR(); };
        if (!t.DataProtesto.IsZero())
            linhas.Add("Protestar em " + Data(t.DataProtesto));
        if (!t.ValorAbatimento.IsZero()) {
            // A rebate always names a last day: without a date of its own it takes the due date,
            // so a title due 10/03/2026 ends in "até 10/03/2026". The discount below leaves the
            // date out instead.
            const TDateTime ate = t.DataAbatimento.IsZero() ? t.DataVencimento : t.DataAbatimento;
            linhas.Add("Conceder abatimento de " + reais(t.ValorAbatimento) + " para pagamento até "
                + Data(ate));
        }
        if (!t.ValorDesconto.IsZero()) {
            std::string linha = "Conceder desconto de " + reais(t.ValorDesconto);
            if (!t.DataDesconto.IsZero())
                linha += " para pagamento até " + Data(t.DataDesconto);
            linhas.Add(linha);
        }
        if (!t.ValorMoraJuros.IsZero()) {
            std::string linha = "Cobrar juros de " + reais(t.ValorMoraJuros);
            linha += t.DataMoraJuros.IsZero()
                ? std::string(" por dia de atraso")
                : " por dia de atraso para pagamento a partir de " + Data(t.DataMoraJuros);
            linhas.Add(linha);
        }
    }

    void AcrescentarInstrucoesDoTitulo(const TbqTitulo& t, TStringList& linhas)
    {
        for (const std::string& linha : t.Instrucoes)
            linhas.Add(linha);
    }

    void AcrescentarLinhasFiduciarias(const TbqTitulo& t, TStringList& linhas)
    {
        // The caller's flag only permits these lines; they appear when the account's correspondent
        // bank is "320" as well.
        if (t.Cedente.ContaBancaria.BancoCorrespondente != "320")
            return;
        const auto& ced = t.Cedente;
        const auto& e = ced.Endereco;
        linhas.Add("Titulo cedido fiduciariamente, não pagar diretamente a " + ced.RazaoSocial);
        linhas.Add(ced.RazaoSocial + " CNPJ: " + ced.NumeroCPFCGC);
        linhas.Add(e.Rua + ", " + e.Numero + " - " + e.CEP.str() + " " + e.Bairro + " " + e.Cidade
            + " " + e.Estado.str());
    }

    std::string Dinheiro(const Currency& v) { return v.FormatarBR(); }
    std::string SePositivo(const Currency& v)
    {
        // A zero or negative amount leaves the box blank, whereas Dinheiro prints zero as a
        // number. That is why the document value uses Dinheiro and the optional amounts use this.
        return v > Currency() ? v.FormatarBR() : std::string();
    }

    // Called once for each of the four parts with the same boxes and instructions; `entrega` is
    // the only input that differs. Texts set here are defaults that a layout may change
    // afterwards.
    void PreencherParte(TParteBoleto& p, const TbqTitulo& t, const TCaixasBoleto& caixas,
        const TStringList& instrucoes, bool entrega)
    {
        const std::string codigo = CodigoBanco(t);
        const auto& ced = t.Cedente;
        const auto& conta = ced.ContaBancaria;
        const auto& sacado = t.Sacado;

        p.lblLocalPagamento = kLocalPagamentoLayout;
        // Bank 409 keeps the payment place in the letter case of the title; for other banks it is
        // upper-cased.
        p.txtLocalPagamento = codigo == "409" ? t.LocalPagamento : Maiusculas(t.LocalPagamento);
        p.txtLocalPagamentoFonte = codigo == "001" ? 7 : 8;
        p.txtDataVencimento = Data(t.DataVencimento);

        p.lblNomeCedente = "Beneficiário";
        p.txtNomeCedente = Maiusculas(ced.Nome);
        // The "707" suffix goes on all four parts. The one for "637" adds the CNPJ, so it is left
        // out when there is no document and on the delivery receipt.
        if (conta.BancoCorrespondente == "707")
            p.txtNomeCedente += " / BANCO DAYCOVAL S.A";
        else if (conta.BancoCorrespondente == "637" && !ced.NumeroCPFCGC.empty() && !entrega)
            p.txtNomeCedente += "      CNPJ: " + ced.NumeroCPFCGC;
        p.txtEnderecoCedenteVisivel = !ced.EnderecoCedente.empty();
        p.txtEnderecoCedente = ced.EnderecoCedente;
        p.lblAgenciaCodigoCedente = "Agência/Código Beneficiário";
        p.txtAgenciaCodigoCedente = caixas.AgenciaCodigoCedente;

        p.txtDataDocumento = Data(t.DataDocumento);
        p.txtNumeroDocumento = t.NumeroDocumento;
        p.txtEspecieDocumento = caixas.EspecieDocumento;
        // Any acceptance value other than adSim prints as "N".
        p.txtAceite = t.AceiteDocumento == adSim ? "S" : "N";
        p.txtDataProcessamento = Data(Agora());
        p.txtNossoNumero = caixas.NossoNumero;

        p.txtUsoBanco = caixas.UsoBanco;
        p.txtCIP = caixas.CIP;
        p.txtCarteira = caixas.Carteira;
        p.txtEspecieMoeda = "R$";
        // Quantity and unit value are left blank on purpose of the form's rules: no title field
        // feeds them.
        p.txtQuantidadeMoeda.clear();
        p.txtValorMoeda.clear();
        p.txtValorDocumento = Dinheiro(t.ValorDocumento);

        p.txtValorDescontoAbatimento = SePositivo(t.DescontoAbatimento);
        p.lblValorDescontoAbatimentoB = "(-) Outras Deduções";
        p.txtValorDescontoAbatimentoB.clear();
        p.txtValorMoraMulta.clear();
        p.lblValorMoraMultaB = "(+) Outros Acréscimos";
        p.txtValorMoraMultaB = SePositivo(t.ValorOutrosCreditos);
        p.txtValorCobrado = SePositivo(t.ValorCobrado);

        p.lblInstrucoes = conta.BoletoResponsabilidade == "S" ? kInstrucoesSacadorAvalista
                                                              : kInstrucoesBeneficiario;
        p.txtInstrucoes = instrucoes;

        p.lblSacado = "Pagador";
        p.txtSacadoNome = Maiusculas(sacado.Nome);
        p.txtSacadoRuaNumeroComplemento = Maiusculas(sacado.Endereco.Rua + ", "
            + sacado.Endereco.Numero + "   " + sacado.Endereco.Complemento);
        // The mask puts the hyphen into the CEP, so 01310100 prints as 01310-100.
        p.txtSacadoCEPBairroCidadeEstado
            = Maiusculas(AplicarMascara("00000-000;0; ", sacado.Endereco.CEP.str()) + "    "
                + sacado.Endereco.Bairro + "    " + sacado.Endereco.Cidade + "    "
                + sacado.Endereco.Estado.str());
        p.lblSacadoCPFCGC = "CPF/CNPJ do Pagador";
        p.txtSacadoCPFCGC = DocumentoPessoa(sacado);
        // Uses the box, not the title's raw number, so it shows the same check digit and bank
        // formatting as txtNossoNumero.
        p.txtCodigoBaixa = caixas.NossoNumero;

        // The guarantor's document follows its own kind, as the payer's does.
        const auto& avalista = t.SacadoAvalista;
        // The name alone decides: a guarantor with a document but no name prints nothing, label
        // included.
        if (!avalista.Nome.empty()) {
            p.lblSacadoAvalista = "Sacador / Avalista ";
            p.txtSacadoAvalistaNome = Maiusculas(avalista.Nome);
            p.txtSacadoAvalistaCPFCGC = DocumentoPessoa(avalista);
        } else {
            p.lblSacadoAvalista.clear();
            p.txtSacadoAvalistaNome.clear();
            p.txtSacadoAvalistaCPFCGC.clear();
        }
    }

} // namespace

TStringList Instrucoes(const TbqTitulo& t, bool doTituloPrimeiro, bool fiduciarias)
{
    TStringList linhas;
    // This test and its opposite below exclude each other, so the title's own lines go in exactly
    // once, either before or after the generated ones.
    if (doTituloPrimeiro)
        AcrescentarInstrucoesDoTitulo(t, linhas);
    AcrescentarLinhasGeradas(t, linhas);
    if (!doTituloPrimeiro)
        AcrescentarInstrucoesDoTitulo(t, linhas);
    if (fiduciarias)
        AcrescentarLinhasFiduciarias(t, linhas);
    return linhas;
}

TModeloBoleto NovoModelo(TLayoutBoleto layout, const TbqTitulo& t, const TCaixasBoleto& caixas,
    const TStringList& instrucoes, bool tituloComEspaco)
{
    TModeloBoleto m;
    m.Layout = layout;
    m.Titulo = std::string(tituloComEspaco ? " " : "") + "Cobrança - " + t.NumeroDocumento + "  "
        + t.Cedente.ContaBancaria.Banco.Nome() + " - Sacado: " + t.Sacado.Nome;
    // Parts are filled whether or not they are enabled; the flags set next only mark the delivery
    // receipt and registration slip for printing.
    ParaCadaParte(m,
        [&](TParteBoleto& p, bool entrega) { PreencherParte(p, t, caixas, instrucoes, entrega); });
    m.Entrega.Habilitada = t.ImprimeComprovanteEntrega == aSim;
    m.Registro.Habilitada = t.ImprimeFichaRegistro == tSim;
    m.Recibo.lblReciboSacado = "Recibo do Pagador";
    return m;
}

void PreencherCodigoBarras(TModeloBoleto& m, TbqTitulo& t)
{
    // This call also updates the title's ChaveASBACE, so a layout that prints the key, as
    // PrepararLayout021 does, must read it after this function.
    const TbqCobCodBar barras = t.CodigoBarra();
    m.CodigoBarras = barras.Codigo;
    m.txtLinhaDigitavel3 = barras.LinhaDigitavel();

    TParteBoleto& recibo = m.Recibo;
    const bool linhaNoRecibo = t.Cedente.LinhaDigitavelRecibPagador == "1";
    // The heading and the digitable line exclude each other on the receipt. Both flags and both
    // texts are set in either case, so nothing from an earlier state of the model remains.
    recibo.lblReciboSacadoVisivel = !linhaNoRecibo;
    recibo.txtLinhaDigitavelVisivel = linhaNoRecibo;
    recibo.txtLinhaDigitavel = linhaNoRecibo ? m.txtLinhaDigitavel3 : std::string();
    recibo.lblReciboPagador = linhaNoRecibo ? "Recibo Pagador" : std::string();
}

} // namespace bq::preparacao
