// The web service's JSON field maps, used as a caller uses them: a receivables
// row, as the ERP's queries name its columns, becomes the service's JSON
// document. What must hold: each column lands in the service's field of that
// meaning, with its value in the field's JSON type; a column the row lacks (or
// holds NULL) sends nothing; the document goes through JSON text and back to
// the same row. A wrong entry of the map (a misspelt field, a wrong type, two
// columns into one field) shows as a wrong document.
#include "json/DeDadosParaJSON.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <cmath>

using namespace bq;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A value in the JSON type the map gives its field. Money goes as a number to
// the cent; texts stay texts (a zero-led CEP or account must keep its zeros).
QJsonValue ValorJSON(const QVariant& v, TJSONTipoCampo tipo)
{
    switch (tipo) {
    case tpMoney:
        return std::round(v.toDouble() * 100.0) / 100.0;
    case tpNumeric:
        return v.toDouble();
    case tpInteger:
        return v.toLongLong();
    case tpBoolean:
        return v.toBool();
    default:
        return v.toString();
    }
}

// The document of a row through a map whose entries name a column (the title
// and print-type maps): every entry whose column the row carries, non-NULL.
QJsonObject PorColuna(const TMapaCamposJSON& mapa, const QVariantMap& linha)
{
    QJsonObject doc;
    for (int i = 0; i < mapa.Count(); ++i) {
        const TDeDadosParaJSON& campo = mapa.Objects(i);
        const QVariant v = linha.value(Q(campo.NomeColunaDataSet()));
        if (!campo.NomeColunaDataSet().empty() && !v.isNull())
            doc.insert(Q(campo.NomeColunaAPI()), ValorJSON(v, campo.TipoDoCampoJSON()));
    }
    return doc;
}

// The beneficiary, account and agreement maps are keyed by the JSON field
// itself: the caller's record uses those names, the map gives the type.
QJsonObject PorChave(const TMapaCamposJSON& mapa, const QVariantMap& registro)
{
    QJsonObject doc;
    for (int i = 0; i < mapa.Count(); ++i) {
        const QString chave = Q(mapa.Strings(i));
        if (registro.contains(chave))
            doc.insert(chave, ValorJSON(registro[chave], mapa.Objects(i).TipoDoCampoJSON()));
    }
    return doc;
}

// Back from the service's fields to the row's columns, through the same map.
QVariantMap Linha(const TMapaCamposJSON& mapa, const QJsonObject& doc)
{
    QVariantMap linha;
    for (int i = 0; i < mapa.Count(); ++i) {
        const TDeDadosParaJSON& campo = mapa.Objects(i);
        const QString api = Q(campo.NomeColunaAPI());
        if (!campo.NomeColunaDataSet().empty() && doc.contains(api))
            linha.insert(Q(campo.NomeColunaDataSet()), doc[api].toVariant());
    }
    return linha;
}

QJsonObject Json(const char* texto)
{
    QJsonParseError erro {};
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(texto), &erro);
    EXPECT_EQ(erro.error, QJsonParseError::NoError) << erro.errorString().toStdString();
    return d.object();
}

// A receivable of the ERP's queries: every column the service takes, each with
// its own value, and two the service does not know.
QVariantMap TituloDoERP()
{
    return {
        { "LOCAL_PAGAMENTO", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO" },
        { "CONTA_CORRENTE_DEFAULT", "0012345" },
        { "DIGITO_CONTA_CORRENTE_DEFAULT", "6" },
        { "ID_ESPECIE_COBRANCA", "17" },
        { "CODIGO_BANCO", "041" },
        { "CNPJ_CLIENTE", "12345678000195" },
        { "EMAIL_FINANCEIRO", "financeiro@acougue.com.br" },
        { "ENDERECO_NUMERO_PLUGBOLETO", "100" },
        { "BAIRRO", "CENTRO" },
        { "CEP", "01310100" },
        { "CIDADE", "SÃO PAULO" },
        { "COMPLEMENTO_CEDENTE", "SALA 2" },
        { "ENDERECO", "RUA DAS FLORES" },
        { "SacadoEnderecoPais", "BRASIL" },
        { "UF", "SP" },
        { "NOME_CLIENTE", "AÇOUGUE CONCEIÇÃO LTDA" },
        { "SacadoTelefone", "1133334444" },
        { "SacadoCelular", "11999998888" },
        { "DATA_EMISSAO", "05/03/2026" },
        { "DATA_VENCIMENTO", "15/03/2026" },
        { "NUMERO_TITULO_BANCO", "00012345" },
        { "NUMERO_TITULO", "NF123/1" },
        { "VALOR", 1234.5 },
        { "ACEITE_COBRANCA", "N" },
        { "TituloDocEspecie", "DM" },
        { "DATA_DESCONTO", "10/03/2026" },
        { "DESCONTO", "12,34" },
        { "TituloCodigoMulta", "2" },
        { "TituloDataMulta", "16/03/2026" },
        { "MULTA", "2,00" },
        { "TituloCodProtesto", "1" },
        { "DIAS_PROTESTO", "5" },
        { "ID_TITULO", 991 },
        { "OBSERVACAO", "não vai ao serviço" },
    };
}

} // namespace

TEST(MapaCamposJSON, UmTituloViraOsCamposDoServico)
{
    EXPECT_EQ(PorColuna(MapaCamposTitulo(), TituloDoERP()), Json(R"({
        "TituloLocalPagamento": "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO",
        "CedenteContaNumero": "0012345",
        "CedenteContaNumeroDV": "6",
        "CedenteConvenioNumero": "17",
        "CedenteContaCodigoBanco": "041",
        "SacadoCPFCNPJ": "12345678000195",
        "SacadoEmail": "financeiro@acougue.com.br",
        "SacadoEnderecoNumero": "100",
        "SacadoEnderecoBairro": "CENTRO",
        "SacadoEnderecoCep": "01310100",
        "SacadoEnderecoCidade": "SÃO PAULO",
        "SacadoEnderecoComplemento": "SALA 2",
        "SacadoEnderecoLogradouro": "RUA DAS FLORES",
        "SacadoEnderecoPais": "BRASIL",
        "SacadoEnderecoUf": "SP",
        "SacadoNome": "AÇOUGUE CONCEIÇÃO LTDA",
        "SacadoTelefone": "1133334444",
        "SacadoCelular": "11999998888",
        "TituloDataEmissao": "05/03/2026",
        "TituloDataVencimento": "15/03/2026",
        "TituloNossoNumero": "00012345",
        "TituloNumeroDocumento": "NF123/1",
        "TituloValor": 1234.5,
        "TituloAceite": "N",
        "TituloDocEspecie": "DM",
        "TituloDataDesconto": "10/03/2026",
        "TituloValorDescontoTaxa": "12,34",
        "TituloCodigoMulta": "2",
        "TituloDataMulta": "16/03/2026",
        "TituloValorMultaTaxa": "2,00",
        "TituloCodProtesto": "1",
        "TituloPrazoProtesto": "5"
    })"));
}

// Only the amount is a number, sent to the cent whatever the row's float
// carries; every identifier stays a text with its leading zeros.
TEST(MapaCamposJSON, TiposDosValores)
{
    const QJsonObject doc = PorColuna(MapaCamposTitulo(),
        { { "VALOR", 0.1 + 0.2 + 1000.0 }, { "CEP", "01310100" }, { "CODIGO_BANCO", "001" },
            { "NUMERO_TITULO_BANCO", "0000000042" } });
    ASSERT_TRUE(doc["TituloValor"].isDouble());
    EXPECT_EQ(QJsonDocument(doc).toJson(QJsonDocument::Compact),
        R"({"CedenteContaCodigoBanco":"001","SacadoEnderecoCep":"01310100","TituloNossoNumero":"0000000042","TituloValor":1000.3})");

    const QJsonObject tipo
        = PorColuna(MapaCamposTipoImpressao(), { { "TIPO_IMPRESSAO_PLUGBOLETO", "2" } });
    EXPECT_EQ(tipo, Json(R"({ "TipoImpressao": 2 })"));
}

// A column the row lacks, or holds NULL, sends no field (an empty text would
// overwrite what the service already has); fields the rows never carry (the
// second discount, interest, guarantor ...) never come from a row.
TEST(MapaCamposJSON, ValoresAusentesNaoViramCampos)
{
    QVariantMap linha = TituloDoERP();
    linha["DESCONTO"] = QVariant();
    linha.remove("DATA_DESCONTO");
    linha.remove("EMAIL_FINANCEIRO");
    const QJsonObject doc = PorColuna(MapaCamposTitulo(), linha);
    for (const char* ausente : { "TituloValorDescontoTaxa", "TituloDataDesconto", "SacadoEmail" })
        EXPECT_FALSE(doc.contains(QLatin1String(ausente))) << ausente;
    EXPECT_EQ(doc.size(), 29);

    // A row with every column and more still fills no field without a column.
    linha[""] = "sem coluna";
    const QJsonObject cheio = PorColuna(MapaCamposTitulo(), linha);
    for (const char* semColuna : { "TituloCodDesconto", "TituloCodigoJuros",
             "TituloSacadorAvalista", "TituloInstrucoes", "TituloTipoCobranca" })
        EXPECT_FALSE(cheio.contains(QLatin1String(semColuna))) << semColuna;
    EXPECT_TRUE(PorColuna(MapaCamposTitulo(), {}).isEmpty());
}

// Through JSON text and back: the same row, so no two columns share a field
// and no value changes on the way.
TEST(MapaCamposJSON, IdaEVoltaDevolveALinha)
{
    const QVariantMap linha = TituloDoERP();
    const QByteArray texto = QJsonDocument(PorColuna(MapaCamposTitulo(), linha)).toJson();
    const QVariantMap volta = Linha(MapaCamposTitulo(), QJsonDocument::fromJson(texto).object());
    QVariantMap esperado = linha;
    esperado.remove("ID_TITULO");
    esperado.remove("OBSERVACAO");
    ASSERT_EQ(volta.keys(), esperado.keys());
    for (const QString& coluna : esperado.keys())
        EXPECT_EQ(volta[coluna].toString(), esperado[coluna].toString()) << coluna.toStdString();
}

TEST(MapaCamposJSON, CedenteContaEConvenioPelosNomesDoServico)
{
    EXPECT_EQ(
        PorChave(MapaCamposConta(),
            { { "ContaCodigoBanco", "041" }, { "ContaAgencia", "0057" }, { "ContaAgenciaDV", "0" },
                { "ContaNumero", "0012345" }, { "ContaNumeroDV", "6" }, { "ContaTipo", "CORRENTE" },
                { "ContaCodigoBeneficiario", "000123" }, { "ContaCodigoEmpresa", "0042" },
                { "ContaValidacaoAtiva", true }, { "ContaImpressaoAtualizada", false } }),
        Json(R"({ "ContaCodigoBanco": "041", "ContaAgencia": "0057", "ContaAgenciaDV": "0",
                  "ContaNumero": "0012345", "ContaNumeroDV": "6", "ContaTipo": "CORRENTE",
                  "ContaCodigoBeneficiario": "000123", "ContaCodigoEmpresa": "0042",
                  "ContaValidacaoAtiva": true, "ContaImpressaoAtualizada": false })"));
    EXPECT_EQ(PorChave(MapaCamposConvenio(),
                  { { "ConvenioNumero", "0017" }, { "ConvenioDescricao", "COBRANCA SIMPLES" },
                      { "ConvenioCarteira", "109" }, { "ConvenioEspecie", "DM" },
                      { "ConvenioPadraoCNAB", "400" }, { "ConvenioReiniciarDiariamente", true },
                      { "ConvenioNumeroRemessa", "000042" }, { "ConvenioUtilizaVan", false },
                      { "Conta", "12" }, { "ConvenioDensidaDeRemessa", "1600" },
                      { "ConvenioApiId", "id" }, { "ConvenioApiKey", "chave" },
                      { "ConvenioApiSecret", "segredo" }, { "ConvenioEstacao", "0001" },
                      { "ConvenioNossoNumeroBanco", true } }),
        Json(R"({ "ConvenioNumero": "0017", "ConvenioDescricao": "COBRANCA SIMPLES",
                  "ConvenioCarteira": "109", "ConvenioEspecie": "DM", "ConvenioPadraoCNAB": "400",
                  "ConvenioReiniciarDiariamente": true, "ConvenioNumeroRemessa": "000042",
                  "ConvenioUtilizaVan": false, "Conta": 12, "ConvenioDensidaDeRemessa": 1600,
                  "ConvenioApiId": "id", "ConvenioApiKey": "chave", "ConvenioApiSecret": "segredo",
                  "ConvenioEstacao": "0001", "ConvenioNossoNumeroBanco": true })"));
    EXPECT_EQ(
        PorChave(MapaCamposCedente(),
            { { "CedenteRazaoSocial", "FRIGORIFICO KORVO LTDA" },
                { "CedenteNomeFantasia", "KORVO" }, { "CedenteCPFCNPJ", "01234567000189" },
                { "CedenteEnderecoLogradouro", "ROD. BR 153" }, { "CedenteEnderecoNumero", "0" },
                { "CedenteEnderecoComplemento", "KM 12" },
                { "CedenteEnderecoBairro", "ZONA RURAL" }, { "CedenteEnderecoCEP", "01310100" },
                { "CedenteEnderecoCidadeIBGE", "3550308" }, { "CedenteTelefone", "6232221100" },
                { "CedenteEmail", "cobranca@korvo.com.br" } }),
        Json(R"({ "CedenteRazaoSocial": "FRIGORIFICO KORVO LTDA", "CedenteNomeFantasia": "KORVO",
                  "CedenteCPFCNPJ": "01234567000189", "CedenteEnderecoLogradouro": "ROD. BR 153",
                  "CedenteEnderecoNumero": "0", "CedenteEnderecoComplemento": "KM 12",
                  "CedenteEnderecoBairro": "ZONA RURAL", "CedenteEnderecoCEP": "01310100",
                  "CedenteEnderecoCidadeIBGE": "3550308", "CedenteTelefone": "6232221100",
                  "CedenteEmail": "cobranca@korvo.com.br" })"));
}

TEST(MapaCamposJSON, Contagens)
{
    EXPECT_EQ(MapaCamposTitulo().Count(), 58);
    EXPECT_EQ(MapaCamposTipoImpressao().Count(), 1);
    EXPECT_EQ(MapaCamposCedente().Count(), 11);
    EXPECT_EQ(MapaCamposConta().Count(), 10);
    EXPECT_EQ(MapaCamposConvenio().Count(), 15);
    // 26 title fields have no column; the key of a title field is its column.
    int semColuna = 0;
    for (int i = 0; i < MapaCamposTitulo().Count(); ++i) {
        EXPECT_EQ(MapaCamposTitulo().Strings(i), MapaCamposTitulo().Objects(i).NomeColunaDataSet())
            << i;
        semColuna += MapaCamposTitulo().Strings(i).empty() ? 1 : 0;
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
}
