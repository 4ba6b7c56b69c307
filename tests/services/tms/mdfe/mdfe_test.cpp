// The cargo-manifest endpoint (unit WSMDFe, interface IMDFe) as a SOAP stack
// sees it after the module's load, and its messages on the wire: the interface
// and its parameter registrations, the two Empresa contracts and which record
// names which, and the contract's edge cases (an enumeration payload that is
// optional but never nil, the unregistered event date, the manual manifest
// request that frees all it holds).

#include "tests/services/tms/endpoint_checks.h"

#include "platform/soap/soap_wire.h"
#include "tests/platform/soap/xml_children.h"
#include "tms/WSMDFe.h"

#include <gtest/gtest.h>

using namespace platform::soap;
using namespace endpoint;
namespace M = services::WSMDFe;
namespace D = services::WSMDFe::descriptors;

// Supplies the function that the shared suites call to reach the unit under test. The endpoint is
// a function-local static, so the unit is registered into its private registries on the first call
// and every later call gets the same object. It holds references to the unit and the interface,
// which therefore have to outlive it.
const Endpoint& endpoint::thisEndpoint()
{
    static const Endpoint e { M::clientUnit(), D::IMDFe };
    return e;
}

namespace {

const Endpoint& mdfe() { return thisEndpoint(); }

// Kept here and not among the shared namespaces. The manifest messages, their array and both
// manifest parameters are registered under it.
const QString wsMdfeNs = dc("Dominio.ObjetosDeValor.WebService.MDFe");

// ---------------------------------------------------------------------------
// The interface

// 11 operations of 30 parameters, 17 of them registered: all but the 12 plain ints and the
// event date.
INSTANTIATE_TEST_SUITE_P(WSMDFe, EndpointContract,
    ::testing::Values(ContractFacts {
        "WSMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", 11, 30, 17, 47, 17, 32 }),
    ByLabel());

// Pins the order of the operations, the wire order of one parameter list and the envelope class of
// seven operations. Envelopes are compared by descriptor address, so a class of the same shape or
// the same XML name would not pass.
TEST(IMDFe, OperationsStandInSlotOrderWithTheirEnvelopes)
{
    // Slots count from 1, while the operation array counts from 0: slot 11 is read at index 10.
    // The helper checks the total of 11 first and returns on a mismatch, before it indexes
    // anything.
    expectSlots(mdfe(), 11,
        { { 1, "BuscarMDFes" }, { 2, "BuscarMDFesPorCarga" }, { 3, "BuscarMDFesPorPeriodo" },
            { 4, "BuscarMDFePorProtocolo" }, { 5, "SolicitarEncerramentoMDFePorChaveCTe" },
            { 6, "EnviarArquivoXMLMDFe" }, { 7, "ConsultaStatusMDFePorChaveCTe" },
            { 8, "SolicitarEmissaoMDFe" }, { 9, "BuscarMDFesPorMDFeManual" },
            { 10, "EnviarMDFeAquaviario" }, { 11, "AtualizarSituacaoMDFeAquaviario" } });
    // The event-date test below fills its arguments by position, so this order is also what makes
    // that test's argument array right.
    EXPECT_EQ(paramNames(mdfe().op("AtualizarSituacaoMDFeAquaviario")),
        "chaveMDFe statusMDFe protocolo dataEvento mensagemRetornoSefaz motivo");
    EXPECT_EQ(mdfe().op("BuscarMDFePorProtocolo").result, &D::RetornoOfMDFeUBGeyIFJ2);
    EXPECT_EQ(mdfe().op("ConsultaStatusMDFePorChaveCTe").result, &D::RetornoOfStatusMDFeCgwIm_SdB2);
    EXPECT_EQ(mdfe().op("SolicitarEmissaoMDFe").result, &D::RetornoOfProtocoloMDFeManualUBGeyIFJ2);
    // These four searches share one envelope whose payload is a page of manifests, whereas
    // BuscarMDFePorProtocolo above has an envelope of its own.
    for (const char* paged : { "BuscarMDFes", "BuscarMDFesPorCarga", "BuscarMDFesPorPeriodo",
             "BuscarMDFesPorMDFeManual" })
        EXPECT_EQ(mdfe().op(paged).result, &D::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2) << paged;
}

// Each row names a parameter by operation and name and gives its type as the unit calls it, hence
// MDFeManual2 with the trailing digit. When a row says the parameter is not registered, the check
// ends once the registry confirms that, and the row's namespace, item name and flags are not
// compared. The strings and the two manifests carry flags 4, while the enumerations and the stream
// carry 0.
INSTANTIATE_TEST_SUITE_P(WSMDFe, ParamRegistration,
    ::testing::Values(
        // Enumerations and the upload body: their namespace, flags 0.
        ParamCase { "kind_of_document", "BuscarMDFes", "tipoDocumentoRetorno",
            "TipoDocumentoRetorno", true, embarcadorEnumsNs, "", 0 },
        ParamCase { "status_of_dominio_enumeradores", "AtualizarSituacaoMDFeAquaviario",
            "statusMDFe", "StatusMDFe", true, enumsNs, "", 0 },
        ParamCase { "stream_arquivo", "EnviarArquivoXMLMDFe", "arquivo", "StreamBody", true,
            messageNs, "", 0 },
        // The event date is a plain dateTime: no registration, unlike the invoice unit's
        // delivery date.
        ParamCase { "plain_date_evento", "AtualizarSituacaoMDFeAquaviario", "dataEvento",
            "dateTime", false, "", "", 0 },
        ParamCase { "plain_int", "BuscarMDFesPorMDFeManual", "protocoloIntegracaoMDFeManual", "int",
            false, "", "", 0 },
        ParamCase { "nillable_string", "SolicitarEncerramentoMDFePorChaveCTe", "chaveCTe", "string",
            true, "", "", 4 },
        ParamCase { "manual_manifest", "SolicitarEmissaoMDFe", "mdfeManual", "MDFeManual2", true,
            wsMdfeNs, "", 4 },
        ParamCase { "waterway_manifest", "EnviarMDFeAquaviario", "mdfeAquaviario",
            "MDFeAquaviario2", true, wsMdfeNs, "", 4 }),
    ByLabel());

// ---------------------------------------------------------------------------
// The types

INSTANTIATE_TEST_SUITE_P(WSMDFe, ClassNames,
    ::testing::Values(
        // The two Empresa contracts, numbered this unit's way (D first, unlike the invoice unit).
        NameCase { "Empresa3_is_D", &D::Empresa3, valueObjectsNs, "Empresa" },
        NameCase { "Empresa_element_of_D", &D::Empresa, valueObjectsNs, "Empresa" },
        NameCase { "Empresa4_is_EPS", &D::Empresa4, peopleNs, "Empresa" },
        NameCase { "Empresa2_element_of_EPS", &D::Empresa2, peopleNs, "Empresa" },
        NameCase { "Motorista2_is_EC", &D::Motorista2, embarcadorCargaNs, "Motorista" },
        NameCase { "MDFe2", &D::MDFe2, wsMdfeNs, "MDFe" },
        NameCase { "MDFe_element", &D::MDFe, wsMdfeNs, "MDFe" },
        NameCase { "CIOT2", &D::CIOT2, mdfeNs, "CIOT" },
        NameCase { "ValePedagio2_of_mdfe", &D::ValePedagio2, mdfeNs, "ValePedagio" },
        NameCase {
            "ProtocoloMDFeManual2", &D::ProtocoloMDFeManual2, wsMdfeNs, "ProtocoloMDFeManual" },
        NameCase { "status_envelope", &D::RetornoOfStatusMDFeCgwIm_SdB2, serviceNs,
            "RetornoOfStatusMDFeCgwIm_SdB" },
        NameCase { "ArrayOfMDFe", &D::ArrayOfMDFe, wsMdfeNs, "ArrayOfMDFe" },
        NameCase { "ArrayOfCIOT", &D::ArrayOfCIOT, mdfeNs, "ArrayOfCIOT" },
        NameCase { "ArrayOfValePedagio", &D::ArrayOfValePedagio, mdfeNs, "ArrayOfValePedagio" },
        NameCase { "ArrayOfTerminalPorto", &D::ArrayOfTerminalPorto, embarcadorCargaNs,
            "ArrayOfTerminalPorto" },
        NameCase { "ArrayOfint", &D::ArrayOfint, arraysNs, "ArrayOfint" },
        NameCase { "StreamBody", &D::StreamBody, messageNs, "StreamBody" },
        NameCase { "UnidadeMedida_enum", &D::UnidadeMedida, enumsNs, "UnidadeMedida" },
        NameCase { "StatusMDFe", &D::StatusMDFe, enumsNs, "StatusMDFe" },
        NameCase { "TipoModalMDFe", &D::TipoModalMDFe, embarcadorEnumsNs, "TipoModalMDFe" },
        NameCase {
            "TipoCompraValePedagio", &D::TipoCompraValePedagio, enumsNs, "TipoCompraValePedagio" },
        NameCase { "TipoDocumentoRetorno", &D::TipoDocumentoRetorno, embarcadorEnumsNs,
            "TipoDocumentoRetorno" }),
    ByLabel());

// Both manifests have a member called TransportadoraEmitente, and both classes behind it have the
// XML name Empresa. They differ in namespace, so exchanging Empresa3 and Empresa4 would put the
// issuer's elements in the wrong namespace while the element names still looked right.
TEST(MDFeTypes, EachManifestNamesItsOwnEmpresa)
{
    const MemberDesc* issuer = findMember(D::MDFe2, "TransportadoraEmitente");
    ASSERT_NE(issuer, nullptr);
    EXPECT_EQ(effectiveType(issuer->type), &D::Empresa4); // of the people's namespace
    const MemberDesc* waterway = findMember(D::MDFeAquaviario2, "TransportadoraEmitente");
    ASSERT_NE(waterway, nullptr);
    EXPECT_EQ(effectiveType(waterway->type), &D::Empresa3); // of the value objects
    // An optional date that is not nillable, beside a nillable string date.
    EXPECT_EQ(findMember(D::MDFe2, "DataAutorizacao")->type, &xsDateTime);
    // Flags 1 is optional alone: the date can be left out but not sent as nil.
    EXPECT_EQ(findMember(D::MDFe2, "DataAutorizacao")->flags, 1u);
    EXPECT_EQ(findMember(D::MDFe2, "DataEmissao")->type, &xsString);
    // Flags 5 is optional (1) plus nillable (4), as for the other string members.
    EXPECT_EQ(findMember(D::MDFe2, "DataEmissao")->flags, 5u);
}

// Each row checks two things: that the member's type is exactly the given array descriptor, and
// that its class registers the given item name for it. Item names are looked up by class and
// member, not by array type, so ArrayOfint appears once for MDFeManual2 and once for MDFe2, and
// the two terminal lists need a row each.
INSTANTIATE_TEST_SUITE_P(WSMDFe, ItemNames,
    ::testing::Values(ItemCase { "load_protocols_as_ints", &D::MDFeManual2, "ProtocolosDasCargas",
                          &D::ArrayOfint, "int" },
        ItemCase { "ciot_records", &D::MDFeManual2, "ListaCIOT", &D::ArrayOfCIOT, "CIOT" },
        ItemCase { "toll_vouchers", &D::MDFeManual2, "ListaValePedagio", &D::ArrayOfValePedagio,
            "ValePedagio" },
        ItemCase { "drivers", &D::MDFeManual2, "Motoristas", &D::ArrayOfMotorista, "Motorista" },
        ItemCase { "cte_keys", &D::MDFe2, "ChavesDeCTe", &D::ArrayOfstring, "string" },
        ItemCase { "cte_protocols", &D::MDFe2, "ProtocolosDeCTe", &D::ArrayOfint, "int" },
        ItemCase { "terminals_of_destination", &D::MDFeAquaviario2, "TerminaisDestino",
            &D::ArrayOfTerminalPorto, "TerminalPorto" },
        ItemCase { "terminals_of_origin", &D::MDFeAquaviario2, "TerminaisOrigem",
            &D::ArrayOfTerminalPorto, "TerminalPorto" },
        ItemCase {
            "manifests_page", &D::PaginacaoOfMDFeUBGeyIFJ2, "Itens", &D::ArrayOfMDFe, "MDFe" }),
    ByLabel());

// Each list must contain the first spelling and must not contain the second; an empty second
// spelling skips that half. The comparison is case-sensitive, which is what lets the rows tell
// protocoloMDFeManual from ProtocoloMDFeManual.
INSTANTIATE_TEST_SUITE_P(WSMDFe, Spellings,
    ::testing::Values(
        SpellingCase { "member_lower_protocoloMDFeManual", membersOf(D::ProtocoloMDFeManual2),
            "protocoloMDFeManual", "ProtocoloMDFeManual" },
        SpellingCase { "op_Consulta_not_Consultar", operationsOf(D::IMDFe),
            "ConsultaStatusMDFePorChaveCTe", "ConsultarStatusMDFePorChaveCTe" },
        SpellingCase { "value_EventoInclusaoMotoristaEnviado", valuesOf(D::StatusMDFe),
            "EventoInclusaoMotoristaEnviado", "" },
        SpellingCase { "member_lower_tipoMotorista", membersOf(D::Motorista2), "tipoMotorista",
            "TipoMotorista" }),
    ByLabel());

// ---------------------------------------------------------------------------
// On the wire

TEST(MDFeWire, AStatusReplyCarriesAnEnumerationThatIsPresentOrAbsent)
{
    const QString op = QStringLiteral("ConsultaStatusMDFePorChaveCTe");
    // The reply holds two of the envelope's five members, which is valid because all of them are
    // optional. The enumeration travels as its wire name, here Encerrado.
    auto present = readResponse(mdfe().r.wire(), D::IMDFe, op,
        replyOf("ConsultaStatusMDFePorChaveCTe",
            QStringLiteral("<a:Objeto>Encerrado</a:Objeto><a:Status>true</a:Status>")));
    ASSERT_TRUE(present);
    // The descriptor is checked before the cast, because static_cast itself does not verify that
    // the object read is of this envelope class.
    ASSERT_EQ(&present->classDesc(), &D::RetornoOfStatusMDFeCgwIm_SdB2);
    auto& p = static_cast<M::RetornoOfStatusMDFeCgwIm_SdB2&>(*present);
    EXPECT_TRUE(p.Objeto_Specified());
    EXPECT_EQ(p.GetObjeto(), M::StatusMDFe::Encerrado);

    // The same operation answers without Objeto. The getter still returns a value then, so a
    // caller has to ask Objeto_Specified() to tell a missing status from a received one.
    auto absent = readResponse(mdfe().r.wire(), D::IMDFe, op,
        replyOf("ConsultaStatusMDFePorChaveCTe",
            QStringLiteral("<a:Mensagem>MDF-e nao encontrado</a:Mensagem>"
                           "<a:Status>false</a:Status>")));
    ASSERT_TRUE(absent);
    auto& a = static_cast<M::RetornoOfStatusMDFeCgwIm_SdB2&>(*absent);
    EXPECT_FALSE(a.Objeto_Specified()) << "no status sent: the caller can tell";
    EXPECT_EQ(a.GetObjeto(), M::StatusMDFe::Todos); // the default, not a status of the manifest
    EXPECT_FALSE(a.GetStatus());

    // Written back, the payload stays out unless it was set: it is never nil.
    M::RetornoOfStatusMDFeCgwIm_SdB2 env;
    // Status is the one member set. The single child expected below shows that the other four are
    // left out, including Mensagem and DataRetorno, which could have been nil.
    env.SetStatus(true);
    auto sent = xmlChildren(writeObject(
        mdfe().r.types, env, serviceNs, QStringLiteral("RetornoOfStatusMDFeCgwIm_SdB")));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, QStringLiteral("Status"));
}

// Sends the same request without and with an event date. The parameter is a plain dateTime with no
// nillable registration, so a missing date still has to produce an element with a value in it.
TEST(MDFeWire, TheEventDateOfAWaterwayStatusGoesAsAValueNeverNil)
{
    const QString key = QStringLiteral("4125"), empty;
    const M::StatusMDFe status = M::StatusMDFe::Encerrado;
    // Builds the six arguments in the operation's wire order and returns the children of the
    // operation's element. The date goes in as a pointer so that null can stand for "no date"; it
    // is the fourth argument and so comes back at index 3.
    auto send = [&](const TXSDateTime* date) {
        const Argument args[] = { Argument::of(key), Argument::of(status), Argument::of(empty),
            Argument::ofObject(date), Argument::of(empty), Argument::of(empty) };
        return xmlChildren(writeRequest(mdfe().r.wire(), D::IMDFe,
                               QStringLiteral("AtualizarSituacaoMDFeAquaviario"), args),
            QStringLiteral("AtualizarSituacaoMDFeAquaviario"));
    };
    const auto none = send(nullptr);
    // All six elements are present even though the date is null, so the positions used below hold.
    ASSERT_EQ(none.size(), 6u);
    EXPECT_EQ(none[1].text, QStringLiteral("Encerrado"));
    EXPECT_EQ(none[3].name, QStringLiteral("dataEvento"));
    EXPECT_FALSE(none[3].nil);
    // A null date is written as the first instant of year 1, which is the default value of a .NET
    // DateTime.
    EXPECT_EQ(none[3].text, QStringLiteral("0001-01-01T00:00:00"));
    const TXSDateTime at(2025, 6, 1, 8, 30, 0);
    EXPECT_EQ(send(&at)[3].text, QStringLiteral("2025-06-01T08:30:00"));
}

// Builds a request that holds nested records, a boxed decimal, a plain integer list and a class
// that contains itself. Each array is filled first and then moved into its owner, so the request
// ends up owning the whole tree. The round-trip test counts these objects, so adding or removing
// one here changes its totals of 9 and 18.
void fillRequest(M::MDFeManual2& manual)
{
    ObjectArray<M::CIOT2> ciot;
    // The two records set different members on purpose of the later check: the second has no
    // Numero, and must still have none after it is read back.
    ciot.appendNew()->SetNumero(QStringLiteral("CIOT-1"));
    ciot.appendNew()->SetCNPJCPFResponsavel(QStringLiteral("12345678000190"));
    manual.SetListaCIOT(std::move(ciot));
    ObjectArray<M::ValePedagio2> vouchers;
    M::ValePedagio2* voucher = vouchers.appendNew();
    // The decimal is an object of its own on the heap, so the voucher accounts for two live
    // instances.
    voucher->SetValorValePedagio(std::make_unique<TXSDecimal>(QStringLiteral("87.40")));
    voucher->SetTipoCompra(M::TipoCompraValePedagio::Tag);
    manual.SetListaValePedagio(std::move(vouchers));
    ObjectArray<M::Motorista2> drivers;
    // The address has no member set, yet it counts as an instance and has to survive the round
    // trip.
    drivers.appendNew()->SetEndereco(std::make_unique<M::Endereco2>());
    manual.SetMotoristas(std::move(drivers));
    manual.SetProtocolosDasCargas({ 101, 102, 103 });
    auto truck = std::make_unique<M::Veiculo2>();
    // Trailers are of the same class as the truck that holds them, so this also covers a class
    // nested in itself.
    ObjectArray<M::Veiculo2> trailers;
    trailers.appendNew()->SetPlaca(QStringLiteral("ABC1D23"));
    truck->SetReboques(std::move(trailers));
    manual.SetVeiculo(std::move(truck));
}

TEST(MDFeWire, AManualManifestRequestRoundTripsAndFreesAllItHolds)
{
    // Other objects may already be alive when the test starts, so every later count is taken
    // relative to this one.
    const long baseline = TRemotable::liveInstances();
    {
        // The inner scope ends the life of both the request and its copy before the last count is
        // taken.
        M::MDFeManual2 manual;
        fillRequest(manual);
        // the request, two CIOT, a voucher and its value, a driver and the address, the truck
        // and its trailer; the load protocols are plain ints
        EXPECT_EQ(TRemotable::liveInstances() - baseline, 1 + 2 + 2 + 2 + 2);

        const QByteArray xml
            = writeObject(mdfe().r.types, manual, wsMdfeNs, QStringLiteral("MDFeManual"));
        const auto ints = xmlChildren(xml, QStringLiteral("ProtocolosDasCargas"));
        ASSERT_EQ(ints.size(), 3u);
        // Items of the integer list are named int and sit in the serialization arrays namespace,
        // while the CIOT records below sit in the namespace of their own contract.
        EXPECT_EQ(ints[0].name, QStringLiteral("int"));
        EXPECT_EQ(ints[0].ns, arraysNs);
        EXPECT_EQ(ints[2].text, QStringLiteral("103"));
        EXPECT_EQ(xmlChildren(xml, QStringLiteral("ListaCIOT"))[0].ns, mdfeNs);

        // No class is passed in, so the reader has to find it from the XML. The type class and its
        // element class share one XML name, which is why the descriptor is checked before the
        // cast.
        auto back = readObject(mdfe().r.types, xml);
        ASSERT_TRUE(back);
        ASSERT_EQ(&back->classDesc(), &D::MDFeManual2); // the type class, registered first
        const auto& r = static_cast<const M::MDFeManual2&>(*back);
        EXPECT_EQ(r.GetProtocolosDasCargas(), (std::vector<int32_t> { 101, 102, 103 }));
        ASSERT_EQ(r.GetListaCIOT().size(), 2);
        EXPECT_EQ(r.GetListaCIOT()[1]->GetCNPJCPFResponsavel(), QStringLiteral("12345678000190"));
        // A member absent from the XML stays unspecified and does not turn into an empty but
        // specified string.
        EXPECT_FALSE(r.GetListaCIOT()[1]->Numero_Specified());
        EXPECT_EQ(*r.GetListaValePedagio()[0]->GetValorValePedagio(),
            TXSDecimal(QStringLiteral("87.40")));
        EXPECT_EQ(r.GetListaValePedagio()[0]->GetTipoCompra(), M::TipoCompraValePedagio::Tag);
        EXPECT_EQ(r.GetVeiculo()->GetReboques()[0]->GetPlaca(), QStringLiteral("ABC1D23"));
        // Two complete trees of 9 objects are alive here, making 18. Had the empty address been
        // lost on the way, the copy would have 8 and the total would be 17.
        EXPECT_EQ(TRemotable::liveInstances() - baseline, 2 * 9);
    }
    // Back at the baseline, both trees have released everything they owned; an object left behind
    // at any depth would keep the count above it.
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

} // namespace
