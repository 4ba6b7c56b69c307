#pragma once
// The vocabulary for sending receivable titles to the bank-slip web service:
// which column of a receivables row becomes which JSON field of the service,
// and as what JSON type. The API names are the service's wire names and are
// reproduced exactly, oddities included (COMPLEMENTO_CEDENTE feeds
// SacadoEnderecoComplemento). How a JSON document is built from the maps is the
// caller's business; the agreement's API key and secret are names only here,
// their values come from the caller's data and are never kept.
#include <string>
#include <string_view>
#include <vector>

namespace bq {

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON
{
public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI,
        TJSONTipoCampo ATipoDoCampoJSon);

    const std::string& NomeColunaDataSet() const { return m_nomeColunaDataSet; }
    const std::string& NomeColunaAPI() const { return m_nomeColunaAPI; }
    TJSONTipoCampo TipoDoCampoJSON() const { return m_tipo; }
    void SetNomeColunaDataSet(std::string valor) { m_nomeColunaDataSet = std::move(valor); }
    void SetNomeColunaAPI(std::string valor) { m_nomeColunaAPI = std::move(valor); }
    void SetTipoDoCampoJSON(TJSONTipoCampo valor) { m_tipo = valor; }

private:
    std::string m_nomeColunaDataSet;
    std::string m_nomeColunaAPI;
    TJSONTipoCampo m_tipo;
};

// An ordered list of keys, each with its field; keys may repeat (several
// fields have no column, so their key is empty).
class TMapaCamposJSON
{
public:
    struct Entrada
    {
        std::string Chave;
        TDeDadosParaJSON Campo;
    };

    void Add(std::string chave, TDeDadosParaJSON campo);
    int Count() const { return static_cast<int>(m_entradas.size()); }
    const std::string& Strings(int i) const
    {
        return m_entradas.at(static_cast<std::size_t>(i)).Chave;
    }
    const TDeDadosParaJSON& Objects(int i) const
    {
        return m_entradas.at(static_cast<std::size_t>(i)).Campo;
    }
    // Index of the first entry with the key, compared without regard to ASCII
    // case as dataset column names are; -1 when there is none.
    int IndexOf(std::string_view chave) const;
    // The field of the first entry with the key, or nullptr.
    const TDeDadosParaJSON* Procurar(std::string_view chave) const;

private:
    std::vector<Entrada> m_entradas;
};

// The five maps, built once on first use and read-only afterwards.
// Title fields: key = dataset column (empty for fields the rows do not carry).
const TMapaCamposJSON& MapaCamposTitulo();
// The print type: TIPO_IMPRESSAO_PLUGBOLETO -> TipoImpressao.
const TMapaCamposJSON& MapaCamposTipoImpressao();
// Beneficiary, account and agreement fields: key = the JSON field name; the
// field's column and API names are empty, only its type is set.
const TMapaCamposJSON& MapaCamposCedente();
const TMapaCamposJSON& MapaCamposConta();
const TMapaCamposJSON& MapaCamposConvenio();

} // namespace bq
