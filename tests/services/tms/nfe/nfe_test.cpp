// The invoice endpoint (unit WSNFe, interface INFe) as a SOAP stack sees it
// after the module's load, and its messages on the wire: the interface and its
// parameter registrations, the unit's class and array names where one XML name
// lives in two namespaces, the names the service spells its own way, and the
// contract's edge cases (raw uploads, the nillable delivery date, envelopes
// that free their whole payload).

#include "tests/services/tms/endpoint_checks.h"

#include "platform/soap/soap_wire.h"
#include "tests/platform/soap/xml_children.h"
#include "tms/WSNFe.h"

#include <gtest/gtest.h>

using namespace platform::soap;
using namespace endpoint;
namespace N = services::WSNFe;
namespace D = services::WSNFe::descriptors;

// Defines the accessor declared in the shared endpoint header, which binds those checks to the
// unit and interface of this endpoint. The function is qualified with its namespace, so the
// signature has to match the declaration there exactly.
const Endpoint& endpoint::thisEndpoint()
{
    // A function-local static is built on the first call rather than at program start, so it does
    // not depend on the initialization order of other source files. Later calls return the same
    // object, and the reference stays valid for the rest of the run.
    static const Endpoint e { N::clientUnit(), D::INFe };
    return e;
}

namespace {

// Short local name for the same object. The tests below reach the descriptors through op() and the
// registries through r with it.
const Endpoint& nfe() { return thisEndpoint(); }

// Two namespaces whose last segment is the same NFe. The invoice, token and receipt types are
// looked up under the first, while DadosNotaFiscal and its array belong to the second. Swapping
// the constants in a row would ask for a type under the wrong URI. GoogleTest evaluates the
// parameter tables when it registers the tests, after these strings have been initialized.
const QString nfeNs = dc("Dominio.ObjetosDeValor.Embarcador.NFe");
const QString wsNfeNs = dc("Dominio.ObjetosDeValor.WebService.NFe");

// ---------------------------------------------------------------------------
// The interface

// 34 operations of 76 parameters, 48 of them registered: all but the 27 plain ints and the
// one plain decimal.
INSTANTIATE_TEST_SUITE_P(WSNFe, EndpointContract,
    ::testing::Values(ContractFacts {
        "WSNFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", 34, 76, 48, 87, 30, 50 }),
    ByLabel());

// Pins the position of selected operations and the exact descriptor of selected replies. Slots are
// counted from 1, so the last pair, 34, also equals the operation count passed beside the list.
TEST(INFe, OperationsStandInSlotOrderWithTheirEnvelopes)
{
    // The pairs are samples spread over the interface, including both ends. An operation inserted
    // before slot 4 would push EnviarImagemCanhoto to 5, and the later pairs would be off by one
    // as well, so a shift shows up without listing all 34 names.
    expectSlots(nfe(), 34,
        { { 1, "BuscarNotasFiscaisVinculadas" }, { 2, "EnviarStreamImagemCanhoto" },
            { 4, "EnviarImagemCanhoto" }, { 9, "IntegrarNotasFiscaisComAverbacaoeValePedagio" },
            { 16, "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario" },
            { 23, "EnviarStreamImagemOcorrencia" }, { 30, "SolicitarCancelamentoDoPedido" },
            { 31, "EnvioNFeColeta" }, { 33, "EnviarXMLNotaFiscal" },
            { 34, "VincularNotaFiscal" } });
    // Arguments are passed by position, so this order is part of the contract. The delivery date
    // is the sixth of the ten names, which is why the nillable date test below reads index 5.
    EXPECT_EQ(paramNames(nfe().op("EnviarImagemCanhoto")),
        "latitude longitude usuario canhoto tokenImagem dataEntregaNotaCliente chaveNFe "
        "numeroNota serieNota cnpjCpfEmissor");
    // Results are compared by descriptor address, not by name. Another descriptor with the same
    // XML name, such as the element class of the same envelope, would not pass.
    EXPECT_EQ(nfe().op("IntegrarNotaFiscal").result, &D::RetornoOfint2);
    // The payload of this envelope is an enumeration value instead of an object. The cancellation
    // reply test below reads a message into this same class.
    EXPECT_EQ(nfe().op("SolicitarCancelamentoDoPedido").result,
        &D::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2);
    EXPECT_EQ(
        nfe().op("BuscarCanhotoPorChaveNFe").result, &D::RetornoOfCanhotoNotaFiscal6G1AQy_Sx2);
    // An envelope around a page: the invoices are reached through Objeto and then Itens, not
    // directly from the reply.
    EXPECT_EQ(nfe().op("BuscarNotasPorNumeroCarga").result,
        &D::RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2);
    EXPECT_EQ(nfe().op("EnviarXMLNotaFiscal").result, &D::RetornoOfstring2);
}

// Each row gives a label, the operation, the parameter, its type name, whether it is registered,
// and then the namespace, item name and flags of that registration. An unregistered row leaves the
// last three at empty, empty and 0. The uploads also have flags 0 but are registered, because
// their namespace has to be recorded; the boolean column tells the two cases apart. An item name
// appears just in the array rows, for example TokenNF for ArrayOfTokenNF. Record rows use the
// numbered class name of this unit, so Protocolos4 and not Protocolos.
INSTANTIATE_TEST_SUITE_P(WSNFe, ParamRegistration,
    ::testing::Values(
        // The raw uploads: the message namespace, flags 0.
        ParamCase { "stream_imagem_canhoto", "EnviarStreamImagemCanhoto", "imagem", "StreamBody",
            true, messageNs, "", 0 },
        ParamCase { "stream_arquivo_nfe", "EnviarArquivoXMLNFe", "arquivo", "StreamBody", true,
            messageNs, "", 0 },
        ParamCase { "stream_imagem_ocorrencia", "EnviarStreamImagemOcorrencia", "imagem",
            "StreamBody", true, messageNs, "", 0 },
        ParamCase { "stream_xml_nota", "EnviarXMLNotaFiscal", "arquivo", "StreamBody", true,
            messageNs, "", 0 },
        // Plain values: nothing; nillable ones: flags 4 alone.
        ParamCase {
            "plain_decimal_tara", "EnvioNFeColeta", "taraContainer", "decimal", false, "", "", 0 },
        ParamCase {
            "plain_int_usuario", "EnviarImagemCanhoto", "usuario", "int", false, "", "", 0 },
        ParamCase { "nillable_date_entrega", "EnviarImagemCanhoto", "dataEntregaNotaCliente",
            "dateTime", true, "", "", 4 },
        ParamCase { "nillable_string", "EnvioNFeColeta", "numeroOS", "string", true, "", "", 4 },
        // Arrays: their namespace and item name.
        ParamCase { "strings_lacres", "EnvioNFeColeta", "listaLacres", "ArrayOfstring", true,
            arraysNs, "string", 4 },
        ParamCase { "strings_numeros_carga", "BuscarNotasPorNumeroCarga", "numerosCarga",
            "ArrayOfstring", true, arraysNs, "string", 4 },
        ParamCase { "tokens_upper_case", "IntegrarNotasFiscais", "TokensXMLNotasFiscais",
            "ArrayOfTokenNF", true, nfeNs, "TokenNF", 4 },
        ParamCase { "invoices_of_enf", "InformarNotasFiscaisPorNumeroControle", "notasFiscais",
            "ArrayOfNotaFiscal", true, nfeNs, "NotaFiscal", 4 },
        ParamCase { "invoice_keys", "VincularNotaFiscal", "listaNotasFiscaisChaves",
            "ArrayOfNotaFiscalChave", true, nfeNs, "NotaFiscalChave", 4 },
        // Records: the namespace of their own type.
        ParamCase { "protocolos_wc", "ConfirmarRecebimentoCargaAguardandoNotasFiscais", "protocolo",
            "Protocolos4", true, cargaNs, "", 4 },
        ParamCase { "invoice_of_wc", "RemoverNotaFiscal", "notaFiscal", "NotaFiscal3", true,
            cargaNs, "", 4 },
        ParamCase { "averbacao_upper_case", "IntegrarNotasFiscaisComAverbacaoeValePedagio",
            "Averbacao", "Averbacao2", true, embarcadorCargaNs, "", 4 },
        ParamCase { "toll_voucher_of_mdfe", "IntegrarNotasFiscaisComAverbacaoeValePedagio",
            "ValePedagio", "ValePedagio2", true, mdfeNs, "", 4 },
        ParamCase { "order_upper_case", "IntegrarNotaFiscalPorPedido", "Pedido", "Pedido2", true,
            cargaNs, "", 4 },
        ParamCase { "token_upper_case", "IntegrarNotaFiscalPorPedido", "TokenXMLNotaFiscal",
            "TokenNF2", true, nfeNs, "", 4 },
        ParamCase { "numero_controle_upper_case", "InformarNotasFiscaisPorNumeroControle",
            "NumeroControle", "string", true, "", "", 4 },
        ParamCase { "canhoto", "EnviarDigitalizacaoCanhoto", "canhotoIntegracao", "Canhoto2", true,
            nfeNs, "", 4 }),
    ByLabel());

// ---------------------------------------------------------------------------
// The types

INSTANTIATE_TEST_SUITE_P(WSNFe, ClassNames,
    ::testing::Values(
        // NotaFiscal of ENF and of WC, and Empresa of D and of EPS: this unit's numbering.
        NameCase { "NotaFiscal4_is_ENF", &D::NotaFiscal4, nfeNs, "NotaFiscal" },
        NameCase { "NotaFiscal2_element_of_ENF", &D::NotaFiscal2, nfeNs, "NotaFiscal" },
        NameCase { "NotaFiscal3_is_WC", &D::NotaFiscal3, cargaNs, "NotaFiscal" },
        NameCase { "NotaFiscal_element_of_WC", &D::NotaFiscal, cargaNs, "NotaFiscal" },
        NameCase { "Empresa4_is_D", &D::Empresa4, valueObjectsNs, "Empresa" },
        NameCase { "Empresa2_element_of_D", &D::Empresa2, valueObjectsNs, "Empresa" },
        NameCase { "Empresa3_is_EPS", &D::Empresa3, peopleNs, "Empresa" },
        NameCase { "Empresa_element_of_EPS", &D::Empresa, peopleNs, "Empresa" },
        NameCase { "Motorista2_is_EC", &D::Motorista2, embarcadorCargaNs, "Motorista" },
        // The one name against the rule: the only Protocolos of the unit.
        NameCase { "Protocolos4_is_WC", &D::Protocolos4, cargaNs, "Protocolos" },
        NameCase { "Protocolos_element_of_WC", &D::Protocolos, cargaNs, "Protocolos" },
        // Arrays: ArrayOfNotaFiscal is ENF's here (WC's in the cargo unit).
        NameCase { "ArrayOfNotaFiscal_is_ENF", &D::ArrayOfNotaFiscal, nfeNs, "ArrayOfNotaFiscal" },
        NameCase {
            "ArrayOfNotaFiscal2_is_WC", &D::ArrayOfNotaFiscal2, cargaNs, "ArrayOfNotaFiscal" },
        NameCase { "StreamBody_of_the_message_namespace", &D::StreamBody, messageNs, "StreamBody" },
        NameCase { "ArrayOfstring", &D::ArrayOfstring, arraysNs, "ArrayOfstring" },
        NameCase { "ArrayOfDadosNotaFiscal", &D::ArrayOfDadosNotaFiscal, wsNfeNs,
            "ArrayOfDadosNotaFiscal" },
        NameCase { "ArrayOfTokenNF", &D::ArrayOfTokenNF, nfeNs, "ArrayOfTokenNF" },
        // The unit's own contracts.
        NameCase { "DadosNotaFiscal2", &D::DadosNotaFiscal2, wsNfeNs, "DadosNotaFiscal" },
        NameCase { "CanhotoNotaFiscal2", &D::CanhotoNotaFiscal2, nfeNs, "CanhotoNotaFiscal" },
        NameCase { "ValePedagio2_of_mdfe", &D::ValePedagio2, mdfeNs, "ValePedagio" },
        NameCase { "TokenNF_element", &D::TokenNF, nfeNs, "TokenNF" },
        NameCase { "envelope_of_pages", &D::RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2,
            serviceNs, "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU" },
        // Enumerations: no element class, no suffix here (UnidadeMedida2 in the cargo unit).
        NameCase { "UnidadeMedida_enum", &D::UnidadeMedida, enumsNs, "UnidadeMedida" },
        NameCase { "StatusNfe", &D::StatusNfe, embarcadorEnumsNs, "StatusNfe" },
        NameCase {
            "TipoCompraValePedagio", &D::TipoCompraValePedagio, enumsNs, "TipoCompraValePedagio" }),
    ByLabel());

// Each row names a class, one of its members, the array type expected there and the XML name of
// the array's items. NotaFiscal occurs twice with different arrays: Itens of the invoice page uses
// ArrayOfNotaFiscal, while NotasFiscais of Pedido2 uses ArrayOfNotaFiscal2. The item name alone
// therefore does not say which invoice class is meant; the array type does.
INSTANTIATE_TEST_SUITE_P(WSNFe, ItemNames,
    ::testing::Values(ItemCase { "invoices_of_enf_page", &D::PaginacaoOfNotaFiscal6G1AQy_Sx2,
                          "Itens", &D::ArrayOfNotaFiscal, "NotaFiscal" },
        ItemCase { "receipts_page", &D::PaginacaoOfCanhoto6G1AQy_Sx2, "Itens", &D::ArrayOfCanhoto,
            "Canhoto" },
        ItemCase { "loose_receipts_page", &D::PaginacaoOfCanhotoAvulso6G1AQy_Sx2, "Itens",
            &D::ArrayOfCanhotoAvulso, "CanhotoAvulso" },
        ItemCase { "invoice_data_page", &D::PaginacaoOfDadosNotaFiscalgj5B5PAD2, "Itens",
            &D::ArrayOfDadosNotaFiscal, "DadosNotaFiscal" },
        ItemCase { "invoices_of_wc_in_an_order", &D::Pedido2, "NotasFiscais",
            &D::ArrayOfNotaFiscal2, "NotaFiscal" },
        ItemCase { "protocols_page", &D::PaginacaoOfProtocolosVQbIXuKl2, "Itens",
            &D::ArrayOfProtocolos, "Protocolos" }),
    ByLabel());

// Each row takes a set of names, the spelling that has to be in it and the regular spelling that
// must not be. XML names are case-sensitive, so tidying Pedido to pedido or AgAprovocao to
// AgAprovacao would change what goes over the wire. The second spelling is empty for CodigocEAN
// because the regular CodigoEAN is a separate member of the same class, and its presence is
// correct.
INSTANTIATE_TEST_SUITE_P(WSNFe, Spellings,
    ::testing::Values(SpellingCase { "op_averbacao_e_vale_pedagio", operationsOf(D::INFe),
                          "IntegrarNotasFiscaisComAverbacaoeValePedagio",
                          "IntegrarNotasFiscaisComAverbacaoEValePedagio" },
        SpellingCase { "param_upper_TokensXMLNotasFiscais",
            paramsOf(D::INFe, "IntegrarNotasFiscais"), "TokensXMLNotasFiscais",
            "tokensXMLNotasFiscais" },
        SpellingCase { "param_upper_Averbacao",
            paramsOf(D::INFe, "IntegrarNotasFiscaisComAverbacaoeValePedagio"), "Averbacao",
            "averbacao" },
        SpellingCase { "param_upper_ValePedagio",
            paramsOf(D::INFe, "IntegrarNotasFiscaisComAverbacaoeValePedagio"), "ValePedagio",
            "valePedagio" },
        SpellingCase { "param_upper_Pedido", paramsOf(D::INFe, "IntegrarNotaFiscalPorPedido"),
            "Pedido", "pedido" },
        SpellingCase { "param_upper_TokenXMLNotaFiscal",
            paramsOf(D::INFe, "IntegrarNotaFiscalPorPedido"), "TokenXMLNotaFiscal",
            "tokenXMLNotaFiscal" },
        SpellingCase { "param_upper_NumeroControle",
            paramsOf(D::INFe, "InformarNotasFiscaisPorNumeroControle"), "NumeroControle",
            "numeroControle" },
        SpellingCase {
            "member_CodigocEAN", membersOf(D::Produto2), "CodigocEAN", "" }, // beside CodigoEAN
        SpellingCase { "member_MetroCubito", membersOf(D::Produto2), "MetroCubito", "MetroCubico" },
        SpellingCase { "member_ExecaoCap", membersOf(D::Pedido2), "ExecaoCap", "ExecaoCab" },
        SpellingCase { "member_lower_tipoMotorista", membersOf(D::Motorista2), "tipoMotorista",
            "TipoMotorista" },
        SpellingCase { "value_AgAprovocao", valuesOf(D::SituacaoDigitalizacaoCanhoto),
            "AgAprovocao", "AgAprovacao" },
        SpellingCase {
            "value_SemSitaucao", valuesOf(D::SituacaoFilial), "SemSitaucao", "SemSituacao" },
        SpellingCase { "value_RecibidoDeMRDR", valuesOf(D::SituacaoFilial), "RecibidoDeMRDR",
            "RecebidoDeMRDR" }),
    ByLabel());

// ---------------------------------------------------------------------------
// On the wire

QByteArray request(const char* op, std::initializer_list<Argument> args)
{
    // The arguments follow the parameter order of the operation. The span does not own them: it
    // views the array behind the initializer list, which lives until the caller's full expression
    // ends and so outlasts this call. Keeping such a span for later use would leave it dangling.
    return writeRequest(
        nfe().r.wire(), D::INFe, QString::fromUtf8(op), std::span(args.begin(), args.size()));
}

// Sends one filled and one empty upload through two different operations, so both the encoding and
// the empty case are covered for a StreamBody part.
TEST(NFeWire, AnUploadTravelsAsOneBase64TextAndIsNeverNil)
{
    // The content holds markup characters and the two bytes of a non-ASCII letter, so writing it
    // as plain text or converting its encoding would alter it. It is 35 bytes long, which base64
    // turns into 12 groups of four, 48 characters with one padding sign.
    const QByteArray file("<nfeProc versao=\"4.00\">\xc3\xa7</nfeProc>");
    auto sent = xmlChildren(request("EnviarArquivoXMLNFe", { Argument::of(file) }),
        QStringLiteral("EnviarArquivoXMLNFe"));
    // The fatal form of the check ends the test here when the count is wrong, so the index 0 below
    // cannot run past the end of the list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, QStringLiteral("arquivo"));
    EXPECT_EQ(sent[0].ns, tempuri); // the part belongs to the operation's wrapper
    EXPECT_EQ(sent[0].childElements, 0) << "one text, no item elements";
    // Decoding the text and comparing it with the original bytes checks the content without fixing
    // how the encoded form is laid out.
    EXPECT_EQ(QByteArray::fromBase64(sent[0].text.toLatin1()), file);

    // An empty upload is still sent, empty and not nil: the part is not nillable.
    const QByteArray nothing;
    // A default-constructed QByteArray is null as well as empty in Qt. A writer that took null to
    // mean absent would drop the part or mark it nil, and one of the three checks below would
    // fail.
    sent = xmlChildren(request("EnviarStreamImagemCanhoto", { Argument::of(nothing) }),
        QStringLiteral("EnviarStreamImagemCanhoto"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].nil);
    EXPECT_TRUE(sent[0].text.isEmpty());
}

// Sends the same ten arguments twice, changing just the date, so a difference between the two
// messages comes from the date alone.
TEST(NFeWire, TheDeliveryDateOfAReceiptImageIsNillable)
{
    // One text and one zero stand in for the nine other arguments, since their values do not
    // matter here. Their types do: each has to suit the parameter at its position.
    const QString text = QStringLiteral("x");
    const int32_t zero = 0;
    // The date is passed by pointer so that null can express a missing value, which a plain date
    // object could not. The objects captured by reference outlive each call of the lambda.
    auto send = [&](const TXSDateTime* date) {
        return xmlChildren(
            request("EnviarImagemCanhoto",
                { Argument::of(text), Argument::of(text), Argument::of(zero), Argument::of(zero),
                    Argument::of(text), Argument::ofObject(date), Argument::of(text),
                    Argument::of(zero), Argument::of(zero), Argument::of(text) }),
            QStringLiteral("EnviarImagemCanhoto"));
    };
    // Even without a date the message has ten parts. The missing value is sent as an element
    // marked nil, not left out, so the parts after it keep their positions.
    const auto nil = send(nullptr);
    ASSERT_EQ(nil.size(), 10u);
    EXPECT_EQ(nil[5].name, QStringLiteral("dataEntregaNotaCliente"));
    EXPECT_TRUE(nil[5].nil);
    // The month and the minute have one digit here, so the expected text shows that both are
    // padded: 3 becomes 03 and 5 becomes 05. The seconds are written although they are zero, and
    // no fraction or zone follows.
    const TXSDateTime delivered(2025, 3, 14, 17, 5, 0);
    const auto dated = send(&delivered);
    EXPECT_FALSE(dated[5].nil);
    EXPECT_EQ(dated[5].text, QStringLiteral("2025-03-14T17:05:00"));
}

// Mixes plain strings, a decimal and two string arrays in one message, then reads it at two
// depths: first the parts of the operation, then the items inside one of the arrays.
TEST(NFeWire, ACollectionNoticeCarriesItsTareAndItsListsOfStrings)
{
    const QString os = QStringLiteral("OS-1"), container = QStringLiteral("MSCU1234565");
    // The decimal is built from text and is expected back with the same digits, so a detour
    // through another number format would show here.
    const TXSDecimal tare(QStringLiteral("2250.5"));
    // The two lists have different lengths, two and one. If they changed places, the child count
    // of listaLacres would be 1 instead of 2.
    const std::vector<QString> seals { QStringLiteral("L1"), QStringLiteral("L2") };
    const std::vector<QString> keys { QStringLiteral("3525") };
    const QByteArray xml = request("EnvioNFeColeta",
        { Argument::of(os), Argument::of(container), Argument::ofObject(&tare), Argument::of(seals),
            Argument::of(keys) });
    // Lists the direct parts of the operation element. The array counts as one part here, which
    // gives five parts for five arguments however many seals there are.
    const auto sent = xmlChildren(xml, QStringLiteral("EnvioNFeColeta"));
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[2].name, QStringLiteral("taraContainer"));
    EXPECT_EQ(sent[2].text, QStringLiteral("2250.5"));
    EXPECT_EQ(sent[3].childElements, 2);
    // The same message read again, now from the array element, so the entries are the seals
    // themselves.
    const auto items = xmlChildren(xml, QStringLiteral("listaLacres"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].name, QStringLiteral("string"));
    // The items take the namespace of their array type, whereas an operation's own part, as in the
    // upload test, takes that of the wrapper. A reader matching on qualified names would miss
    // items written under the wrapper's namespace.
    EXPECT_EQ(items[1].ns, arraysNs);
    EXPECT_EQ(items[1].text, QStringLiteral("L2"));
}

// Reads a reply holding the three states a member can have: filled, sent as nil, and left out. The
// envelope has to keep them apart.
TEST(NFeWire, AReceiptReplyReadsIntoItsEnvelope)
{
    // Two prefixes are needed because the members of the envelope and those of its payload live in
    // different namespaces. Objeto itself carries the envelope's prefix, and just its children use
    // the one declared on it, which arg() fills with the invoice namespace.
    const QByteArray xml = replyOf("BuscarCanhoto",
        QStringLiteral("<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem i:nil=\"true\"/>"
                       "<a:Objeto xmlns:b=\"%1\"><b:Arquivo>JVBERi0xLjQ=</b:Arquivo>"
                       "<b:Extensao>pdf</b:Extensao></a:Objeto><a:Status>true</a:Status>")
            .arg(nfeNs));
    auto result = readResponse(nfe().r.wire(), D::INFe, QStringLiteral("BuscarCanhoto"), xml);
    ASSERT_TRUE(result);
    // The cast below is unchecked, so the class is compared first. With another class behind the
    // pointer, the getters would read the wrong object.
    ASSERT_EQ(&result->classDesc(), &D::RetornoOfCanhotoNotaFiscal6G1AQy_Sx2);
    auto& env = static_cast<N::RetornoOfCanhotoNotaFiscal6G1AQy_Sx2&>(*result);
    EXPECT_EQ(env.GetCodigoMensagem(), 200);
    // Specified means that the element was in the message, not that it had a value. A nil Mensagem
    // therefore counts as specified, while the DataRetorno left out above does not.
    EXPECT_TRUE(env.Mensagem_Specified()); // sent nil
    EXPECT_FALSE(env.DataRetorno_Specified()); // not sent
    EXPECT_TRUE(env.GetStatus());
    ASSERT_NE(env.GetObjeto(), nullptr);
    // Arquivo is an ordinary string member, so its text comes back as sent. Unlike an upload,
    // which is encoded from bytes on writing, it is not decoded here.
    EXPECT_EQ(env.GetObjeto()->GetArquivo(), QStringLiteral("JVBERi0xLjQ="));
    EXPECT_EQ(env.GetObjeto()->GetExtensao(), QStringLiteral("pdf"));
}

// Reads a known value first and then an unknown one with the same operation. The second reply also
// leaves Status out, but the first test of this kind shows that a missing member alone does not
// make reading fail.
TEST(NFeWire, ACancellationReplyCarriesAnEnumerationPayload)
{
    auto result
        = readResponse(nfe().r.wire(), D::INFe, QStringLiteral("SolicitarCancelamentoDoPedido"),
            replyOf("SolicitarCancelamentoDoPedido",
                QStringLiteral("<a:Objeto>EmCancelamento</a:Objeto><a:Status>true</a:Status>")));
    ASSERT_TRUE(result);
    auto& env = static_cast<N::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2&>(*result);
    // An enumeration payload is held by value, so there is no null pointer to test for absence.
    // The specified flag has to be asked before the value is trusted.
    EXPECT_TRUE(env.Objeto_Specified());
    EXPECT_EQ(env.GetObjeto(), N::RetornoSolicitacaoCancelamento::EmCancelamento);
    // A value the enumeration does not have is an error, not a silent default.
    EXPECT_THROW(
        readResponse(nfe().r.wire(), D::INFe, QStringLiteral("SolicitarCancelamentoDoPedido"),
            replyOf(
                "SolicitarCancelamentoDoPedido", QStringLiteral("<a:Objeto>Cancelado</a:Objeto>"))),
        SoapError);
}

// Counts live objects around building, writing, reading back and destroying an envelope. Ownership
// runs downward from the envelope, so releasing the root has to release everything beneath it.
TEST(NFeWire, FreeingAnEnvelopeFreesItsWholePayloadTree)
{
    // Taken before anything is built, so the checks compare differences and objects alive
    // elsewhere in the process do not disturb them.
    const long baseline = TRemotable::liveInstances();
    {
        // The inner block ends the lifetime of this object and of the copy read back before the
        // final count is taken.
        N::RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2 env;
        auto page = std::make_unique<N::PaginacaoOfNotaFiscal6G1AQy_Sx2>();
        ObjectArray<N::NotaFiscal4> notas;
        for (int i = 0; i < 2; ++i) {
            // The array owns the new invoice and the pointer is just borrowed to fill it in. It is
            // not used after the array has been moved into the page.
            N::NotaFiscal4* nota = notas.appendNew();
            nota->SetValor(std::make_unique<TXSDecimal>(QStringLiteral("10.00")));
            ObjectArray<N::Volume2> volumes;
            volumes.appendNew()->SetPesoBruto(std::make_unique<TXSDecimal>(QStringLiteral("1")));
            // Moving hands the items over to the invoice. A fresh local array is made on each
            // pass, so the two invoices do not share volumes.
            nota->SetVolumes(std::move(volumes));
            nota->SetEmitente(std::make_unique<N::Pessoa2>());
        }
        page->SetItens(std::move(notas));
        page->SetNumeroTotalDeRegistro(2);
        env.SetObjeto(std::move(page));
        // the envelope, the page, two invoices with their values, volumes, weights and issuers
        const long tree = 1 + 1 + 2 * (1 + 1 + 1 + 1 + 1);
        // The sum is 1 + 1 + 2 * 5 = 12. The arrays themselves add nothing, and the issuer counts
        // although none of its members is set.
        EXPECT_EQ(TRemotable::liveInstances() - baseline, tree);

        // The root is written under its XML name, without the class's trailing 2. The reader is
        // given no class, so it has to find one from this name and namespace.
        const QByteArray xml = writeObject(nfe().r.types, env, serviceNs,
            QStringLiteral("RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU"));
        auto back = readObject(nfe().r.types, xml);
        ASSERT_TRUE(back);
        // Reading builds a second tree that shares no object with the first, so 24 are alive. A
        // smaller number would mean that part of the payload was lost or shared.
        EXPECT_EQ(TRemotable::liveInstances() - baseline, 2 * tree);
        const auto& page2
            = *static_cast<N::RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2&>(*back).GetObjeto();
        ASSERT_EQ(page2.GetItens().size(), 2);
        // Follows the second invoice down to its weight, so the deepest level is checked and not
        // just the count of the items.
        EXPECT_EQ(
            page2.GetItens()[1]->GetVolumes()[0]->GetPesoBruto()->text(), QStringLiteral("1"));
    }
    // Both trees have ended with the block. A leaked child would leave the count above the
    // baseline, and a child released twice would upset it too.
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

} // namespace
