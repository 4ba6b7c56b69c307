// The partner and application-server interfaces as registered at load: per
// interface its style, encoding, SOAP action rule, method, parameter and
// header information; then the contracts' departures from the common shape
// (inheritance, names registered twice, array members without item names,
// in/out parameters, string types) as fact tables.

#include "partner_registries.h"
#include "service_clients.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

using namespace platform::soap;
using partners::registries;

namespace {

// One row per interface, holding what the registries must answer for it. The counts are compared
// as exact numbers, so adding or dropping an operation, or its registration, fails the row until
// it is updated.
struct InterfaceFacts
{
    const char* label;
    const InterfaceDesc* intf;
    const char* guid;
    QString ns;
    // std::nullopt stands for no encoding registered at all, which compares unequal to any string,
    // the empty one included.
    std::optional<QString> encoding;
    const char* operation; // an operation, for its SOAP action
    const char* action; // the action of that operation
    bool document;
    int operations;
    int methodInfos;
    int paramInfos; // parameters and results
    int headers;
};

// GoogleTest finds this overload by argument type and prints the label in a failure, instead of
// the bytes of the struct.
void PrintTo(const InterfaceFacts& f, std::ostream* os) { *os << f.label; }

// Empty because the rows need no set-up: the class only ties the parameter type to TEST_P, and the
// test reads the shared registries.
class Interfaces : public ::testing::TestWithParam<InterfaceFacts>
{
};

// Asks the invocation registry about one interface in each way the row covers, then walks its
// operations to count the method and parameter entries. The checks are EXPECT, so one wrong fact
// does not hide the others.
TEST_P(Interfaces, AreRegisteredAsTheirContractsSay)
{
    const InterfaceFacts& f = GetParam();
    const InvocationRegistry& inv = registries().inv;
    // Compares addresses: the GUID has to lead back to the very descriptor object in the row, not
    // to an equal copy.
    EXPECT_EQ(inv.findByGuid(QString::fromLatin1(f.guid)), f.intf);
    EXPECT_EQ(inv.namespaceOf(*f.intf), f.ns);
    EXPECT_EQ(inv.encodingOf(*f.intf), f.encoding);
    // Qt treats a null and an empty QString as equal, so a row with an empty action holds for
    // either answer.
    EXPECT_EQ(
        inv.soapAction(*f.intf, QString::fromLatin1(f.operation)), QString::fromLatin1(f.action));
    EXPECT_EQ(inv.isDocument(*f.intf), f.document);
    EXPECT_EQ(f.intf->operationCount, f.operations);
    // Counts the entries that exist instead of requiring one per operation, since an interface may
    // have none registered. For WSTransacional the single operation gives methods = 1, and arg0
    // plus the result give params = 2.
    int methods = 0, params = 0;
    for (const OperationDesc& op : f.intf->operationList()) {
        const QString name = QString::fromUtf8(op.name);
        const auto method = inv.methodInfo(*f.intf, name);
        methods += method ? 1 : 0;
        for (const ParamDesc& p : op.paramList())
            params += inv.paramInfo(*f.intf, name, QString::fromUtf8(p.name)) ? 1 : 0;
        // A result has no ParamDesc, so it is looked up by name: the method entry's returnName if
        // there is one, otherwise the operation name plus Result, such as AutenticarResult.
        // Operations without a result add nothing.
        if (op.result)
            params += inv.paramInfo(*f.intf, name, method ? method->returnName : name + "Result")
                ? 1
                : 0;
    }
    EXPECT_EQ(methods, f.methodInfos);
    EXPECT_EQ(params, f.paramInfos);
    EXPECT_EQ(int(inv.headers(*f.intf).size()), f.headers);
}

namespace d {
    namespace apisul = services::ApisulLog::descriptors;
    namespace ravex = services::WSIntegracaoRavex::descriptors;
    namespace cep = services::WS_CEP::descriptors;
    namespace mde = services::WS_MDE::descriptors;
    namespace safetrace = services::WSIntegracaoSafeTrace::descriptors;
    namespace invoicecare = services::InvoiceCareServices1::descriptors;
    namespace visilog = services::U_RoterizacaoVisilogWS::descriptors;
    namespace pamcard = services::WS_PamCard::descriptors;
    namespace atm = services::U_AverbacaoSeguroATM::descriptors;
    namespace ctf = services::U_WSIntegracaoCTF::descriptors;
} // namespace d

// Encodings are compared with their case, so the row registered as UTF-8 in capitals spells out
// its own literal instead of using this.
const QString utf8 = QStringLiteral("utf-8");

// The label becomes the end of the test's name, as in
// Table/Interfaces.AreRegisteredAsTheirContractsSay/ISMP, so labels must be unique and use only
// letters, digits and underscores; the same holds for the tables below. Document style does not
// fix the shape of the action: ISMP appends interface and operation, other document rows append
// the operation alone, and two have an empty action. The urn rows join namespace and operation
// with #.
INSTANTIATE_TEST_SUITE_P(Table, Interfaces,
    ::testing::Values(
        // 12 method entries; 11 message-class or array parameters and 12 results.
        InterfaceFacts { "ISMP", &d::apisul::ISMP, "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}",
            partners::tempuri, utf8, "InsereSMP", "http://tempuri.org/ISMP/InsereSMP", true, 12, 12,
            23, 0 },
        InterfaceFacts { "SiviraFullWebServiceSoap", &d::ravex::SiviraFullWebServiceSoap,
            "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}", partners::ravexUri, utf8, "Autenticar",
            "{unknown}/sivirafull/Service.asmx/Autenticar", true, 27, 0, 0, 0 },
        InterfaceFacts { "SiviraFullWebServiceHttpGet", &d::ravex::SiviraFullWebServiceHttpGet,
            "{B967EE7D-5068-8102-A688-E873E4CF59D9}", partners::ravexUri, utf8, "Autenticar", "",
            false, 11, 0, 0, 0 },
        InterfaceFacts { "SiviraFullWebServiceHttpPost", &d::ravex::SiviraFullWebServiceHttpPost,
            "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", partners::ravexUri, utf8, "GravarLog", "",
            false, 11, 0, 0, 0 },
        InterfaceFacts { "IRLXCep", &d::cep::IRLXCep, "{FBC15975-7967-BAC4-3087-4AD43087F34B}",
            QStringLiteral("urn:U_RLX-IRLXCep"), utf8, "ConsultaCep",
            "urn:U_RLX-IRLXCep#ConsultaCep", false, 9, 0, 0, 0 },
        InterfaceFacts { "IRLX", &d::mde::IRLX, "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}",
            QStringLiteral("urn:U_RLX-IRLX"), utf8, "AS_Execute", "urn:U_RLX-IRLX#AS_Execute",
            false, 9, 0, 0, 0 },
        InterfaceFacts { "LeitorCarnesWS", &d::safetrace::LeitorCarnesWS,
            "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}", partners::providerUri,
            QStringLiteral("UTF-8"), "xml", "", true, 1, 0, 0, 0 },
        InterfaceFacts { "InvoiceCareServicesSoap", &d::invoicecare::InvoiceCareServicesSoap,
            "{FD8528D2-28B5-6B58-DB7B-2B480F856475}", partners::tempuri, utf8, "ObterDadosNFe",
            "http://tempuri.org/ObterDadosNFe", true, 2, 0, 0, 0 },
        InterfaceFacts { "VisiLog_Rotas_PRO_WSSoap", &d::visilog::VisiLog_Rotas_PRO_WSSoap,
            "{9077118E-58D1-808B-0617-66BCB229FBDB}", partners::tempuri, utf8, "deletePedidosLote",
            "http://tempuri.org/deletePedidosLote", true, 3, 0, 0, 0 },
        // The only interface of the subsystem registered without an encoding.
        InterfaceFacts { "WSTransacional", &d::pamcard::WSTransacional,
            "{A6A849BF-5D18-B19D-674A-39B261FB9539}", partners::providerUri, std::nullopt,
            "execute", "", true, 1, 1, 2, 0 },
        InterfaceFacts { "ATMWebSvrPortType", &d::atm::ATMWebSvrPortType,
            "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}", QStringLiteral("urn:ATMWebSvr"),
            QStringLiteral("ISO-8859-1"), "averbaATM", "urn:ATMWebSvr#averbaATM", false, 7, 0, 0,
            0 },
        InterfaceFacts { "WsCopiaSoap", &d::ctf::WsCopiaSoap,
            "{E69F53A7-E4D3-927F-A353-7E60B55C7EED}", partners::tempuri, utf8, "RecuperarCopia",
            "http://tempuri.org/RecuperarCopia", true, 2, 0, 0, 1 }),
    [](const auto& info) { return std::string(info.param.label); });

// -- Operations: parameters in order with their directions, and results ------------------

std::string typeText(const TypeDesc* t)
{
    // A null type is how an operation without a result is described; the word none keeps such
    // signatures readable.
    if (!t)
        return "none";
    std::string out = t->name;
    // Aliases and element classes are marked, because the name alone does not tell them from a
    // plain class. The GET interface's result prints as Retorno (element class), while the SOAP
    // one prints as plain Retorno2.
    if (t->kind == TypeKind::Alias)
        out += " (string type)";
    if (t->kind == TypeKind::Class && static_cast<const ClassDesc*>(t)->elementClass)
        out += " (element class)";
    return out;
}

// Renders an operation as one line, so that a row can compare parameter order, direction, type and
// result at once. AS_GetProviderNames, with no parameters, gives () -> anyType.
std::string signature(const OperationDesc& op)
{
    std::string out = "(";
    for (const ParamDesc& p : op.paramList()) {
        // out starts as the opening bracket with size 1, so the separator is skipped before the
        // first parameter and added before each later one.
        if (out.size() > 1)
            out += "; ";
        // A plain input gets no prefix. In AS_ApplyUpdates, OwnerData becomes inout OwnerData
        // anyType and ErrorCount becomes out ErrorCount int.
        if (p.direction == ParamDirection::InOut)
            out += "inout ";
        else if (p.direction == ParamDirection::Out)
            out += "out ";
        out += std::string(p.name) + " " + typeText(p.type);
    }
    return out + ") -> " + typeText(op.result);
}

struct OperationFacts
{
    const char* label;
    const InterfaceDesc* intf;
    const char* operation;
    // Must match the output of signature() character for character, separators and type marks
    // included.
    const char* signature;
};

void PrintTo(const OperationFacts& f, std::ostream* os) { *os << f.label; }

class Operations : public ::testing::TestWithParam<OperationFacts>
{
};

TEST_P(Operations, HaveTheirParametersInWireOrder)
{
    const OperationFacts& f = GetParam();
    const OperationDesc* op = f.intf->findOperation(f.operation);
    // ASSERT, since the next line dereferences op; a misspelt or removed operation ends this row
    // only.
    ASSERT_TRUE(op) << f.operation;
    EXPECT_EQ(signature(*op), f.signature);
}

// CancelarViagem appears for two interfaces of the same service: over SOAP, IdViagem is an int and
// the result Retorno2; over GET, every parameter is a string and the result is the element class
// Retorno. The rlx rows cover the two-way and output-only directions, and the rows with empty
// brackets cover operations without parameters.
INSTANTIATE_TEST_SUITE_P(Table, Operations,
    ::testing::Values(OperationFacts { "ismp_token_alone", &d::apisul::ISMP, "BuscaListaSMP",
                          "(token int) -> RetornoBuscaListaSMP2" },
        OperationFacts { "ismp_points_then_id", &d::apisul::ISMP, "InserePontoSMP",
            "(token int; listPontoSMP ArrayOfSMPPontoModeloIntegracao; idSMP long) -> "
            "RetornoInserePontoSMP2" },
        OperationFacts { "ismp_pre_smp", &d::apisul::ISMP, "InserePreSMP",
            "(token int; preSMP PreSMPModeloIntegracao2) -> RetornoInserePreSMP2" },
        OperationFacts { "ravex_soap_log_has_no_result", &d::ravex::SiviraFullWebServiceSoap,
            "GravarLog", "(Login string; Senha string; Texto string; Arquivo string) -> none" },
        OperationFacts { "ravex_soap_delivered_without_cancelled",
            &d::ravex::SiviraFullWebServiceSoap, "RetornarNFsEntregues",
            "(Login string; Senha string; CNPJEmissor string; viagemFechadas boolean; "
            "periodoHoras int) -> ArrayOfNotaEntregue2" },
        OperationFacts { "ravex_soap_returns_type_class", &d::ravex::SiviraFullWebServiceSoap,
            "CancelarViagem",
            "(Login string; Senha string; IdViagem int; Identificador string; Cnpj string; "
            "Anomalia string) -> Retorno2" },
        OperationFacts { "ravex_soap_schedule_dates", &d::ravex::SiviraFullWebServiceSoap,
            "sgrRetornaReservasCliente",
            "(Login string; Senha string; CNPJUnidade string; IdUnidade int; dtInicial dateTime; "
            "dtFinal dateTime) -> sgrRetornaReservasClienteResult2" },
        OperationFacts { "ravex_get_all_text", &d::ravex::SiviraFullWebServiceHttpGet,
            "CancelarViagem",
            "(Login string; Senha string; IdViagem string; Identificador string; Cnpj string; "
            "Anomalia string) -> Retorno (element class)" },
        OperationFacts { "ravex_post_plain_array", &d::ravex::SiviraFullWebServiceHttpPost,
            "RetornarAnomalias",
            "(Login string; Senha string; CNPJEmissor string; viagemFechadas string; "
            "viagensCanceladas string; periodoHoras string) -> ArrayOfAnomalia" },
        OperationFacts { "rlx_apply_updates_in_out", &d::cep::IRLXCep, "AS_ApplyUpdates",
            "(ProviderName string; Delta anyType; MaxErrors int; inout OwnerData anyType; out "
            "ErrorCount int) -> anyType" },
        OperationFacts { "rlx_get_records_in_out", &d::mde::IRLX, "AS_GetRecords",
            "(ProviderName string; Count int; Options int; CommandText string; inout Params "
            "anyType; inout OwnerData anyType; out RecsOut int) -> anyType" },
        OperationFacts { "rlx_provider_names_no_parameter", &d::cep::IRLXCep, "AS_GetProviderNames",
            "() -> anyType" },
        OperationFacts { "rlx_execute_sends_back_params", &d::mde::IRLX, "AS_Execute",
            "(ProviderName string; CommandText string; inout Params anyType; inout OwnerData "
            "anyType) -> none" },
        OperationFacts { "cep_by_street", &d::cep::IRLXCep, "ConsultaEndereco",
            "(pHashAut string; endereco string; bairro string; nome_munic string; uf string; "
            "limit int; pInfo string) -> CepStructArray" },
        OperationFacts { "mde_stored_xml_is_a_byte", &d::mde::IRLX, "XmlArmazenado",
            "(grupo string; chave string) -> unsignedByte" },
        OperationFacts { "mde_received_invoices", &d::mde::IRLX, "ConsultaNotasDestinadas",
            "(grupo string; cnpj string; datainicial string; datafinal string; limit int; "
            "customwhere string) -> NFeStructArray" },
        OperationFacts { "safetrace_xml", &d::safetrace::LeitorCarnesWS, "xml",
            "(xml string; codigoEmpresa string; senha string) -> string" },
        OperationFacts { "invoicecare_string_type", &d::invoicecare::InvoiceCareServicesSoap,
            "ObterListagemNFe",
            "(userName string; Password string; tipoNfe int; PeriodoMesAno string) -> "
            "ObterListagemNFeResult (string type)" },
        OperationFacts { "visilog_period", &d::visilog::VisiLog_Rotas_PRO_WSSoap, "getRotasPer",
            "(SeacAut string; Lote string; status string; codRota string; dateI string; dateF "
            "string) -> string" },
        OperationFacts { "pamcard_list_result", &d::pamcard::WSTransacional, "execute",
            "(arg0 requestTO) -> responseTO" },
        OperationFacts { "atm_list_errors", &d::atm::ATMWebSvrPortType, "listaErros",
            "(usuario string; senha string; codatm string) -> string" },
        OperationFacts { "atm_back_mail", &d::atm::ATMWebSvrPortType, "AddBackMail",
            "(usuario string; senha string; codatm string; aplicacao string; assunto string; "
            "remetentes string; destinatarios string; corpo string; chave string; chaveresp "
            "string) -> string" },
        OperationFacts { "ctf_no_parameter", &d::ctf::WsCopiaSoap, "ListarTemplatesDisponiveis",
            "() -> string" }),
    [](const auto& info) { return std::string(info.param.label); });

// This plain test can share the name Operations because the parameterised suite runs as
// Table/Operations. It compares whole lists, so an operation inserted or moved is noticed, which
// the signatures of single operations would miss.
TEST(Operations, InterfacesListTheirOperationsInContractOrder)
{
    auto names = [](const InterfaceDesc& intf) {
        std::string out;
        for (const OperationDesc& op : intf.operationList())
            out += std::string(out.empty() ? "" : " ") + op.name;
        return out;
    };
    EXPECT_EQ(names(d::apisul::ISMP),
        "InsereSMP BuscaSMP BuscaListaSMP CancelaSMP InserePontoSMP FinalizaSMP BuscaTiposCarga "
        "BuscaTipoCarga BuscaSMPPlanoViagem AtualizaPreSMPCarregamento ReprogramaSMP "
        "InserePreSMP");
    // The GET and POST interfaces offer the same eleven operations in the same order, so one list
    // serves both and they cannot drift apart unnoticed.
    const std::string http = "sgrCancelaProgramacao sgrRetornaReservasCliente Autenticar "
                             "GravarLog RetornarViagemDevolucao CancelarViagem RetornarAnomalias "
                             "RetornarNFsEntregues RetornarStatusVeiculo ConsultarPlacaDisponivel "
                             "CancelarViagemPlanejada";
    EXPECT_EQ(names(d::ravex::SiviraFullWebServiceHttpGet), http);
    EXPECT_EQ(names(d::ravex::SiviraFullWebServiceHttpPost), http);
    // Both application-server interfaces start with the same seven data-provider operations.
    const std::string provider = "AS_ApplyUpdates AS_GetRecords AS_DataRequest "
                                 "AS_GetProviderNames AS_GetParams AS_RowRequest AS_Execute";
    // Seven shared names plus two of its own give the nine operations that the Interfaces table
    // counts for each of the two.
    EXPECT_EQ(names(d::cep::IRLXCep), provider + " ConsultaCep ConsultaEndereco");
    EXPECT_EQ(names(d::mde::IRLX), provider + " XmlArmazenado ConsultaNotasDestinadas");
    EXPECT_EQ(names(d::atm::ATMWebSvrPortType),
        "averbaCTe averbaCTe20 averbaNFe averbaNFe20 averbaATM listaErros AddBackMail");
}

// -- Inheritance between message classes -----------------------------------------------

struct InheritanceFacts
{
    const char* label;
    const ClassDesc* cls;
    const char* chain; // the class and its bases up to the framework's class
    const char* members; // every member, inherited ones first
};

void PrintTo(const InheritanceFacts& f, std::ostream* os) { *os << f.label; }

class Inheritance : public ::testing::TestWithParam<InheritanceFacts>
{
};

// Rebuilds the chain and the member list from the descriptor. Order matters because members are
// written in this sequence, so moving a member between base and derived class can change the XML.
TEST_P(Inheritance, DerivedClassesWriteTheirBasesMembersFirst)
{
    const InheritanceFacts& f = GetParam();
    std::string chain = f.cls->name;
    const ClassDesc* b = f.cls->base;
    // The loop ends either at the framework's header class, with b set, or at the top, with b
    // null; the last link of the chain is chosen by that difference.
    for (; b && b != &TSOAPHeaderClass; b = b->base)
        chain += std::string(" < ") + b->name;
    // TRemotable is appended as text because a class that runs out of bases has no descriptor for
    // it in its chain. SoapLogin stops at the header class instead and reads SoapLogin <
    // SoapLogin2 < TSOAPHeader.
    chain += b ? " < TSOAPHeader" : " < TRemotable";
    EXPECT_EQ(chain, f.chain);
    std::string members;
    // member(i) numbers inherited members first: for RetornoFinalizaSMP2, 0 and 1 are
    // MensagensErro and TransacaoOk from RetornoModelo2, and 2 is its own SMPFinalizada.
    for (int i = 0; i < f.cls->totalMemberCount(); ++i)
        members += std::string(i ? " " : "") + f.cls->member(i).name;
    EXPECT_EQ(members, f.members);
}

// RetornoInserePreSMP2 shows the layers best: two members from RetornoModelo2, then two from
// RetornoMensagemModelo2, then two of its own. RetornoInserePontoSMP2 has the same first four and
// nothing after them.
INSTANTIATE_TEST_SUITE_P(Table, Inheritance,
    ::testing::Values(
        InheritanceFacts { "ismp_reprogrammed_point",
            &d::apisul::SMPPontoReprogramacaoModeloIntegracao2,
            "SMPPontoReprogramacaoModeloIntegracao2 < SMPPontoModeloIntegracao2 < "
            "BaseModeloIntegracao2 < TRemotable",
            "Apelido ApelidoRota CEP CNPJ Cargas Cidade CodigoIBGECidade Coordenadas Documentos "
            "Endereco Estado IdPontoGeografico IdSMPPonto IdTipoPontoSMP Identificador "
            "JanelaFinal JanelaInicial NomeRota Pais PrevisaoChegada Raio Telefone "
            "TempoPermanencia StatusPonto" },
        InheritanceFacts { "ismp_pre_smp_reply", &d::apisul::RetornoInserePreSMP2,
            "RetornoInserePreSMP2 < RetornoMensagemModelo2 < RetornoModelo2 < TRemotable",
            "MensagensErro TransacaoOk MensagensAviso MensagensSucesso AnoSMP NumeroSMP" },
        InheritanceFacts { "ismp_finish_reply", &d::apisul::RetornoFinalizaSMP2,
            "RetornoFinalizaSMP2 < RetornoModelo2 < TRemotable",
            "MensagensErro TransacaoOk SMPFinalizada" },
        InheritanceFacts { "ismp_point_reply_adds_nothing", &d::apisul::RetornoInserePontoSMP2,
            "RetornoInserePontoSMP2 < RetornoMensagemModelo2 < RetornoModelo2 < TRemotable",
            "MensagensErro TransacaoOk MensagensAviso MensagensSucesso" },
        InheritanceFacts { "ismp_element_class", &d::apisul::RetornoBuscaSMP,
            "RetornoBuscaSMP < RetornoBuscaSMP2 < RetornoModelo2 < TRemotable",
            "MensagensErro TransacaoOk SMP" },
        InheritanceFacts { "ismp_summary_has_no_base", &d::apisul::SMPResumidaModeloIntegracao2,
            "SMPResumidaModeloIntegracao2 < TRemotable",
            "CNPJTransportadora DataInicioViagem DocumentoControle Frota NumeroSMP Placa Status" },
        InheritanceFacts { "ctf_login_header", &d::ctf::SoapLogin,
            "SoapLogin < SoapLogin2 < TSOAPHeader", "login senha" },
        InheritanceFacts { "ctf_copy_parameters", &d::ctf::ParametrosCopia,
            "ParametrosCopia < VO < TRemotable", "Ponteiro CodTemplate QtdRegistro" }),
    [](const auto& info) { return std::string(info.param.label); });

// -- One XML name, several types: the first registered answers -------------------------

struct TwinFacts
{
    const char* label;
    // Part of the key: types are looked up by namespace and XML name together, so each row gives
    // both.
    QString ns;
    const char* xml;
    const char* registered; // the unit's names under that XML name, in registration order
};

void PrintTo(const TwinFacts& f, std::ostream* os) { *os << f.label; }

class SharedXmlNames : public ::testing::TestWithParam<TwinFacts>
{
};

// A lookup by XML name can give only one type, so registration order decides which.
// ArrayOfAnomalia resolves to ArrayOfAnomalia2 because that one is registered first; registering
// the two the other way round would change the answer.
TEST_P(SharedXmlNames, AreAllRegisteredAndTheFirstWins)
{
    const TwinFacts& f = GetParam();
    const QString xml = QString::fromLatin1(f.xml);
    QStringList names;
    for (const TypeDesc* t : registries().types.findAllByXml(f.ns, xml))
        names << QString::fromUtf8(t->name);
    EXPECT_EQ(names.join(QLatin1Char(' ')), QString::fromLatin1(f.registered));
    // front() below needs at least one name; without the ASSERT an unregistered XML name would be
    // undefined behaviour instead of a failed test.
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(QString::fromUtf8(registries().types.findByXml(f.ns, xml)->name), names.front());
}

// Rows with a single name check the opposite case: nothing else shares that XML name in its
// namespace.
INSTANTIATE_TEST_SUITE_P(Table, SharedXmlNames,
    ::testing::Values(
        // Two unrelated classes, one per loading-schedule result.
        TwinFacts {
            "ravex_datasets", partners::ravexUri, "ReturnDataset", "ReturnDataset ReturnDataset2" },
        TwinFacts { "ravex_anomalies", partners::ravexUri, "ArrayOfAnomalia",
            "ArrayOfAnomalia2 ArrayOfAnomalia" },
        TwinFacts { "ravex_delivered", partners::ravexUri, "ArrayOfNotaEntregue",
            "ArrayOfNotaEntregue2 ArrayOfNotaEntregue" },
        TwinFacts { "ravex_returns", partners::ravexUri, "ArrayOfRetornoDevolucao",
            "ArrayOfRetornoDevolucao2 ArrayOfRetornoDevolucao" },
        // A type class and its element class.
        TwinFacts { "ravex_result_and_element", partners::ravexUri, "Retorno", "Retorno2 Retorno" },
        TwinFacts { "ismp_result_and_element", partners::dc("ApisulLog.Integracao.Modelo.Retorno"),
            "RetornoBuscaSMP", "RetornoBuscaSMP2 RetornoBuscaSMP" },
        TwinFacts {
            "ctf_header_and_element", partners::tempuri, "SoapLogin", "SoapLogin2 SoapLogin" },
        // The list type of the freight-payment pairs: an array under a name of its own.
        TwinFacts { "pamcard_list_type", partners::providerUri, "responseTO", "responseTO" },
        TwinFacts { "cep_structure_array", QStringLiteral("urn:ActionWebService"), "CepStructArray",
            "CepStructArray" },
        TwinFacts {
            "mde_structure_elsewhere", QStringLiteral("urn:U_RLX"), "NFeStruct", "NFeStruct" },
        TwinFacts { "invoicecare_string_type", partners::tempuri, "ObterDadosNFeResult",
            "ObterDadosNFeResult" }),
    [](const auto& info) { return std::string(info.param.label); });

// -- Array members and their item names ------------------------------------------------

struct ItemFacts
{
    const char* label;
    const ClassDesc* cls;
    const char* member;
    const char* itemName; // nullptr: none registered (the item type's XML name goes out)
};

void PrintTo(const ItemFacts& f, std::ostream* os) { *os << f.label; }

class ItemNames : public ::testing::TestWithParam<ItemFacts>
{
};

// Two outcomes are checked: a given item name has to be registered with that spelling, and a
// nullptr row needs the lookup to come back empty, so that a name added by mistake fails as well.
TEST_P(ItemNames, AreRegisteredWhereTheContractGivesThem)
{
    const ItemFacts& f = GetParam();
    const auto item = registries().types.itemName(*f.cls, QString::fromLatin1(f.member));
    if (f.itemName) {
        ASSERT_TRUE(item) << f.member;
        EXPECT_EQ(*item, QString::fromLatin1(f.itemName));
    } else {
        // The message reads item, which is allowed because it is built only on failure, when item
        // holds a value.
        EXPECT_FALSE(item) << f.member << " has " << item->toStdString();
    }
}

// Class and member together form the key: Entregas has no item name in Viagem but EntregaPlanejada
// in ViagemPlanejada. RetornoBuscaSMP2 is asked for MensagensErro, which it inherits from
// RetornoModelo2, and still has to answer RetornoMensagem.
INSTANTIATE_TEST_SUITE_P(Table, ItemNames,
    ::testing::Values(
        ItemFacts { "ravex_trip_deliveries_unnamed", &d::ravex::Viagem, "Entregas", nullptr },
        ItemFacts {
            "ravex_delivery_invoices_unnamed", &d::ravex::Entrega, "NotasFiscais", nullptr },
        ItemFacts { "ravex_invoice_items_unnamed", &d::ravex::NotaFiscal, "Itens", nullptr },
        ItemFacts { "ravex_planned_deliveries", &d::ravex::ViagemPlanejada, "Entregas",
            "EntregaPlanejada" },
        ItemFacts { "ravex_reservations", &d::ravex::sgrRetornaReservasCliente, "Table", "Table1" },
        ItemFacts { "ravex_schedule_consignees", &d::ravex::programacao, "destinatarios",
            "DestinatarioProgramacao" },
        ItemFacts { "ravex_anomaly_items", &d::ravex::Anomalia, "ItensDevolvidos", "ItemAnomalia" },
        ItemFacts {
            "ravex_return_items", &d::ravex::RetornoDevolucao, "ItensDevolvidos", "ItemDevolucao" },
        ItemFacts { "ismp_coordinates", &d::apisul::SMPPontoModeloIntegracao2, "Coordenadas",
            "Coordenada" },
        ItemFacts { "ismp_inherited_errors", &d::apisul::RetornoBuscaSMP2, "MensagensErro",
            "RetornoMensagem" },
        ItemFacts { "pamcard_pairs", &d::pamcard::requestTO, "fields", "fields" }),
    [](const auto& info) { return std::string(info.param.label); });

// -- String types ----------------------------------------------------------------------

TEST(StringTypes, InvoiceDataResultsAreStringTypesOfTheirOwn)
{
    for (const AliasDesc* alias :
        { &d::invoicecare::ObterDadosNFeResult, &d::invoicecare::ObterListagemNFeResult }) {
        EXPECT_EQ(alias->kind, TypeKind::Alias);
        // effectiveType looks through the alias to the base type; the comparison is by address
        // with the one xsString descriptor.
        EXPECT_EQ(effectiveType(alias), &xsString) << alias->name;
        // An alias needs its own registration although it carries plain text, because its XML name
        // and namespace are read from there.
        const TypeRegistration* r = registries().types.find(*alias);
        ASSERT_TRUE(r) << alias->name;
        EXPECT_EQ(r->ns, partners::tempuri);
        EXPECT_EQ(r->xmlName(), QString::fromUtf8(alias->name));
    }
    using Soap = services::InvoiceCareServices1::InvoiceCareServicesSoap;
    // The reply arrives as the text itself.
    static_assert(std::is_same_v<decltype(std::declval<Soap&>().ObterDadosNFe({}, {}, {})),
        services::InvoiceCareServices1::ObterDadosNFeResult>);
    // In C++ the alias is QString itself, so the compiler cannot tell it from other text; only the
    // descriptor keeps its name.
    static_assert(std::is_same_v<services::InvoiceCareServices1::ObterDadosNFeResult, QString>);
}

// -- What the contracts do not give ----------------------------------------------------

TEST(UnknownValues, TheServiceUriAndProviderNamespacesAreListedNotInvented)
{
    // Keyed by service and item joined with a space. Entries sharing both would overwrite each
    // other here, which the count further down would still notice.
    std::map<std::string, std::string> listed;
    for (const UnknownValue& u : services::unknownContractValues())
        listed[std::string(u.service) + " " + u.what] = u.known;
    // operator[] adds an empty string for a missing key, so a lost entry shows as a failed
    // comparison, not as an exception.
    EXPECT_EQ(listed["ravex namespace U"], "{unknown}/sivirafull/Service.asmx");
    EXPECT_EQ(listed["safetrace namespace P"], "{unknown}");
    EXPECT_EQ(listed["pamcard namespace P"], "{unknown}");
    // Nothing else of these services is open.
    int partnerEntries = 0;
    // Counts list entries rather than map keys and leaves out those of tms, so a fourth partner
    // entry fails here even if its key repeats one above. The names are C strings, hence strcmp:
    // == would compare addresses.
    for (const UnknownValue& u : services::unknownContractValues())
        partnerEntries += std::strcmp(u.service, "tms") != 0 ? 1 : 0;
    EXPECT_EQ(partnerEntries, 3);
}

} // namespace
