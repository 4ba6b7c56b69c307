// The web service's JSON field maps: counts, look-ups, and every entry as the
// service names it (a typo here is a field the service silently drops).
#include "json/DeDadosParaJSON.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace bq;

namespace {
using Triplo = std::tuple<std::string, std::string, TJSONTipoCampo>;

std::vector<Triplo> Triplos(const TMapaCamposJSON& mapa)
{
    std::vector<Triplo> r;
    for (int i = 0; i < mapa.Count(); ++i) {
        const TDeDadosParaJSON& c = mapa.Objects(i);
        r.emplace_back(c.NomeColunaDataSet(), c.NomeColunaAPI(), c.TipoDoCampoJSON());
    }
    return r;
}

std::vector<std::pair<std::string, TJSONTipoCampo>> ChavesETipos(const TMapaCamposJSON& mapa)
{
    std::vector<std::pair<std::string, TJSONTipoCampo>> r;
    for (int i = 0; i < mapa.Count(); ++i)
        r.emplace_back(mapa.Strings(i), mapa.Objects(i).TipoDoCampoJSON());
    return r;
}
} // namespace

TEST(MapaCamposJSON, Contagens)
{
    EXPECT_EQ(MapaCamposTitulo().Count(), 58);
    EXPECT_EQ(MapaCamposTipoImpressao().Count(), 1);
    EXPECT_EQ(MapaCamposCedente().Count(), 11);
    EXPECT_EQ(MapaCamposConta().Count(), 10);
    EXPECT_EQ(MapaCamposConvenio().Count(), 15);
    // The wire contract's table has 26 title fields without a column.
    int semColuna = 0;
    for (int i = 0; i < MapaCamposTitulo().Count(); ++i) {
        if (MapaCamposTitulo().Strings(i).empty()) {
            ++semColuna;
            EXPECT_EQ(MapaCamposTitulo().Objects(i).NomeColunaDataSet(), "") << i;
        }
    }
    EXPECT_EQ(semColuna, 26);
}

TEST(MapaCamposJSON, ProcuraAcheAPrimeiraEntrada)
{
    const TMapaCamposJSON& titulo = MapaCamposTitulo();
    EXPECT_EQ(titulo.IndexOf("DESCONTO"), 27); // entry 28
    EXPECT_EQ(titulo.Procurar("DESCONTO")->NomeColunaAPI(), "TituloValorDescontoTaxa");
    // Dataset columns are matched without regard to case.
    EXPECT_EQ(titulo.IndexOf("desconto"), 27);
    // The empty key finds the first field without a column.
    EXPECT_EQ(titulo.IndexOf(""), 25); // entry 26
    EXPECT_EQ(titulo.Procurar("")->NomeColunaAPI(), "TituloCodDesconto");
    EXPECT_EQ(titulo.IndexOf("NAO_EXISTE"), -1);
    EXPECT_EQ(titulo.Procurar("NAO_EXISTE"), nullptr);
    EXPECT_EQ(titulo.Procurar("VALOR")->TipoDoCampoJSON(), tpMoney);
    EXPECT_EQ(MapaCamposConvenio().IndexOf("ConvenioApiSecret"), 12);
}

TEST(MapaCamposJSON, ListasPequenasSoTemChaveETipo)
{
    for (const TMapaCamposJSON* mapa :
        { &MapaCamposCedente(), &MapaCamposConta(), &MapaCamposConvenio() }) {
        for (int i = 0; i < mapa->Count(); ++i) {
            EXPECT_FALSE(mapa->Strings(i).empty());
            EXPECT_EQ(mapa->Objects(i).NomeColunaDataSet(), "") << mapa->Strings(i);
            EXPECT_EQ(mapa->Objects(i).NomeColunaAPI(), "") << mapa->Strings(i);
        }
    }
    const TDeDadosParaJSON& tipo = MapaCamposTipoImpressao().Objects(0);
    EXPECT_EQ(MapaCamposTipoImpressao().Strings(0), "TIPO_IMPRESSAO_PLUGBOLETO");
    EXPECT_EQ(tipo.NomeColunaDataSet(), "TIPO_IMPRESSAO_PLUGBOLETO");
    EXPECT_EQ(tipo.NomeColunaAPI(), "TipoImpressao");
    EXPECT_EQ(tipo.TipoDoCampoJSON(), tpInteger);
}

TEST(MapaCamposJSON, TabelaDoTitulo)
{
    const std::vector<Triplo> esperado = {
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
    EXPECT_EQ(Triplos(MapaCamposTitulo()), esperado);
    // The key of a title field is its column.
    for (int i = 0; i < MapaCamposTitulo().Count(); ++i)
        EXPECT_EQ(MapaCamposTitulo().Strings(i), MapaCamposTitulo().Objects(i).NomeColunaDataSet())
            << i;
}

TEST(MapaCamposJSON, TabelasDoCedenteContaEConvenio)
{
    using V = std::vector<std::pair<std::string, TJSONTipoCampo>>;
    EXPECT_EQ(ChavesETipos(MapaCamposCedente()),
        (V { { "CedenteRazaoSocial", tpString }, { "CedenteNomeFantasia", tpString },
            { "CedenteCPFCNPJ", tpString }, { "CedenteEnderecoLogradouro", tpString },
            { "CedenteEnderecoNumero", tpString }, { "CedenteEnderecoComplemento", tpString },
            { "CedenteEnderecoBairro", tpString }, { "CedenteEnderecoCEP", tpString },
            { "CedenteEnderecoCidadeIBGE", tpString }, { "CedenteTelefone", tpString },
            { "CedenteEmail", tpString } }));
    EXPECT_EQ(ChavesETipos(MapaCamposConta()),
        (V { { "ContaCodigoBanco", tpString }, { "ContaAgencia", tpString },
            { "ContaAgenciaDV", tpString }, { "ContaNumero", tpString },
            { "ContaNumeroDV", tpString }, { "ContaTipo", tpString },
            { "ContaCodigoBeneficiario", tpString }, { "ContaCodigoEmpresa", tpString },
            { "ContaValidacaoAtiva", tpBoolean }, { "ContaImpressaoAtualizada", tpBoolean } }));
    EXPECT_EQ(ChavesETipos(MapaCamposConvenio()),
        (V { { "ConvenioNumero", tpString }, { "ConvenioDescricao", tpString },
            { "ConvenioCarteira", tpString }, { "ConvenioEspecie", tpString },
            { "ConvenioPadraoCNAB", tpString }, { "ConvenioReiniciarDiariamente", tpBoolean },
            { "ConvenioNumeroRemessa", tpString }, { "ConvenioUtilizaVan", tpBoolean },
            { "Conta", tpInteger }, { "ConvenioDensidaDeRemessa", tpInteger },
            { "ConvenioApiId", tpString }, { "ConvenioApiKey", tpString },
            { "ConvenioApiSecret", tpString }, { "ConvenioEstacao", tpString },
            { "ConvenioNossoNumeroBanco", tpBoolean } }));
}
