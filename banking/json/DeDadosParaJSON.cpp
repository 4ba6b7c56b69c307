/*
 * Holds the lookup tables that tie a key to a JSON field description, and the search over them.
 * Each table is a function-local static filled by a lambda on the first call and then handed out
 * by const reference, so callers share one copy. The title and print-type tables describe a column
 * and a service field, while the beneficiary, account and agreement tables go through SoChave and
 * carry only a key and a type. Searches go through IndexOf, which scans in insertion order, so the
 * order of the Add calls decides which of several equal keys is found.
 */
#include "DeDadosParaJSON.h"

namespace bq {

TDeDadosParaJSON::TDeDadosParaJSON(
    std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
    : m_nomeColunaDataSet(std::move(ANomeColunaDataSet))
    , m_nomeColunaAPI(std::move(ANomeColunaAPI))
    , m_tipo(ATipoDoCampoJSon)
{ }

void TMapaCamposJSON::Add(std::string chave, TDeDadosParaJSON campo)
{
    // Appends without looking for an equal key. A repeated key therefore stays in the list, but
    // IndexOf and Procurar reach only its first entry; the later ones are read by position through
    // Strings and Objects.
    m_entradas.push_back({ std::move(chave), std::move(campo) });
}

namespace {
    bool IguaisSemCaixa(std::string_view a, std::string_view b)
    {
        // Equal lengths are settled first, which also keeps b[i] within range in the loop below.
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Only A to Z are folded, by adding 32 ('A' is 65, 'a' is 97), so the result does not
            // depend on the locale. Bytes of accented UTF-8 letters are compared as they are: "uf"
            // matches "UF", but "ç" does not match "Ç".
            const auto baixa
                = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
            if (baixa(a[i]) != baixa(b[i]))
                return false;
        }
        return true;
    }

    // Beneficiary, account and agreement lists: the key names the field.
    void SoChave(TMapaCamposJSON& mapa, std::string chave, TJSONTipoCampo tipo)
    {
        // The two empty braces are the column and API names. Code that walks these maps has to
        // take the field name from the key, since NomeColunaAPI() is empty here.
        mapa.Add(std::move(chave), TDeDadosParaJSON({}, {}, tipo));
    }
} // namespace

int TMapaCamposJSON::IndexOf(std::string_view chave) const
{
    // A linear scan that stops at the first match, which is what makes the earliest of several
    // equal keys win.
    for (std::size_t i = 0; i < m_entradas.size(); ++i) {
        if (IguaisSemCaixa(m_entradas[i].Chave, chave))
            return static_cast<int>(i);
    }
    return -1;
}

const TDeDadosParaJSON* TMapaCamposJSON::Procurar(std::string_view chave) const
{
    const int i = IndexOf(chave);
    // The pointer leads into the map's own vector, so a later Add on the same map may invalidate
    // it. For the shared maps below it stays good, because they are handed out const and are not
    // added to after they are built.
    return i < 0 ? nullptr : &m_entradas[static_cast<std::size_t>(i)].Campo;
}

const TMapaCamposJSON& MapaCamposTitulo()
{
    // Initialisation of a local static runs once even when several threads make the first call
    // together, so callers need no lock of their own.
    static const TMapaCamposJSON mapa = [] {
        // Column (also the key; empty for fields the rows do not carry), JSON field, type.
        static constexpr struct
        {
            const char* coluna;
            const char* api;
            TJSONTipoCampo tipo;
        } kCampos[] = {
            { "LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString },
            { "CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString },
            { "DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString },
            { "ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString },
            { "CODIGO_BANCO", "CedenteContaCodigoBanco", tpString },
            { "CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString },
            { "EMAIL_FINANCEIRO", "SacadoEmail", tpString },
            { "ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString },
            { "BAIRRO", "SacadoEnderecoBairro", tpString },
            { "CEP", "SacadoEnderecoCep", tpString },
            { "CIDADE", "SacadoEnderecoCidade", tpString },
            { "COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString },
            { "ENDERECO", "SacadoEnderecoLogradouro", tpString },
            { "SacadoEnderecoPais", "SacadoEnderecoPais", tpString },
            { "UF", "SacadoEnderecoUf", tpString },
            { "NOME_CLIENTE", "SacadoNome", tpString },
            { "SacadoTelefone", "SacadoTelefone", tpString },
            { "SacadoCelular", "SacadoCelular", tpString },
            { "DATA_EMISSAO", "TituloDataEmissao", tpString },
            { "DATA_VENCIMENTO", "TituloDataVencimento", tpString },
            { "NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString },
            { "NUMERO_TITULO", "TituloNumeroDocumento", tpString },
            { "VALOR", "TituloValor", tpMoney },
            { "ACEITE_COBRANCA", "TituloAceite", tpString },
            { "TituloDocEspecie", "TituloDocEspecie", tpString },
            { "", "TituloCodDesconto", tpString },
            { "DATA_DESCONTO", "TituloDataDesconto", tpString },
            { "DESCONTO", "TituloValorDescontoTaxa", tpString },
            { "", "TituloCodDesconto2", tpString },
            { "", "TituloDataDesconto2", tpString },
            { "", "TituloValorDescontoTaxa2", tpString },
            { "", "TituloCodigoJuros", tpString },
            { "", "TituloDataJuros", tpString },
            { "", "TituloValorJuros", tpString },
            { "TituloCodigoMulta", "TituloCodigoMulta", tpString },
            { "TituloDataMulta", "TituloDataMulta", tpString },
            { "MULTA", "TituloValorMultaTaxa", tpString },
            { "TituloCodProtesto", "TituloCodProtesto", tpString },
            { "DIAS_PROTESTO", "TituloPrazoProtesto", tpString },
            { "", "TituloCodBaixaDevolucao", tpString },
            { "", "TituloPrazoBaixa", tpString },
            { "", "TituloSacadorAvalista", tpString },
            { "", "TituloSacadorAvalistaEndereco", tpString },
            { "", "TituloSacadorAvalistaCidade", tpString },
            { "", "TituloSacadorAvalistaCEP", tpString },
            { "", "TituloSacadorAvalistaUF", tpString },
            { "", "TituloInscricaoSacadorAvalista", tpString },
            { "", "TituloEmissaoBoleto", tpString },
            { "", "TituloCategoria", tpString },
            { "", "TituloPostagemBoleto", tpString },
            { "", "TituloCodEmissaoBloqueto", tpString },
            { "", "TituloOutrosAcrescimos", tpString },
            { "", "TituloInformacoesAdicionais", tpString },
            { "", "TituloInstrucoes", tpString },
            { "", "TituloParcela", tpString },
            { "", "TituloVariacaoCarteira", tpString },
            { "", "TituloCodigoReferencia", tpString },
            { "", "TituloTipoCobranca", tpString },
        };
        TMapaCamposJSON m;
        // The column name is stored twice, as the key that is searched and as the field's
        // NomeColunaDataSet, so the two start out equal. Only VALOR is tpMoney; the dates, the
        // discount and the fine are described as tpString, so whoever builds the document must
        // supply them as text.
        for (const auto& c : kCampos)
            m.Add(c.coluna, TDeDadosParaJSON(c.coluna, c.api, c.tipo));
        return m;
    }();
    return mapa;
}

const TMapaCamposJSON& MapaCamposTipoImpressao()
{
    static const TMapaCamposJSON mapa = [] {
        TMapaCamposJSON m;
        // Unlike the SoChave maps, this single entry has its column and API names filled in, and
        // they differ. It is kept apart from the title map, so a search there does not find the
        // print type.
        m.Add("TIPO_IMPRESSAO_PLUGBOLETO",
            TDeDadosParaJSON("TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger));
        return m;
    }();
    return mapa;
}

const TMapaCamposJSON& MapaCamposCedente()
{
    static const TMapaCamposJSON mapa = [] {
        TMapaCamposJSON m;
        // All beneficiary fields are text, including the CPF/CNPJ, CEP and telephone, where a
        // numeric type would lose leading zeros.
        for (const char* chave : { "CedenteRazaoSocial", "CedenteNomeFantasia", "CedenteCPFCNPJ",
                 "CedenteEnderecoLogradouro", "CedenteEnderecoNumero", "CedenteEnderecoComplemento",
                 "CedenteEnderecoBairro", "CedenteEnderecoCEP", "CedenteEnderecoCidadeIBGE",
                 "CedenteTelefone", "CedenteEmail" })
            SoChave(m, chave, tpString);
        return m;
    }();
    return mapa;
}

const TMapaCamposJSON& MapaCamposConta()
{
    static const TMapaCamposJSON mapa = [] {
        TMapaCamposJSON m;
        for (const char* chave :
            { "ContaCodigoBanco", "ContaAgencia", "ContaAgenciaDV", "ContaNumero", "ContaNumeroDV",
                "ContaTipo", "ContaCodigoBeneficiario", "ContaCodigoEmpresa" })
            SoChave(m, chave, tpString);
        // The two flags are added after the text fields, so they take the last positions, 8 and 9,
        // when the map is walked by index.
        SoChave(m, "ContaValidacaoAtiva", tpBoolean);
        SoChave(m, "ContaImpressaoAtualizada", tpBoolean);
        return m;
    }();
    return mapa;
}

const TMapaCamposJSON& MapaCamposConvenio()
{
    static const TMapaCamposJSON mapa = [] {
        TMapaCamposJSON m;
        // Types are mixed here, so each key is added on its own line: the remittance number is
        // text, while the account and ConvenioDensidaDeRemessa are integers. As the key is the
        // JSON name itself, correcting its spelling would change the field that is addressed.
        SoChave(m, "ConvenioNumero", tpString);
        SoChave(m, "ConvenioDescricao", tpString);
        SoChave(m, "ConvenioCarteira", tpString);
        SoChave(m, "ConvenioEspecie", tpString);
        SoChave(m, "ConvenioPadraoCNAB", tpString);
        SoChave(m, "ConvenioReiniciarDiariamente", tpBoolean);
        SoChave(m, "ConvenioNumeroRemessa", tpString);
        SoChave(m, "ConvenioUtilizaVan", tpBoolean);
        SoChave(m, "Conta", tpInteger);
        SoChave(m, "ConvenioDensidaDeRemessa", tpInteger);
        SoChave(m, "ConvenioApiId", tpString);
        SoChave(m, "ConvenioApiKey", tpString);
        SoChave(m, "ConvenioApiSecret", tpString);
        SoChave(m, "ConvenioEstacao", tpString);
        SoChave(m, "ConvenioNossoNumeroBanco", tpBoolean);
        return m;
    }();
    return mapa;
}

} // namespace bq
