// The transport-document endpoint (unit WSCTe, interface ICTe) as a SOAP stack
// sees it after the module's load, and its messages on the wire: the interface
// and its parameter registrations, the unit's class and array names where one
// XML name lives in two namespaces (CTe, CTeComplementar, Observacao,
// Motorista, CentroResultado), the names the service spells its own way, and
// the contract's edge cases (the optional but not nillable dates of a policy,
// the nillable bill situation, the flat bill record).

#include "tests/services/tms/endpoint_checks.h"

#include "platform/soap/soap_wire.h"
#include "tests/platform/soap/xml_children.h"
#include "tms/WSCTe.h"

#include <gtest/gtest.h>

#include <map>

using namespace platform::soap;
using namespace endpoint;
namespace T = services::WSCTe;
namespace D = services::WSCTe::descriptors;

// Defines the function that namespace endpoint already declares, pairing the client unit with its
// interface descriptor. The static is built on the first call, not during start-up, and every
// later call returns the same object.
const Endpoint& endpoint::thisEndpoint()
{
    static const Endpoint e { T::clientUnit(), D::ICTe };
    return e;
}

namespace {

const Endpoint& cte() { return thisEndpoint(); }

// Case names further down abbreviate these namespaces: WCT is wsCteNs, ECT embarcadorCteNs, CT
// cteNs, EFN financeNs and ECC accountingNs. Of the shared ones, EC is embarcadorCargaNs, D
// valueObjectsNs, DE enumsNs and EPS peopleNs.
const QString wsCteNs = dc("Dominio.ObjetosDeValor.WebService.CTe");
const QString embarcadorCteNs = dc("Dominio.ObjetosDeValor.Embarcador.CTe");
const QString cteNs = dc("Dominio.ObjetosDeValor.CTe");
const QString financeNs = dc("Dominio.ObjetosDeValor.Embarcador.Financeiro");
const QString accountingNs = dc("Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil");
const QString bookkeepingNs = dc("Dominio.ObjetosDeValor.Embarcador.Escrituracao");
const QString occurrenceNs = dc("Dominio.ObjetosDeValor.WebService.Ocorrencia");

// ---------------------------------------------------------------------------
// The interface

// 42 operations of 115 parameters, 68 of them registered: all but the 44 plain ints and the
// three plain decimals.
INSTANTIATE_TEST_SUITE_P(WSCTe, EndpointContract,
    ::testing::Values(ContractFacts {
        "WSCTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", 42, 115, 68, 119, 49, 62 }),
    ByLabel());

TEST(ICTe, OperationsStandInSlotOrderWithTheirEnvelopes)
{
    // Slots count from 1 to 42. The rows are chosen anchors, the first and last slot among them,
    // so an operation added or dropped in the middle moves the anchors after it; update the
    // numbers and the total together.
    expectSlots(cte(), 42,
        { { 1, "BuscarAverbacaoCTes" }, { 2, "BuscarCTes" }, { 3, "BuscarCTesTk" },
            { 8, "BuscarCTesPorPeriodoTk" }, { 14, "BuscarCTePorProtocolo" },
            { 23, "QuitarTituloCTe" }, { 29, "EnviarArquivoXMLCTe" }, { 30, "AnularCTe" },
            { 35, "BuscarCTePorChave" }, { 40, "IntegrarDadosCTeAnteriores" },
            { 42, "EnviarCTe" } });
    // The payload of one CT-e is WCT's here and ECT's there.
    EXPECT_EQ(cte().op("BuscarCTePorProtocolo").result, &D::RetornoOfCTepIzbOyUQ2);
    // Index 3 is the payload's place in the envelope, so inserting a member before it breaks this
    // line. Descriptors are compared by address, after effectiveType has resolved the declared
    // type.
    EXPECT_EQ(effectiveType(D::RetornoOfCTepIzbOyUQ2.members[3].type), &D::CTe4);
    EXPECT_EQ(cte().op("BuscarCTePorChave").result, &D::RetornoOfCTe_S2VakUsz2);
    EXPECT_EQ(effectiveType(D::RetornoOfCTe_S2VakUsz2.members[3].type), &D::CTe3);
    EXPECT_EQ(cte().op("VerificarSituacaoCTe").result, &D::RetornoOfArrayOfSituacaoCTepIzbOyUQ2);
    EXPECT_EQ(cte().op("BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta").result,
        &D::RetornoOfPaginacaoOfint51p1vPsU2);
}

// The two operations with a token place it differently; each keeps the order
// of its own row.
TEST(ICTe, ParametersKeepEachOperationsOwnOrder)
{
    // paramNames joins the names with single spaces, so one string checks their number, order and
    // spelling together. Here token stands third, between the document type and the paging pair.
    EXPECT_EQ(
        paramNames(cte().op("BuscarCTesTk")), "protocolo tipoDocumentoRetorno token inicio limite");
    EXPECT_EQ(paramNames(cte().op("BuscarCTesPorPeriodoTk")),
        "dataInicial dataFinal tipoDocumentoRetorno inicio limite codigoTipoOperacao situacao "
        "token");
    // Paging comes before the dates here and after them in the operation above; arguments are
    // passed by position, so a caller can't reuse one order for both.
    EXPECT_EQ(
        paramNames(cte().op("BuscarTitulosPorPeriodo")), "inicio limite dataInicial dataFinal");
    EXPECT_EQ(paramNames(cte().op("AnularCTe")),
        "protocoloCTe dataEventoDesacordo valorCTeSustituicao cnpjTomador observacaoCTeAnulacao "
        "observacaoCTeSustituicao");
}

// Over all 115 parameters: every string is nillable and goes with flags 4
// alone, tipoDocumentoRetorno is never nillable, ints and decimals go
// unregistered.
TEST(ICTe, EveryParameterOfAKindIsRegisteredAlike)
{
    // The counters guard against a walk that silently skips parameters: without the totals below,
    // an empty list would pass.
    int params = 0, strings = 0, kinds = 0, plain = 0;
    for (const OperationDesc& op : D::ICTe.operationList())
        for (const ParamDesc& p : op.paramList()) {
            // Failures inside the loop don't say which parameter they concern, so the trace adds
            // operation.parameter to each one.
            SCOPED_TRACE(std::string(op.name) + "." + p.name);
            ++params;
            // info tests false for a parameter with no registration, which is the expected answer
            // for ints and decimals.
            const auto info = cte().r.inv.paramInfo(
                D::ICTe, QString::fromUtf8(op.name), QString::fromUtf8(p.name));
            if (p.type == &xsString) {
                ++strings;
                // Fatal, because the next lines dereference info; a missing registration ends the
                // whole test, totals included.
                ASSERT_TRUE(info);
                EXPECT_EQ(info->flags, 4u);
                EXPECT_TRUE(info->extra.ns.isEmpty());
            } else if (p.type == &D::TipoDocumentoRetorno) {
                // Registered although its flags are 0: what the entry carries is the namespace of
                // the enumeration.
                ++kinds;
                ASSERT_TRUE(info);
                EXPECT_EQ(info->flags, 0u);
                EXPECT_EQ(info->extra.ns, embarcadorEnumsNs);
            } else if (p.type == &xsInt || p.type == &xsDecimal) {
                ++plain;
                EXPECT_FALSE(info);
            }
        }
    // The three groups make 37 + 12 + 47 = 96 parameters; the other 19 have other types and pass
    // through the loop with only the count. Together with the 49 strings and enumerations they
    // give the 68 registered ones.
    EXPECT_EQ(params, 115);
    EXPECT_EQ(kinds, 12);
    EXPECT_EQ(plain, 47); // 44 ints and three decimals
    EXPECT_EQ(strings, 37);
}

// Columns in order: case name, operation, parameter, type name in the unit, whether it is
// registered, namespace, item element name for arrays, flags. Unregistered rows leave namespace
// and item blank with flags 0. The type column uses the unit's own name, so CTe3 here is the class
// whose XML name is plain CTe.
INSTANTIATE_TEST_SUITE_P(WSCTe, ParamRegistration,
    ::testing::Values(ParamCase { "kind_of_document", "BuscarCTes", "tipoDocumentoRetorno",
                          "TipoDocumentoRetorno", true, embarcadorEnumsNs, "", 0 },
        ParamCase { "stream_arquivo", "EnviarArquivoXMLCTe", "arquivo", "StreamBody", true,
            messageNs, "", 0 },
        ParamCase { "plain_decimal_acrescimo", "QuitarTituloCTe", "valorAcrescimo", "decimal",
            false, "", "", 0 },
        ParamCase { "plain_decimal_desconto", "QuitarTituloCTe", "valorDesconto", "decimal", false,
            "", "", 0 },
        ParamCase { "plain_decimal_substituicao", "AnularCTe", "valorCTeSustituicao", "decimal",
            false, "", "", 0 },
        ParamCase { "plain_int", "AnularCTe", "protocoloCTe", "int", false, "", "", 0 },
        ParamCase { "keys_as_strings", "VerificarSituacaoCTe", "chavesCTe", "ArrayOfstring", true,
            arraysNs, "string", 4 },
        // ArrayOfCTe is WCT's in this unit; the CT-e of ECT travel as ArrayOfCTe2.
        ParamCase { "ctes_of_ect_upper_case", "IntegrarDadosCTesAnteriores", "Ctes", "ArrayOfCTe2",
            true, embarcadorCteNs, "CTe", 4 },
        ParamCase { "tokens_upper_case", "IntegrarCTesAnteriores", "TokensXMLCtes",
            "ArrayOfTokenCte", true, embarcadorCteNs, "TokenCte", 4 },
        ParamCase {
            "protocolos_wc", "BuscarCTes", "protocolo", "Protocolos2", true, cargaNs, "", 4 },
        ParamCase { "cte_of_ect", "EnviarCTe", "cte", "CTe3", true, embarcadorCteNs, "", 4 },
        ParamCase { "cte_anterior_of_ect", "EnviarCTeAnterior", "cte", "CTe3", true,
            embarcadorCteNs, "", 4 },
        ParamCase { "payment_return", "RetornarIntegracaoPagamento", "retornoIntegracaoPagamento",
            "RetornoIntegracaoPagamento2", true, bookkeepingNs, "", 4 },
        ParamCase {
            "correction_fields", "GerarCCe", "camposCCe", "CamposCCe2", true, wsCteNs, "", 4 },
        ParamCase { "insurance_data", "EnviarDadosAverbacao", "dadosAverbacao", "DadosAverbacao2",
            true, embarcadorCteNs, "", 4 },
        ParamCase { "managerial_annulment", "RealizarAnulacaoGerencial", "requestAnulacao",
            "RequestAnulacaoGerencial2", true, wsCteNs, "", 4 }),
    ByLabel());

// ---------------------------------------------------------------------------
// The types

INSTANTIATE_TEST_SUITE_P(WSCTe, ClassNames,
    ::testing::Values(
        // Element classes that do not bear their XML name, beside the plain ones.
        NameCase { "Observacao2_element_of_CT", &D::Observacao2, cteNs, "Observacao" },
        NameCase { "Observacao4_is_CT", &D::Observacao4, cteNs, "Observacao" },
        NameCase { "Observacao_element_of_ECT", &D::Observacao, embarcadorCteNs, "Observacao" },
        NameCase { "Observacao3_is_ECT", &D::Observacao3, embarcadorCteNs, "Observacao" },
        NameCase { "CTeComplementar2_element_of_ECT", &D::CTeComplementar2, embarcadorCteNs,
            "CTeComplementar" },
        NameCase {
            "CTeComplementar4_is_ECT", &D::CTeComplementar4, embarcadorCteNs, "CTeComplementar" },
        NameCase {
            "CTeComplementar_element_of_WCT", &D::CTeComplementar, wsCteNs, "CTeComplementar" },
        NameCase { "CTeComplementar3_is_WCT", &D::CTeComplementar3, wsCteNs, "CTeComplementar" },
        NameCase { "Motorista2_element_of_EC", &D::Motorista2, embarcadorCargaNs, "Motorista" },
        NameCase { "Motorista4_is_EC", &D::Motorista4, embarcadorCargaNs, "Motorista" },
        NameCase { "Motorista_element_of_D", &D::Motorista, valueObjectsNs, "Motorista" },
        NameCase { "Motorista3_is_D", &D::Motorista3, valueObjectsNs, "Motorista" },
        NameCase {
            "CentroResultado2_element_of_EFN", &D::CentroResultado2, financeNs, "CentroResultado" },
        NameCase { "CentroResultado4_is_EFN", &D::CentroResultado4, financeNs, "CentroResultado" },
        NameCase {
            "CentroResultado3_is_ECC", &D::CentroResultado3, accountingNs, "CentroResultado" },
        NameCase { "CTe2_element_of_WCT", &D::CTe2, wsCteNs, "CTe" },
        NameCase { "CTe4_is_WCT", &D::CTe4, wsCteNs, "CTe" },
        NameCase { "CTe_element_of_ECT", &D::CTe, embarcadorCteNs, "CTe" },
        NameCase { "CTe3_is_ECT", &D::CTe3, embarcadorCteNs, "CTe" },
        NameCase { "Empresa2_is_EPS", &D::Empresa2, peopleNs, "Empresa" },
        // Arrays: the plain names go to EC, ECT and WCT; the suffixes are this unit's own.
        NameCase {
            "ArrayOfMotorista2_is_D", &D::ArrayOfMotorista2, valueObjectsNs, "ArrayOfMotorista" },
        NameCase {
            "ArrayOfMotorista_is_EC", &D::ArrayOfMotorista, embarcadorCargaNs, "ArrayOfMotorista" },
        NameCase { "ArrayOfObservacao2_is_CT", &D::ArrayOfObservacao2, cteNs, "ArrayOfObservacao" },
        NameCase { "ArrayOfObservacao_is_ECT", &D::ArrayOfObservacao, embarcadorCteNs,
            "ArrayOfObservacao" },
        NameCase { "ArrayOfCTe2_is_ECT", &D::ArrayOfCTe2, embarcadorCteNs, "ArrayOfCTe" },
        NameCase { "ArrayOfCTe_is_WCT", &D::ArrayOfCTe, wsCteNs, "ArrayOfCTe" },
        NameCase { "ArrayOfint", &D::ArrayOfint, arraysNs, "ArrayOfint" },
        NameCase { "StreamBody", &D::StreamBody, messageNs, "StreamBody" },
        NameCase {
            "ArrayOfPedido_of_occurrences", &D::ArrayOfPedido, occurrenceNs, "ArrayOfPedido" },
        // UnidadeMedida: an enumeration of DE and a class of ECT.
        NameCase { "UnidadeMedida2_enum_of_DE", &D::UnidadeMedida2, enumsNs, "UnidadeMedida" },
        NameCase {
            "UnidadeMedida3_class_of_ECT", &D::UnidadeMedida3, embarcadorCteNs, "UnidadeMedida" },
        // The unit's own contracts in namespaces no other unit uses.
        NameCase { "Pedido2_of_occurrences", &D::Pedido2, occurrenceNs, "Pedido" },
        NameCase { "RetornoIntegracaoPagamento2", &D::RetornoIntegracaoPagamento2, bookkeepingNs,
            "RetornoIntegracaoPagamento" },
        NameCase {
            "IntegradoraAverbacao", &D::IntegradoraAverbacao, enumsNs, "IntegradoraAverbacao" },
        NameCase { "SeguradoraAverbacao", &D::SeguradoraAverbacao, embarcadorEnumsNs,
            "SeguradoraAverbacao" },
        NameCase { "TipoDocumentoRetorno", &D::TipoDocumentoRetorno, embarcadorEnumsNs,
            "TipoDocumentoRetorno" },
        NameCase { "envelope_of_an_ect_cte", &D::RetornoOfCTe_S2VakUsz2, serviceNs,
            "RetornoOfCTe_S2VakUsz" }),
    ByLabel());

// Two classes can bear one XML name in one namespace, as the name table shows: CTe2 and CTe4 are
// both CTe of wsCteNs. The lookup must return the one that the cases label as the type, not the
// element class, or the reading tests below would get the wrong descriptor.
TEST(CTeTypes, ANamespaceSelectsItsOwnClass)
{
    const auto& types = cte().r.types;
    EXPECT_EQ(types.findByXml(wsCteNs, QStringLiteral("CTe")), &D::CTe4);
    EXPECT_EQ(types.findByXml(embarcadorCteNs, QStringLiteral("CTe")), &D::CTe3);
    EXPECT_EQ(types.findByXml(wsCteNs, QStringLiteral("CTeComplementar")), &D::CTeComplementar3);
    EXPECT_EQ(types.findByXml(cteNs, QStringLiteral("Observacao")), &D::Observacao4);
    // UnidadeMedida is an enumeration in this namespace and a class in embarcadorCteNs, so the
    // namespace decides even the kind of type found.
    EXPECT_EQ(types.findByXml(enumsNs, QStringLiteral("UnidadeMedida")), &D::UnidadeMedida2);
    // Different records under one name: a complementary CT-e of ECT is a key, of WCT a whole
    // document with its occurrence.
    EXPECT_EQ(D::CTeComplementar4.memberCount, 1);
    EXPECT_EQ(D::CTeComplementar3.memberCount, 3);
    // Position 0 holds the nested document, so this line also fixes the member order.
    EXPECT_EQ(effectiveType(D::CTeComplementar3.members[0].type), &D::CTe4);
}

// Each row names a class, its array member, the expected array descriptor and the XML name of one
// item. Array and item names are independent: ListaCte is an ArrayOfCTe2 whose elements are called
// CTe, without the suffix, and Faturas holds items also called Faturas.
INSTANTIATE_TEST_SUITE_P(WSCTe, ItemNames,
    ::testing::Values(ItemCase { "correction_fields", &D::CamposCCe2, "CampoCCe",
                          &D::ArrayOfCampoCCe, "CampoCCe" },
        ItemCase {
            "correction_letter_fields", &D::CCe2, "CampoCCe", &D::ArrayOfCampoCCe, "CampoCCe" },
        ItemCase { "grouped_bills", &D::FaturasCTe2, "Faturas", &D::ArrayOfFaturas, "Faturas" },
        ItemCase { "ctes_of_ect", &D::DadosCTes2, "ListaCte", &D::ArrayOfCTe2, "CTe" },
        ItemCase {
            "ctes_of_wct_page", &D::PaginacaoOfCTepIzbOyUQ2, "Itens", &D::ArrayOfCTe, "CTe" },
        ItemCase { "occurrence_orders", &D::Ocorrencia2, "Pedidos", &D::ArrayOfPedido, "Pedido" },
        ItemCase { "situations_payload", &D::RetornoOfArrayOfSituacaoCTepIzbOyUQ2, "Objeto",
            &D::ArrayOfSituacaoCTe, "SituacaoCTe" },
        ItemCase { "insurance_payload", &D::RetornoOfArrayOfDadosAverbacao_S2VakUsz2, "Objeto",
            &D::ArrayOfDadosAverbacao, "DadosAverbacao" },
        ItemCase { "drivers_of_D_by_road", &D::ModalRodoviario2, "Motoristas",
            &D::ArrayOfMotorista2, "Motorista" },
        ItemCase { "protocols_page", &D::PaginacaoOfint2, "Itens", &D::ArrayOfint, "int" }),
    ByLabel());

// Rows give where to look, the name as the contract spells it and the spelling one would expect.
// The descriptor names become XML element names, as the wire tests show for NummeroBooking, so
// correcting one changes the message.
INSTANTIATE_TEST_SUITE_P(WSCTe, Spellings,
    ::testing::Values(
        SpellingCase { "member_ProtolocoIntegracao", membersOf(D::RetornoIntegracaoPagamento2),
            "ProtolocoIntegracao", "ProtocoloIntegracao" },
        SpellingCase { "member_NummeroBooking", membersOf(D::DadosAverbacao2), "NummeroBooking",
            "NumeroBooking" },
        SpellingCase { "member_lower_tentativasIntegracao", membersOf(D::DadosAverbacao2),
            "tentativasIntegracao", "TentativasIntegracao" },
        SpellingCase { "member_InticativoRetencaoIss", membersOf(D::CTe4), "InticativoRetencaoIss",
            "IndicativoRetencaoIss" },
        SpellingCase { "member_FlagIsendoContribuicoes", membersOf(D::CTe4),
            "FlagIsendoContribuicoes", "FlagIsentoContribuicoes" },
        SpellingCase {
            "value_EmAntamento", valuesOf(D::SituacaoFatura), "EmAntamento", "EmAndamento" },
        SpellingCase { "value_Atrazada", valuesOf(D::StatusTitulo), "Atrazada", "Atrasada" },
        SpellingCase { "param_valorCTeSustituicao", paramsOf(D::ICTe, "AnularCTe"),
            "valorCTeSustituicao", "valorCTeSubstituicao" },
        SpellingCase { "param_observacaoCTeSustituicao", paramsOf(D::ICTe, "AnularCTe"),
            "observacaoCTeSustituicao", "observacaoCTeSubstituicao" },
        SpellingCase {
            "param_upper_Ctes", paramsOf(D::ICTe, "IntegrarDadosCTesAnteriores"), "Ctes", "ctes" },
        SpellingCase { "param_upper_TokensXMLCtes", paramsOf(D::ICTe, "IntegrarCTesAnteriores"),
            "TokensXMLCtes", "tokensXMLCtes" },
        // Two operations a letter apart: IntegrarDadosCTesAnteriores takes a protocol and a
        // list, IntegrarDadosCTeAnteriores one DadosCTes.
        SpellingCase { "op_IntegrarDadosCTeAnteriores", operationsOf(D::ICTe),
            "IntegrarDadosCTeAnteriores", "" }),
    ByLabel());

// The flags the contract singles out among the unit's own classes.
TEST(CTeTypes, OptionalValuesThatAreNotNillableAndOnesThatAre)
{
    // Flag 1 marks a member optional and 4 nillable, so 5 is both. The difference decides what a
    // null becomes on the wire: DataUltimoAlerta with 5 is sent nil, InicioVigencia with 1 as a
    // zero date.
    const std::pair<const ClassDesc*, std::map<std::string, unsigned>> facts[] = {
        { &D::ApoliceSeguro2,
            { { "InicioVigencia", 1 }, { "FimVigencia", 1 }, { "DataUltimoAlerta", 5 } } },
        { &D::DadosAverbacao2,
            { { "Percentual", 5 }, { "Adicional", 1 }, { "Desconto", 1 }, { "IOF", 1 } } },
        { &D::Faturas2, { { "SituacaoFatura", 5 } } },
        { &D::CTeFatura2, { { "SituacaoFatura", 5 } } },
    };
    for (const auto& [cls, flags] : facts)
        for (const auto& [member, want] : flags) {
            const MemberDesc* m = findMember(*cls, member.c_str());
            ASSERT_NE(m, nullptr) << cls->name << "." << member;
            EXPECT_EQ(m->flags, want) << cls->name << "." << member;
        }
    // Every other enumeration member of the unit's own classes is optional alone.
    const ClassDesc* own[] = { &D::CamposCCe2, &D::DadosDoMercante2, &D::FaturasCTe2,
        &D::RequestAnulacaoGerencial2, &D::RetornoIntegracaoPagamento2, &D::CTeAverbacao2, &D::CCe2,
        &D::CTeComplementar3, &D::CampoCCe2, &D::Faturas2, &D::CTeFatura2, &D::Titulo2,
        &D::SituacaoCTe2, &D::DadosCTes2, &D::Ocorrencia2, &D::Pedido2, &D::ApoliceSeguro2,
        &D::Seguradora2, &D::DadosAverbacao2, &D::TokenCte2 };
    int enums = 0;
    for (const ClassDesc* c : own)
        for (const MemberDesc& m : c->ownMembers())
            if (effectiveType(m.type)->kind == TypeKind::Enum) {
                ++enums;
                const bool situation = std::strcmp(m.name, "SituacaoFatura") == 0;
                EXPECT_EQ(m.flags, situation ? 5u : 1u) << c->name << "." << m.name;
            }
    // Two SituacaoFatura members, one in Faturas2 and one in CTeFatura2, and eleven others. The
    // total fails when an enumeration member is added or lost, a change the flag check alone could
    // let through.
    EXPECT_EQ(enums, 2 + 11);
}

// A bill record holds FaturasCTe's members less its array and Faturas's
// members, merged in alphabetical order, with the same types and flags.
TEST(CTeTypes, TheFlatBillMergesTheBillAndItsGroupedBills)
{
    // std::map sorts by name, which supplies the alphabetical order used for want. Upper case
    // sorts before lower case in this byte order.
    std::map<std::string, std::pair<const TypeDesc*, unsigned>> merged;
    // Faturas2 comes second, so its type and flags would win if both classes declared the same
    // name.
    for (const ClassDesc* c : { &D::FaturasCTe2, &D::Faturas2 })
        for (const MemberDesc& m : c->ownMembers())
            if (std::strcmp(m.name, "Faturas") != 0)
                merged[m.name] = { m.type, m.flags };
    std::vector<std::string> got, want;
    for (const MemberDesc& m : D::CTeFatura2.ownMembers()) {
        got.push_back(m.name);
        // Must be fatal and come before merged[m.name]: operator[] inserts an entry for an unknown
        // name, and that entry would then turn up in want.
        ASSERT_TRUE(merged.count(m.name)) << m.name;
        EXPECT_EQ(merged[m.name].first, m.type) << m.name;
        EXPECT_EQ(merged[m.name].second, m.flags) << m.name;
    }
    for (const auto& [name, _] : merged)
        want.push_back(name);
    // One comparison finds both a missing member and one out of order; names unknown to the merge
    // were stopped above.
    EXPECT_EQ(got, want);
}

// ---------------------------------------------------------------------------
// On the wire

QByteArray write(const TRemotable& o, const QString& ns, const char* element)
{
    // The caller names the root element, because a class such as DadosAverbacao2 differs from its
    // XML name.
    return writeObject(cte().r.types, o, ns, QString::fromUtf8(element));
}

TEST(CTeWire, APolicysValidityDatesGoAsZeroWhileItsLastAlertGoesNil)
{
    T::ApoliceSeguro2 apolice;
    // Setting null is not the same as leaving the member alone: it counts as given, so all three
    // members are sent and the null has to take some form.
    apolice.SetDataUltimoAlerta(nullptr);
    apolice.SetInicioVigencia(nullptr);
    apolice.SetFimVigencia(std::make_unique<TXSDateTime>(2026, 12, 31, 23, 59, 59));
    const auto sent = xmlChildren(write(apolice, embarcadorCteNs, "ApoliceSeguro"));
    // Fatal, because the lines below index up to sent[2]. The elements come in alphabetical order,
    // not in the order of the Set calls.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].name, QStringLiteral("DataUltimoAlerta"));
    EXPECT_TRUE(sent[0].nil);
    EXPECT_EQ(sent[1].name, QStringLiteral("FimVigencia"));
    EXPECT_EQ(sent[1].text, QStringLiteral("2026-12-31T23:59:59"));
    EXPECT_EQ(sent[2].name, QStringLiteral("InicioVigencia"));
    EXPECT_FALSE(sent[2].nil) << "optional, not nillable";
    // With flags 1 nil isn't allowed, so the null date goes out as the first instant of year 1.
    EXPECT_EQ(sent[2].text, QStringLiteral("0001-01-01T00:00:00"));
}

TEST(CTeWire, InsuranceDataKeepsItsSpellingsBothWays)
{
    // Five members are set, with Percentual and Adicional both null: Percentual has flags 5 and
    // goes nil, Adicional has flags 1 and goes as 0.
    T::DadosAverbacao2 dados;
    dados.SetNummeroBooking(QStringLiteral("BK-9"));
    dados.SettentativasIntegracao(3);
    dados.SetPercentual(nullptr);
    dados.SetAdicional(nullptr);
    dados.SetForma(T::FormaAverbacaoCTE::Provisoria);
    const QByteArray xml = write(dados, embarcadorCteNs, "DadosAverbacao");
    const auto sent = xmlChildren(xml);
    // Only the five members that were set are sent; Protocolo, left alone, stays out. Forma is the
    // element at index 1, between Adicional and NummeroBooking, and the lower-case name comes
    // last.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].name, QStringLiteral("Adicional"));
    EXPECT_EQ(sent[0].text, QStringLiteral("0")); // not nillable: zero
    EXPECT_EQ(sent[2].name, QStringLiteral("NummeroBooking"));
    EXPECT_EQ(sent[3].name, QStringLiteral("Percentual"));
    EXPECT_TRUE(sent[3].nil);
    EXPECT_EQ(sent[4].name, QStringLiteral("tentativasIntegracao"));

    // No class is passed in: the reader picks it from the root element's namespace and name, which
    // is why the descriptor is checked before the cast.
    auto back = readObject(cte().r.types, xml);
    ASSERT_TRUE(back);
    ASSERT_EQ(&back->classDesc(), &D::DadosAverbacao2);
    auto& r = static_cast<T::DadosAverbacao2&>(*back);
    EXPECT_EQ(r.GetNummeroBooking(), QStringLiteral("BK-9"));
    EXPECT_EQ(r.GettentativasIntegracao(), 3);
    EXPECT_EQ(r.GetForma(), T::FormaAverbacaoCTE::Provisoria);
    // A nil element reads back as specified with a null value, whereas an element that never came
    // leaves its member unspecified.
    EXPECT_TRUE(r.Percentual_Specified());
    EXPECT_EQ(r.GetPercentual(), nullptr);
    EXPECT_FALSE(r.Protocolo_Specified());
}

TEST(CTeWire, ACTeInEitherNamespaceReadsIntoItsOwnClass)
{
    // The two documents differ in their default namespace alone, which Chave inherits. arg returns
    // a new string, so body can be filled in twice.
    const QString body = QStringLiteral("<CTe xmlns=\"%1\"><Chave>3525</Chave></CTe>");
    auto wct = readObject(cte().r.types, body.arg(wsCteNs).toUtf8());
    ASSERT_TRUE(wct);
    EXPECT_EQ(&wct->classDesc(), &D::CTe4);
    EXPECT_EQ(static_cast<T::CTe4&>(*wct).GetChave(), QStringLiteral("3525"));
    auto ect = readObject(cte().r.types, body.arg(embarcadorCteNs).toUtf8());
    ASSERT_TRUE(ect);
    EXPECT_EQ(&ect->classDesc(), &D::CTe3);
    EXPECT_EQ(static_cast<T::CTe3&>(*ect).GetChave(), QStringLiteral("3525"));
}

TEST(CTeWire, AQueryByTokenSendsItsPartsInRowOrder)
{
    const T::TipoDocumentoRetorno kind = T::TipoDocumentoRetorno::XML;
    const QString token = QStringLiteral("tk");
    const int32_t inicio = 0, limite = 50;
    // Arguments are matched to parameters by position, so this order has to follow the
    // BuscarCTesTk row: protocolo, tipoDocumentoRetorno, token, inicio, limite.
    const Argument args[] = { Argument::ofObject(nullptr), Argument::of(kind), Argument::of(token),
        Argument::of(inicio), Argument::of(limite) };
    const auto sent
        = xmlChildren(writeRequest(cte().r.wire(), D::ICTe, QStringLiteral("BuscarCTesTk"), args),
            QStringLiteral("BuscarCTesTk"));
    // All five are sent, the null record and the zero inicio included; neither is left out.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].name, QStringLiteral("protocolo"));
    EXPECT_TRUE(sent[0].nil);
    EXPECT_EQ(sent[1].name, QStringLiteral("tipoDocumentoRetorno"));
    EXPECT_EQ(sent[1].text, QStringLiteral("XML"));
    EXPECT_EQ(sent[2].name, QStringLiteral("token"));
    EXPECT_EQ(sent[4].text, QStringLiteral("50"));
}

TEST(CTeWire, SettlingABillSendsItsUnregisteredDecimalsAsValues)
{
    const int32_t titulo = 77;
    // note is a null QString, yet the last check expects an empty element and not nil, although
    // string parameters are registered nillable.
    const QString date = QStringLiteral("2025-01-31"), note;
    const TXSDecimal surcharge(QStringLiteral("12.34"));
    const Argument args[] = { Argument::of(titulo), Argument::of(date), Argument::of(note),
        Argument::ofObject(&surcharge), Argument::ofObject(nullptr) };
    const auto sent = xmlChildren(
        writeRequest(cte().r.wire(), D::ICTe, QStringLiteral("QuitarTituloCTe"), args),
        QStringLiteral("QuitarTituloCTe"));
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[3].text, QStringLiteral("12.34"));
    // Plain decimals have no registration and so no nillable flag to allow nil; the null pointer
    // becomes 0.
    EXPECT_FALSE(sent[4].nil) << "a plain decimal is never nil";
    EXPECT_EQ(sent[4].text, QStringLiteral("0"));
    EXPECT_FALSE(sent[2].nil); // an empty note is sent empty
}

TEST(CTeWire, FreeingAMessageFreesEveryItemItOwns)
{
    // Objects alive before the test, in statics for example, are not its concern; measuring from a
    // baseline leaves them out of both checks.
    const long baseline = TRemotable::liveInstances();
    {
        T::FaturasCTe2 faturas;
        ObjectArray<T::Faturas2> grouped;
        for (int i = 0; i < 3; ++i) {
            // appendNew keeps ownership in the array and hands back a plain pointer for setting
            // values. Each bill then accounts for three objects: itself, its date and its decimal.
            T::Faturas2* f = grouped.appendNew();
            f->SetDataEmissaoFatura(std::make_unique<TXSDateTime>(2025, 1, 1 + i));
            f->SetValorAgrupado(std::make_unique<TXSDecimal>(QStringLiteral("100")));
        }
        // Moving hands the items to the message; copies would raise the count below.
        faturas.SetFaturas(std::move(grouped));
        faturas.SetViagem(std::make_unique<T::Viagem2>());

        T::DadosCTes2 dados;
        ObjectArray<T::CTe3> ctes;
        // Only the first of the two CTe3 gets a freight value, which makes 1 + 2 + 1 = 4 for this
        // message.
        ctes.appendNew()->SetValorFrete(std::make_unique<T::FreteValor2>());
        ctes.appendNew();
        dados.SetListaCte(std::move(ctes));

        T::Ocorrencia2 ocorrencia;
        ObjectArray<T::Pedido2> pedidos;
        pedidos.appendNew();
        ocorrencia.SetPedidos(std::move(pedidos));

        // FaturasCTe2 gives 1 + 9 + 1 = 11 with its Viagem2, DadosCTes2 4 and Ocorrencia2 2, so 17
        // in all. ObjectArray itself isn't counted, so the three arrays emptied by the moves add
        // nothing.
        EXPECT_EQ(TRemotable::liveInstances() - baseline, (1 + 3 * 3 + 1) + (1 + 2 + 1) + (1 + 1));
    }
    // Any object that its owner didn't delete would leave the count above the baseline.
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

} // namespace
