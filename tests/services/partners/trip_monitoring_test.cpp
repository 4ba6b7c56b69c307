// The trip-monitoring client (unit WSIntegracaoRavex): a SOAP binding that
// returns type classes and the arrays whose names end in 2, two plain HTTP
// bindings registered only (rpc style), required members that always go out,
// array members without item names, and a schema document held by reference.

#include "partner_registries.h"
#include "tests/platform/soap/xml_children.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace platform::soap;
using partners::registries;
namespace ravex = services::WSIntegracaoRavex;
namespace d = services::WSIntegracaoRavex::descriptors;

namespace {

// Drives the trip-monitoring client from both ends: it inspects the static descriptors, serializes
// calls and objects to bytes, and parses prepared envelopes back into result objects. Everything
// goes through registries(), whose wire() view is handed to writeRequest and readResponse. Request
// tests pick the written XML apart with xmlChildren; reply tests wrap a fragment with reply(),
// name the operation, and use dynamic_cast to prove which class was built. Descriptors are
// compared by address, because two classes of this unit can share one XML name.
TEST(TripMonitoring, ALoadingScheduleIsAddedAndImportedAlikeButEditedApart)
{
    const OperationDesc* importar
        = d::SiviraFullWebServiceSoap.findOperation("sgrImportarProgramacao");
    const OperationDesc* adicionar
        = d::SiviraFullWebServiceSoap.findOperation("sgrAdicionarProgramacao");
    const OperationDesc* editar = d::SiviraFullWebServiceSoap.findOperation("sgrEditarProgramacao");
    // A lookup that finds nothing has to end the test here, since the lines below dereference all
    // three pointers.
    ASSERT_TRUE(importar && adicionar && editar);
    // Importing and adding share one result descriptor. The comparison is by address, so a
    // separate class with identical members would fail.
    EXPECT_EQ(importar->result, &d::sgrAdicionarProgramacaoResult);
    EXPECT_EQ(adicionar->result, &d::sgrAdicionarProgramacaoResult);
    EXPECT_EQ(editar->result, &d::sgrEditarProgramacaoResult);
    // Fatal on purpose: the loop indexes both parameter lists with the count of the first, and a
    // shorter second list would be read past its end.
    ASSERT_EQ(importar->paramCount, adicionar->paramCount);
    for (int i = 0; i < importar->paramCount; ++i) {
        EXPECT_STREQ(importar->params[i].name, adicionar->params[i].name);
        EXPECT_EQ(importar->params[i].type, adicionar->params[i].type);
    }
    // Each result class holds a dataset of its own class, under one XML name.
    EXPECT_EQ(d::sgrAdicionarProgramacaoResult.member(2).type, &d::ReturnDataset);
    // Index 2 is the third member. A member inserted before ReturnDataset in either class shifts
    // the position and fails these checks.
    EXPECT_EQ(d::sgrEditarProgramacaoResult.member(2).type, &d::ReturnDataset2);
    // An equality, not a bit test: the schema member carries mfReference and no other flag.
    EXPECT_EQ(d::ReturnDataset.member(0).flags, unsigned(mfReference));
}

// Walks the operations of all three interfaces and expects both lookups to come back empty.
// Registering an info for a single operation or parameter fails here, and the message names it.
TEST(TripMonitoring, NoMethodOrParameterInformationIsRegistered)
{
    for (const InterfaceDesc* intf : { &d::SiviraFullWebServiceSoap,
             &d::SiviraFullWebServiceHttpGet, &d::SiviraFullWebServiceHttpPost })
        for (const OperationDesc& op : intf->operationList()) {
            const QString name = QString::fromUtf8(op.name);
            EXPECT_FALSE(registries().inv.methodInfo(*intf, name)) << intf->name << " " << op.name;
            for (const ParamDesc& p : op.paramList())
                EXPECT_FALSE(registries().inv.paramInfo(*intf, name, QString::fromUtf8(p.name)))
                    << op.name << " " << p.name;
        }
}

TEST(TripMonitoring, TheHttpBindingsAreRegisteredOnly)
{
    const QString login = QStringLiteral("erp");
    const QString senha = QStringLiteral("secret");
    // The same two arguments serve the refused calls and the accepted one, so the binding is the
    // only thing that differs between them.
    const Argument args[] = { Argument::of(login), Argument::of(senha) };
    for (const InterfaceDesc* intf :
        { &d::SiviraFullWebServiceHttpGet, &d::SiviraFullWebServiceHttpPost }) {
        EXPECT_FALSE(registries().inv.isDocument(*intf));
        EXPECT_THROW(
            writeRequest(registries().wire(), *intf, QStringLiteral("Autenticar"), args), SoapError)
            << intf->name;
    }
    // The same call on the SOAP binding goes out.
    const QByteArray xml = writeRequest(
        registries().wire(), d::SiviraFullWebServiceSoap, QStringLiteral("Autenticar"), args);
    // childNames joins the element names in document order, so this pins the order of the
    // parameters as well as their presence.
    EXPECT_EQ(
        childNames(xmlChildren(xml, QStringLiteral("Autenticar"))), QStringLiteral("Login Senha"));
}

// Serializes a trip on which no setter was called. The joined list of 18 names is exact and
// ordered, so an optional member that slips out, a required one that goes missing, or a changed
// member order all break it.
TEST(TripMonitoringRequest, ATripNeverFilledStillSendsItsRequiredMembers)
{
    ravex::Viagem viagem;
    const auto children = xmlChildren(
        writeObject(registries().types, viagem, partners::ravexUri, QStringLiteral("Viagem")));
    EXPECT_EQ(childNames(children),
        QStringLiteral("EstimativaInicio EstimativaFim IdCliente IdEmbarcador IdUnidade "
                       "IdCooperativa IdTransportadora TemperaturaMinima TemperaturaMaxima Peso "
                       "Valor Cubagem ViagemPrioritaria QtdCaixas PossuiOrdemEspecial "
                       "InicioCarregamento FimCarregamento InicioPreFrio"));
    // A required date without a value carries the type's zero value; a nillable one is nil.
    EXPECT_EQ(findChild(children, QStringLiteral("EstimativaInicio"))->text,
        QStringLiteral("0001-01-01T00:00:00"));
    // A nil member is still present as an element, which is why both of these names also stand in
    // the list above.
    EXPECT_TRUE(findChild(children, QStringLiteral("InicioCarregamento"))->nil);
    EXPECT_TRUE(findChild(children, QStringLiteral("Peso"))->nil);
    // Required members that are not nil go out with the default of their type: 0 for the integer,
    // false for the boolean.
    EXPECT_EQ(findChild(children, QStringLiteral("QtdCaixas"))->text, QStringLiteral("0"));
    EXPECT_EQ(
        findChild(children, QStringLiteral("PossuiOrdemEspecial"))->text, QStringLiteral("false"));
    for (const XmlChild& c : children)
        EXPECT_EQ(c.ns, partners::ravexUri) << c.name.toStdString();
}

// Builds a trip with two deliveries, the first holding one invoice. With no item name registered,
// the element name comes from the item class: Entregas contains Entrega elements, and NotasFiscais
// contains NotaFiscal.
TEST(TripMonitoringRequest, DeliveriesWithoutARegisteredItemNameGoOutUnderTheirTypesName)
{
    ravex::Viagem viagem;
    viagem.SetIdentificador(QStringLiteral("V-2026-0412"));
    ObjectArray<ravex::Entrega> entregas;
    auto* primeira = entregas.appendNew();
    primeira->SetSequencia(1);
    // The arrays are filled from the inside out: invoices move into the delivery, then deliveries
    // move into the trip. Neither local array is used after its move.
    ObjectArray<ravex::NotaFiscal> notas;
    notas.appendNew()->SetNumero(QStringLiteral("000123"));
    primeira->SetNotasFiscais(std::move(notas));
    entregas.appendNew()->SetSequencia(2);
    viagem.SetEntregas(std::move(entregas));
    const QString login = QStringLiteral("erp");
    // The trip is passed by pointer, so the local object has to stay in scope until the request is
    // written. The second string merely fills its position; its value plays no part in the checks.
    const Argument args[]
        = { Argument::of(login), Argument::of(login), Argument::ofObject(&viagem) };
    const QByteArray xml = writeRequest(
        registries().wire(), d::SiviraFullWebServiceSoap, QStringLiteral("ImportarViagem"), args);
    const auto items = xmlChildren(xml, QStringLiteral("Entregas"));
    // Stops before items[0] is read if the array came out with another length, and prints the
    // whole request to show why.
    ASSERT_EQ(items.size(), 2u) << xml.constData();
    EXPECT_EQ(items[0].name, QStringLiteral("Entrega"));
    EXPECT_EQ(items[0].ns, partners::ravexUri);
    const auto notasItems = xmlChildren(xml, QStringLiteral("NotasFiscais"));
    // Only the first delivery was given an invoice, so exactly one item is expected.
    ASSERT_EQ(notasItems.size(), 1u);
    EXPECT_EQ(notasItems[0].name, QStringLiteral("NotaFiscal"));
}

// Wraps a result fragment in a SOAP 1.1 envelope. The operation name fills four places:
// "sgrEditarProgramacao" yields sgrEditarProgramacaoResponse around sgrEditarProgramacaoResult.
// The fragment is inserted as raw markup, so it must already be well-formed XML with its special
// characters escaped.
QByteArray reply(const char* operation, const QString& result)
{
    return QStringLiteral(
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<%1Response xmlns=\"%2\"><%1Result>%3</%1Result></%1Response></soap:Body></soap:Envelope>")
        .arg(QString::fromLatin1(operation), partners::ravexUri, result)
        .toUtf8();
}

// Shared by the add and the edit reply, so the two tests feed identical XML to different result
// classes. The accented text also exercises the UTF-8 path from reply() to the getter.
const QString dataset = QStringLiteral(
    "<ReturnID>0</ReturnID><ReturnDescription>Programação incluída</ReturnDescription>"
    "<ReturnDataset><xs:schema id=\"NewDataSet\" "
    "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"Table\"/></xs:schema>"
    "</ReturnDataset>");

// Follows the ownership of the schema document. The handle is declared outside the inner block so
// that it outlives the result, which lets the test see what remains once the result is destroyed.
TEST(TripMonitoringReply, TheScheduleDatasetHoldsItsSchemaByReference)
{
    IXMLDocument schema;
    // Taken before the reply is read, so objects that already exist do not disturb the comparison
    // after the block.
    const long baseline = TRemotable::liveInstances();
    {
        auto result = readResponse(registries().wire(), d::SiviraFullWebServiceSoap,
            QStringLiteral("sgrAdicionarProgramacao"), reply("sgrAdicionarProgramacao", dataset));
        auto* r = dynamic_cast<ravex::sgrAdicionarProgramacaoResult*>(result.get());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->GetReturnDescription(), QStringLiteral("Programação incluída"));
        ASSERT_TRUE(r->GetReturnDataset());
        schema = r->GetReturnDataset()->Getschema();
        ASSERT_TRUE(schema);
        EXPECT_EQ(schema->rootName(), QStringLiteral("schema"));
        EXPECT_EQ(schema->rootNamespace(), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
        // Two owners at this point: the dataset inside the result and the local handle.
        EXPECT_EQ(schema.use_count(), 2);
    }
    // Back at the baseline: the result and the objects it owned are gone, and holding the schema
    // keeps none of them alive.
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
    EXPECT_EQ(schema.use_count(), 1) << "the result released its reference, once";
    EXPECT_TRUE(schema->xml().contains("NewDataSet"));
}

// Both operations name the element ReturnDataset, so the XML cannot tell the classes apart. The
// operation's result descriptor has to lead to ReturnDataset2, and the address comparison proves
// that it does.
TEST(TripMonitoringReply, AnEditedScheduleReadsItsDatasetIntoTheOtherClass)
{
    auto result = readResponse(registries().wire(), d::SiviraFullWebServiceSoap,
        QStringLiteral("sgrEditarProgramacao"), reply("sgrEditarProgramacao", dataset));
    auto* r = dynamic_cast<ravex::sgrEditarProgramacaoResult*>(result.get());
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->GetReturnDataset());
    EXPECT_EQ(&r->GetReturnDataset()->classDesc(), &d::ReturnDataset2);
    EXPECT_TRUE(r->GetReturnDataset()->Getschema());
}

// A schema that declares n2 (the prefix the writer gives the second namespace
// it meets), read into the edited schedule's dataset and written again: one
// declaration of each prefix per element, and the schema as it was.
TEST(TripMonitoringReply, AnEditedSchedulesSchemaIsWrittenAgainWellFormed)
{
    // The prefix is declared on the schema element but used on an attribute one level down, so the
    // declaration must survive the round trip for that attribute to resolve.
    const QString schemaN2 = QStringLiteral(
        "<ReturnID>0</ReturnID><ReturnDataset><xs:schema id=\"NewDataSet\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:n2=\"urn:schemas-microsoft-com:"
        "xml-msdata\"><xs:element name=\"NewDataSet\" n2:IsDataSet=\"true\"/></xs:schema>"
        "</ReturnDataset>");
    auto result = readResponse(registries().wire(), d::SiviraFullWebServiceSoap,
        QStringLiteral("sgrEditarProgramacao"), reply("sgrEditarProgramacao", schemaN2));
    auto* r = dynamic_cast<ravex::sgrEditarProgramacaoResult*>(result.get());
    ASSERT_TRUE(r && r->GetReturnDataset());
    ASSERT_EQ(&r->GetReturnDataset()->classDesc(), &d::ReturnDataset2);
    const QByteArray xml = writeObject(registries().types, *r->GetReturnDataset(),
        partners::ravexUri, QStringLiteral("ReturnDataset"));
    // A namespace-aware parser reads the output, so a prefix left without a declaration surfaces
    // as a parse error.
    QXmlStreamReader check(xml);
    QString isDataSet;
    // atEnd() also becomes true on a parse error, so malformed output ends the loop and is
    // reported by the hasError() check after it.
    while (!check.atEnd()) {
        check.readNext();
        // The attribute is looked up by namespace and local name, not by prefix, so the check does
        // not depend on which prefix the writer chose.
        if (check.isStartElement() && check.name() == QLatin1String("element"))
            isDataSet = check.attributes()
                            .value(QStringLiteral("urn:schemas-microsoft-com:xml-msdata"),
                                QStringLiteral("IsDataSet"))
                            .toString();
    }
    EXPECT_FALSE(check.hasError()) << check.errorString().toStdString() << "\n"
                                   << xml.toStdString();
    EXPECT_EQ(isDataSet, QStringLiteral("true"));
}

TEST(TripMonitoringReply, AVehicleStatusReadsItsRequiredCode)
{
    auto result = readResponse(registries().wire(), d::SiviraFullWebServiceSoap,
        QStringLiteral("RetornarStatusVeiculo"),
        reply("RetornarStatusVeiculo",
            QStringLiteral("<Placa>ABC1D23</Placa><Status>Em viagem</Status>"
                           "<CodigoStatus>2</CodigoStatus>")));
    // The cast gives null for any other class, so it also checks that this operation's result is
    // read as StatusVeiculo2.
    auto* status = dynamic_cast<ravex::StatusVeiculo2*>(result.get());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->GetCodigoStatus(), 2);
    // Reading the element must set the specified mark as well as the value.
    EXPECT_TRUE(status->Placa_Specified());
    EXPECT_EQ(status->GetStatus(), QStringLiteral("Em viagem"));
}

} // namespace
