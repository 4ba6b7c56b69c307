/*
 * Moves a collection of titles to and from bank files and prints it as text. GerarRemessa and
 * LerRetorno follow one path: they work out a bank code, ask despacho::Classe for that bank's
 * entry, check that the function they need is filled in, then hand it the collection and a list of
 * lines. Writing takes the code from the first title, reading takes it from the header record once
 * the file's framing has been checked. GerarRelatorio leaves the fields alone, but it may call a
 * bank's check digit function and so can throw.
 */
#include "TbqCobranca.h"

#include "ArquivoTexto.h"
#include "Despacho_p.h"
#include "LeituraRetorno_p.h"
#include "Rotinas.h"
#include "Utf8.h"
#include "banks/MolduraRetorno_p.h"

#include <filesystem>

namespace bq {

namespace {
    // Both directions hand this text to despacho::Classe. A bank that is found there but lacks the
    // function needed gets a narrower message at the place of the call.
    constexpr const char* kArquivosIndisponiveis
        = "Processamento de arquivos remessa / retorno para o banco %s não está disponível";

    // True once one byte lies above the space, so blanks, tabs and line ends count as empty.
    // Without the cast, the bytes of an accented UTF-8 letter would be negative where char is
    // signed, and a text made only of such letters would pass for blank.
    bool Preenchido(const std::string& texto)
    {
        for (char c : texto)
            if (static_cast<unsigned char>(c) > ' ')
                return true;
        return false;
    }

    // Chooses by the enumerator's number and not its name, so a changed value in TTipoOcorrencia
    // changes the text printed here without a compile error. Numbers in the gaps, such as 12 or 18
    // to 23, get the default text.
    const char* TextoOcorrencia(TTipoOcorrencia o)
    {
        switch (static_cast<int>(o)) {
        case 0:
            return "Registrar o título no banco";
        case 1:
            return "Baixar o título no banco";
        case 2:
            return "Debitar em conta";
        case 3:
            return "Conceder abatimento";
        case 4:
            return "Cancelar abatimento";
        case 5:
            return "Conceder desconto";
        case 6:
            return "Cancelar desconto";
        case 7:
            return "Alterar vencimento";
        case 8:
            return "Protestar o título";
        case 9:
            return "Cancelar instrução de protesto";
        case 10:
            return "Dispensar juros";
        case 11:
            return "Alterar nome e endereço do sacado";
        case 13:
            return "Outras ocorrências de remessa";
        case 14:
            return "Registro do título foi confirmado";
        case 15:
            return "Registro do título foi recusado";
        case 16:
            return "Comando recusado";
        case 17:
            return "O título foi liquidado";
        case 24:
            return "O título foi baixado";
        case 28:
            return "Recebimento de instrução para baixar título";
        case 29:
            return "Baixa / liquidação estornada";
        case 30:
            return "Título em ser";
        case 31:
            return "Recebimento de instrução para conceder abatimento";
        case 32:
            return "Abatimento concedido";
        case 33:
            return "Recebimento de instrução para cancelar abatimento";
        case 34:
            return "Abatimento cancelado";
        case 35:
            return "Recebimento de instrução para conceder desconto";
        case 36:
            return "Desconto concedido";
        case 37:
            return "Recebimento de instrução para cancelar desconto";
        case 38:
            return "Desconto cancelado";
        case 39:
            return "Recebimento de instrução para alterar dados";
        case 40:
            return "Dados alterados";
        case 41:
            return "Recebimento de instrução para alterar vencimento";
        case 42:
            return "Vencimento alterado";
        case 45:
            return "Recebimento de instrução para protestar título";
        case 46:
            return "Título protestado";
        case 47:
            return "Recebimento de instrução para sustar protesto";
        case 48:
            return "Protesto sustado";
        case 50:
            return "Debitado em conta";
        case 51:
            return "Recebimento de instrução para alterar nome do sacado";
        case 52:
            return "Nome do sacado alterado";
        case 53:
            return "Recebimento instrução para alterar endereço do sacado";
        case 54:
            return "Endereço do sacado alterado";
        case 55:
            return "Título encaminhado para cartório";
        case 56:
            return "Título retirado do cartório";
        case 57:
            return "Recebimento de instrucão para dispensar juros";
        case 58:
            return "Juros dispensados";
        case 59:
            return "Manutenção de título vencido";
        case 60:
            return "Recebimento de instrução para alterar tipo de cobrança";
        case 61:
            return "Tipo de cobrança alterado";
        case 62:
            return "Despesas com protesto";
        case 63:
            return "Despesas com sustação de protesto";
        case 67:
            return "Protesto ou sustação estornado";
        case 68:
            return "Débito de tarifas";
        case 70:
            return "Outra ocorrência de retorno";
        default:
            return "Outra ocorrência não identificada";
        }
    }

    // Serves both the CEDENTE and the SACADO block of the report. The name line is always added;
    // the address and the bank lines appear only when there is something to show.
    void BlocoPessoa(TStringList& r, const TbqPessoa& p)
    {
        // The mask adds the punctuation, so the number is expected as bare digits: a CPF held as
        // "12345678909" prints as "123.456.789-09". Any other kind of registration is printed as
        // it is stored.
        switch (p.TipoInscricao) {
        case tiPessoaFisica:
            r.Add(" Nome / CPF      : " + p.Nome + " / "
                + AplicarMascara("!###\\.###\\.###\\-##;0; ", p.NumeroCPFCGC));
            break;
        case tiPessoaJuridica:
            r.Add(" Nome / CNPJ     : " + p.Nome + " / "
                + AplicarMascara("!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC));
            break;
        default:
            r.Add(" Nome / Inscrição: " + p.Nome + " / " + p.NumeroCPFCGC);
            break;
        }
        const TbqEndereco& e = p.Endereco;
        // The parts are joined just for the test, so a single filled one is enough to print the
        // line. The separators are fixed, and an empty part leaves its dash in place.
        if (Preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.str()
                + e.CEP.str()))
            // The postal code has eight digits: "01310100" -> "01310-100".
            r.Add(" Endereço        : " + e.Rua + " " + e.Numero + " " + e.Complemento + " - "
                + e.Bairro + " - " + e.Cidade + " - " + e.Estado.str() + " - "
                + AplicarMascara("#####\\-###;0; ", e.CEP.str()));
        const TbqContaBancaria& c = p.ContaBancaria;
        // The bank code alone decides: an account with an agency and a number but no bank code
        // prints nothing.
        if (!c.Banco.Codigo().empty())
            r.Add(" Banco/Ag./Conta : " + c.Banco.Codigo() + "-" + c.Banco.Digito() + " - "
                + c.Banco.Nome() + " / " + Aparar(c.CodigoAgencia) + " / " + Aparar(c.NumeroConta)
                + "-" + Aparar(c.DigitoConta));
    }

} // namespace

// Works in three steps: settle the movement type, find the bank, let its function fill the list.
// NomeArquivo is touched here only after that function has answered true, so a refusal or an
// exception before then does not overwrite an earlier file through this method.
bool TbqCobranca::GerarRemessa()
{
    if (Titulos.Count() == 0)
        throw Exception(
            "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    TStringList remessa;
    // A collection that has just read a return file, or a new one with its default tmRetorno,
    // becomes a production remittance; a test remittance stays a test. The change is made before
    // the bank is looked up, so it remains even if a later step throws.
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    // One file goes to one bank: the first title's account picks it, and the banks of the other
    // titles are not compared here.
    const std::string codigo
        = AjustarTexto(Titulos[0].Cedente.ContaBancaria.Banco.Codigo(), 3, false, '0');
    const auto classe = despacho::Classe(codigo, codigo, kArquivosIndisponiveis);
    // A bank may have an entry without supporting remittances, so the function itself has to be
    // tested before the call.
    if (!classe->GerarRemessa)
        throw Exception(Formatar(
            "A geração de arquivo remessa para o banco %s não está disponível", { codigo }));
    const bool gerado = classe->GerarRemessa(*this, remessa);
    if (gerado)
        SalvarArquivoTexto(NomeArquivo, remessa);
    return gerado;
}

// The checks run from the outside in: the file exists, it has records, it has no stray mark, its
// header has a known width, its framing is whole, it is a collection return, its bank is
// supported. Each step relies on the ones before it, so keep the order.
bool TbqCobranca::LerRetorno()
{
    // Created before the first check, because a refusal at any later point must leave the
    // collection as it was. Both normal returns call Concluir first; an exception skips it.
    LeituraRetorno leitura(*this);
    std::error_code erro;
    // NomeArquivo holds UTF-8. Building the path from a plain std::string would use the system's
    // narrow encoding on Windows and miss files with accented names.
    const std::filesystem::path caminho(std::u8string(NomeArquivo.begin(), NomeArquivo.end()));
    // The overload with an error code returns false where the other would throw, so an unreachable
    // path gets the same message as a missing file. A directory is refused too, as it is not a
    // regular file.
    if (NomeArquivo.empty() || !std::filesystem::is_regular_file(caminho, erro))
        throw Exception(Formatar("O arquivo %s não foi localizado", { NomeArquivo }));
    const TStringList retorno = CarregarArquivoTexto(NomeArquivo);
    // Must come before retorno[0] is read below, since a file without records may have no first
    // line to look at.
    if (arquivo::LinhasDeRegistro(retorno) == 0)
        throw Exception(arquivo::kRetornoVazio);
    // Before the header's width: a mark inside the first line is named as
    // what it is, not as a header of another width.
    arquivo::ExigirSemBOM(retorno);

    // Records are judged and sliced by characters: a return file decoded from
    // Windows-1252 has one character per byte, a UTF-8 one (with BOM) does not.
    const std::string& cabecalho = retorno[0];
    // In UTF-8 a 240-character header with one "Ç" takes 241 bytes, so a byte count would refuse a
    // good file.
    const std::size_t largura = ContarCaracteres(cabecalho);
    const arquivo::Moldura* moldura = arquivo::MolduraDaLargura(largura);
    if (!moldura)
        // What was found and what the layouts take: a header whose trailing
        // blanks some tool cut off is told apart from a file of another kind.
        throw Exception(NomeArquivo
            + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400: a primeira "
              "linha tem "
            + std::to_string(largura)
            + " caracteres, e os layouts pedem 240 (CNAB240) ou 400 (CNAB400)");
    if (retorno.Count() <= 2) {
        // So short a file holds no title only when it is a header and its
        // trailer; anything else lost its end (a failed download, a trailer
        // cut off), and the titles it carried would go unsettled.
        arquivo::ExigirMoldura(retorno, *moldura);
        // Counts as a completed reading that found no titles, hence Concluir before the false.
        // This path assigns neither LayoutArquivo nor TipoMovimento.
        leitura.Concluir();
        return false;
    }

    std::string codigo;
    LayoutArquivo = moldura->layout;
    if (LayoutArquivo == laCNAB240) {
        // Positions count from 1. In a CNAB240 header, position 143 tells the direction: 1 for a
        // remittance, 2 for a return. This keeps a remittance file from being read back as a
        // return.
        if (CopiarCaracteres(cabecalho, 143, 1) != "2")
            throw Exception(
                NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
        codigo = CopiarCaracteres(cabecalho, 1, 3);
    } else {
        // The 19 characters are the record type 0, the direction 2, the word RETORNO, the service
        // 01 and the word COBRANCA, so a return of another service is refused as well.
        if (CopiarCaracteres(cabecalho, 1, 19) != "02RETORNO01COBRANCA")
            throw Exception(
                NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
        // CNAB400 carries the bank code in positions 77 to 79, while CNAB240 opens with it.
        codigo = CopiarCaracteres(cabecalho, 77, 3);
    }
    // Set, like LayoutArquivo, before the bank's function runs, because that function receives
    // this object and may consult both.
    TipoMovimento = tmRetorno;
    const auto classe = despacho::Classe(codigo, codigo, kArquivosIndisponiveis);
    if (!classe->LerRetorno)
        throw Exception(Formatar(
            "O processamento de arquivo retorno do banco %s não está disponível", { codigo }));
    // The plug-in's own answer: a bank that reads nothing must not report success.
    const bool lido = classe->LerRetorno(*this, retorno);
    // Reached whatever lido says: a false answer is a result and not a refusal, so only an
    // exception leaves the reading unconcluded.
    leitura.Concluir();
    return lido;
}

// Builds a header block on the file, then one block per title. An empty collection gives the
// header alone.
TStringList TbqCobranca::GerarRelatorio() const
{
    TStringList r;
    const std::string iguais(80, '=');
    r.Add(iguais);
    r.Add("");
    r.Add("Nome do arquivo  : " + NomeArquivo);
    r.Add("Número do arquivo: " + std::to_string(NumeroArquivo));
    r.Add("Data do arquivo  : " + DataArquivo.FormatarDataHora());
    switch (LayoutArquivo) {
    case laCNAB240:
        r.Add("Layout do arquivo: CNAB240");
        break;
    case laCNAB400:
        r.Add("Layout do arquivo: CNAB400");
        break;
    default:
        r.Add("Layout do arquivo: Outro");
        break;
    }
    switch (TipoMovimento) {
    case tmRemessa:
        r.Add("Tipo de movimento: Remessa");
        break;
    case tmRetorno:
        r.Add("Tipo de movimento: Retorno");
        break;
    case tmRemessaTeste:
        r.Add("Tipo de movimento: Remessa - Teste");
        break;
    case tmRetornoTeste:
        r.Add("Tipo de movimento: Retorno - Teste");
        break;
    default:
        r.Add("Tipo de movimento: Outro");
        break;
    }
    r.Add("");
    r.Add(iguais);

    // The three helpers below drop the whole line, label included, when a field has no value. For
    // dates that means a zero date.
    const auto data = [&r](const char* rotulo, TDateTime d) {
        if (!d.IsZero())
            r.Add(rotulo + d.FormatarDDMMYYYYBarras());
    };
    // Zero and negative amounts are both left out. The document value does not go through here, so
    // it is printed even when it is zero.
    const auto valor = [&r](const char* rotulo, Currency v) {
        if (v > Currency())
            r.Add(rotulo + v.FormatarBR());
    };
    const auto texto = [&r](const char* rotulo, const std::string& t) {
        if (Preenchido(t))
            r.Add(rotulo + t);
    };

    for (int i = 0; i < Titulos.Count(); ++i) {
        const TbqTitulo& t = Titulos[i];
        r.Add("");
        // The label has to be a std::string, as two plain character pointers cannot be joined with
        // +.
        r.Add(std::string("Tipo ocorrência  : ") + TextoOcorrencia(t.TipoOcorrencia));
        texto("Motivo rejeição  : ", t.MotivoRejeicaoComando);
        texto("Seu número       : ", t.SeuNumero);
        if (Preenchido(t.NossoNumero)) {
            std::string nn = t.NossoNumero;
            // The digit comes from the bank's own function, which throws when the bank offers
            // none. With the flag at 1, one such title therefore stops the whole report.
            if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
                nn += "-" + t.CalcularDigitoNossoNumero();
            r.Add("Nosso número     : " + nn);
        }
        texto("Carteira         : ", t.Carteira);
        texto("Número documento : ", t.NumeroDocumento);
        data("Data documento   : ", t.DataDocumento);
        data("Data vencimento  : ", t.DataVencimento);
        data("Data ocorrência  : ", t.DataOcorrencia);
        data("Data crédito     : ", t.DataCredito);
        r.Add("Valor documento  : " + t.ValorDocumento.FormatarBR());
        valor("Despesa cobrança : ", t.ValorDespesaCobranca);
        data("Abatimento até   : ", t.DataAbatimento);
        valor("Valor abatimento : ", t.ValorAbatimento);
        // The date changes what the amount means. With DataDesconto set, the value is labelled as
        // a discount per day up to that date; without it, as a single discount.
        if (t.ValorDesconto > Currency()) {
            if (!t.DataDesconto.IsZero()) {
                r.Add("Desconto até     : " + t.DataDesconto.FormatarDDMMYYYYBarras());
                r.Add("Vr. desconto/dia : " + t.ValorDesconto.FormatarBR());
            } else {
                r.Add("Valor desconto   : " + t.ValorDesconto.FormatarBR());
            }
        }
        // Same rule as for the discount: a start date makes the amount daily interest, no date
        // makes it one sum.
        if (t.ValorMoraJuros > Currency()) {
            if (!t.DataMoraJuros.IsZero()) {
                r.Add("Juros a partir de: " + t.DataMoraJuros.FormatarDDMMYYYYBarras());
                r.Add("Valor juros/dia  : " + t.ValorMoraJuros.FormatarBR());
            } else {
                r.Add("Valor mora/juros : " + t.ValorMoraJuros.FormatarBR());
            }
        }
        valor("Outros acréscimos: ", t.ValorOutrosCreditos);
        valor("Valor IOF        : ", t.ValorIOF);
        // Printed only for titles that have a credit date. With a document of 100,00, a charge of
        // 2,50, a discount of 5,00 and interest of 1,20, the line shows 93,70. ValorOutrasDespesas
        // is deducted too, although it has no line of its own.
        if (!t.DataCredito.IsZero())
            r.Add("Valor do crédito : "
                + (t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto
                    + t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas)
                      .FormatarBR());
        data("Protestar em     : ", t.DataProtesto);
        data("Baixar em        : ", t.DataBaixa);

        r.Add("CEDENTE");
        BlocoPessoa(r, t.Cedente);
        // Code and digit are tested together, so either one is enough to print the line.
        if (Preenchido(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente))
            r.Add(" Código cedente  : " + Aparar(t.Cedente.CodigoCedente) + "-"
                + Aparar(t.Cedente.DigitoCodigoCedente));
        r.Add("SACADO");
        BlocoPessoa(r, t.Sacado);
        // Tests the list as one text: if all its lines are blank the heading is dropped too, but
        // one filled line brings out every line, blank ones included.
        if (Preenchido(t.Instrucoes.Text())) {
            r.Add("<INSTRUÇÕES>     :");
            for (const auto& linha : t.Instrucoes)
                r.Add(linha);
        }
        r.Add("");
        r.Add(std::string(80, '-'));
    }
    return r;
}

} // namespace bq
