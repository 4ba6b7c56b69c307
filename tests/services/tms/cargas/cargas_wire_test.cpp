// Cargo messages on the wire, written and read by the registry-driven
// document/literal writer and reader from what WSCargas registers: the load
// integration record sends only what its caller set and reads back field by
// field, the booking types always send their required members, requests of
// ICargas carry their parameters as the registrations say, and a reply's
// namespace picks the class.

#include "message_fields.h"

#include "cargas_registries.h"
#include "platform/soap/soap_wire.h"
#include "tests/platform/soap/xml_children.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace platform::soap;
namespace C = services::WSCargas;
namespace D = services::WSCargas::descriptors;

namespace {

using cargas::arraysNs;
using cargas::tempuri;
const QString wcNs = cargas::ns("WC");
const QString wcrNs = cargas::ns("WCR");
const QString edoNs = cargas::ns("EDO");
const QString eeNs = cargas::ns("EE");

// Keeps the names in document order, so one comparison with a list checks which elements were
// sent, how many and in what order. Namespaces are dropped here and need their own check.
QStringList names(const std::vector<XmlChild>& elements)
{
    QStringList out;
    for (const XmlChild& e : elements)
        out << e.name;
    return out;
}

// The root name and namespace given here matter on the way back too: readObject() gets nothing but
// the XML and has to find CargaIntegracao2 from them.
QByteArray writeCarga(const TRemotable& carga)
{
    return writeObject(cargas::registered().types, carga, wcNs, QStringLiteral("CargaIntegracao"));
}

// ---------------------------------------------------------------------------
// The load integration record

TEST(CargaIntegracaoWire, OnlyWhatTheCallerSetTravels)
{
    C::CargaIntegracao2 carga;
    EXPECT_TRUE(xmlChildren(writeCarga(carga)).empty()) << "269 optional members, none set";

    // Set in the reverse of the wire order, so a writer that followed the order of the setter
    // calls would fail the checks below.
    carga.SetNumeroPedidoEmbarcador(QStringLiteral("PED-77"));
    carga.SetNumeroCarga(QString()); // an empty value, set, is sent
    const auto sent = xmlChildren(writeCarga(carga));
    // ASSERT rather than EXPECT, because the lines below index into the list and must not run on a
    // shorter one. The same holds for the other size checks in these tests.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, QStringLiteral("NumeroCarga")); // wire order, not the order of setting
    EXPECT_EQ(sent[0].ns, wcNs);
    EXPECT_FALSE(sent[0].nil);
    EXPECT_EQ(sent[0].text, QString());
    EXPECT_EQ(sent[1].name, QStringLiteral("NumeroPedidoEmbarcador"));
    EXPECT_EQ(sent[1].text, QStringLiteral("PED-77"));
}

TEST(CargaIntegracaoWire, AnObjectSetToNothingIsSentNil)
{
    C::CargaIntegracao2 carga;
    // Passing null still counts as setting the member: the element goes out, unlike that of a
    // member whose setter was never called.
    carga.SetFronteira(nullptr);
    carga.SetCubagemTotal(nullptr);
    carga.SetExecaoCab(false);
    const auto sent = xmlChildren(writeCarga(carga));
    // The setters ran as Fronteira, CubagemTotal, ExecaoCab; the record's own order decides the
    // positions used below.
    ASSERT_EQ(names(sent),
        QStringList({ QStringLiteral("CubagemTotal"), QStringLiteral("ExecaoCab"),
            QStringLiteral("Fronteira") }));
    EXPECT_TRUE(sent[2].nil);
    EXPECT_EQ(sent[1].text, QStringLiteral("false"));
    // CubagemTotal is optional but not nillable: with no object it goes as zero.
    EXPECT_FALSE(sent[0].nil);
    EXPECT_EQ(sent[0].text, QStringLiteral("0"));
}

TEST(CargaIntegracaoWire, ArraysOfValuesTravelAsNamedItems)
{
    C::CargaIntegracao2 carga;
    carga.SetDiasRestricaoEntrega({ C::DiaSemana::Domingo, C::DiaSemana::Sabado });
    carga.SetLacres({ QStringLiteral("L1"), QStringLiteral("L2") });
    const QByteArray xml = writeCarga(carga);

    // With a name, xmlChildren() lists the children of that element instead of the root's. The
    // item name and namespace follow the item type: an enumeration uses its own, while plain
    // strings are "string" in the serialization arrays namespace.
    const auto days = xmlChildren(xml, QStringLiteral("DiasRestricaoEntrega"));
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].name, QStringLiteral("DiaSemana"));
    EXPECT_EQ(days[0].ns, eeNs);
    EXPECT_EQ(days[0].text, QStringLiteral("Domingo"));
    EXPECT_EQ(days[1].text, QStringLiteral("Sabado"));
    const auto seals = xmlChildren(xml, QStringLiteral("Lacres"));
    ASSERT_EQ(seals.size(), 2u);
    EXPECT_EQ(seals[1].name, QStringLiteral("string"));
    EXPECT_EQ(seals[1].ns, arraysNs);
    EXPECT_EQ(seals[1].text, QStringLiteral("L2"));
}

// Every member of the record and of the records it holds, of every kind, read
// back into the same field with the same value, and everything freed.
TEST(CargaIntegracaoWire, AFilledRecordRoundTripsFieldByField)
{
    // The live count covers objects made elsewhere as well, so only the difference from this
    // starting value means anything. The inner block makes every object of the test die before the
    // last comparison.
    const long baseline = TRemotable::liveInstances();
    {
        C::CargaIntegracao2 carga;
        message_fields::Seed seed;
        message_fields::fill(carga, seed, 2);
        const int owned = message_fields::ownedObjects(carga);
        // The 1 is carga itself, which ownedObjects() leaves out of its count.
        EXPECT_EQ(TRemotable::liveInstances(), baseline + 1 + owned);

        const QByteArray xml = writeCarga(carga);
        // All 269 optional members were set by fill(), so all are sent. A member that fill()
        // missed would show here as a smaller number, rather than pass the comparison below as
        // unset on both sides.
        EXPECT_EQ(xmlChildren(xml).size(), 269u);
        auto back = readObject(cargas::registered().types, xml);
        ASSERT_TRUE(back);
        // Descriptors are compared by address: each class has one, so identity proves which class
        // the reader chose.
        ASSERT_EQ(&back->classDesc(), &D::CargaIntegracao2);
        message_fields::expectSame(carga, *back, "CargaIntegracao");
        // The reader must have built exactly as many objects as the original owns, neither leaving
        // one out nor adding one.
        EXPECT_EQ(message_fields::ownedObjects(*back), owned);
        // Written again, the copy reads the same as the original.
        EXPECT_EQ(writeCarga(*back).toStdString(), xml.toStdString());
    }
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

// The record owns its 85 member objects (24 decimals, 61 records) and the items
// of its seven arrays of objects; freeing it frees them all, and a Fronteira
// chain link by link.
TEST(CargaIntegracaoWire, FreeingTheRecordFreesEverythingItHolds)
{
    const long baseline = TRemotable::liveInstances();
    {
        auto carga = std::make_unique<C::CargaIntegracao2>();
        message_fields::Seed seed;
        message_fields::fill(*carga, seed, 1);
        // Counts the members that hold a single object and are not null after fill(). Items of
        // arrays are not included; they come in through ownedObjects() below.
        int direct = 0;
        for (int i = 0; i < D::CargaIntegracao2.totalMemberCount(); ++i) {
            const TypeDesc* t = D::CargaIntegracao2.member(i).type;
            // The static_cast below is unchecked, so this condition is what keeps members of other
            // kinds from being treated as an OwnedBase. Decimals are named separately because they
            // are held as objects too.
            if (t->kind == TypeKind::Class || t == &xsDecimal)
                direct += static_cast<OwnedBase*>(carga->field(i).value)->object() ? 1 : 0;
        }
        EXPECT_EQ(direct, 85);

        auto outro = std::make_unique<C::Fronteira2>();
        // A plain pointer to the end of the chain; ownership stays with outro and the links under
        // it. Five rounds of the loop make a chain of six borders.
        C::Fronteira2* last = outro.get();
        for (int i = 0; i < 5; ++i) {
            auto next = std::make_unique<C::Fronteira2>();
            last->SetFronteiraOutroLado(std::move(next));
            // The move has left next empty, so the new end has to be fetched from its owner.
            last = last->GetFronteiraOutroLado();
        }
        carga->SetFronteira(std::move(outro)); // replaces, and frees, the one fill() put there
        // ownedObjects() counts afresh what the record holds now. Had the replaced border stayed
        // alive, the live count would be higher than this sum.
        EXPECT_EQ(TRemotable::liveInstances(), baseline + 1 + message_fields::ownedObjects(*carga));
    }
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

// A border holds the border on its other side: a record whose chain of borders
// nests 100,000 deep is refused with a SoapError, not a stack overflow.
TEST(CargaIntegracaoWire, ABorderChainNestedTooDeepIsRefused)
{
    // Each link of the chain is a member of the border, in the border's namespace.
    QByteArray xml = "<CargaIntegracao xmlns=\"" + wcNs.toUtf8() + "\" xmlns:f=\""
        + cargas::ns("ELG").toUtf8() + "\"><Fronteira>"
        + QByteArray("<f:FronteiraOutroLado>").repeated(100000)
        + QByteArray("</f:FronteiraOutroLado>").repeated(100000) + "</Fronteira></CargaIntegracao>";
    // Taken after the text is built and before the read, so that the last check shows whether the
    // borders created before the refusal were freed while the exception unwound.
    const long baseline = TRemotable::liveInstances();
    try {
        readObject(cargas::registered().types, xml);
        // Reached only if the read did not throw, which is a failure in itself.
        ADD_FAILURE() << "read";
    } catch (const SoapError& e) {
        // The message is checked as well as the type, since a SoapError raised for another reason,
        // such as a malformed document, would otherwise pass for the depth limit.
        EXPECT_NE(std::string(e.what()).find("nests deeper than 256 levels"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

// ---------------------------------------------------------------------------
// The booking types

const ClassDesc* const bookingTypes[]
    = { &D::Booking2, &D::BookingStatus2, &D::BookingStatusMaritme2, &D::BookingStatusAir2,
          &D::BookingPortage2, &D::BookingPortageFreight2, &D::BookingPortageRoutingInformation2,
          &D::BookingPortageCargoDetails2, &D::BookingContainer2, &D::BookingContainerDetails2 };

// The parameter is a class descriptor, so one test body serves every booking type and a new type
// needs only an entry in bookingTypes.
class BookingTypes : public ::testing::TestWithParam<const ClassDesc*>
{
};

// A booking object nobody filled still sends every member, in the service's
// order: numbers as zero, strings empty (not nil), date-times as the type's
// zero value, records nil.
TEST_P(BookingTypes, AnEmptyObjectSendsEveryRequiredMember)
{
    const ClassDesc& cls = *GetParam();
    // Created through the descriptor, so the test never names the C++ class, and nothing is set
    // before writing.
    auto object = cls.create();
    const auto sent = xmlChildren(
        writeObject(cargas::registered().types, *object, wcNs, QString::fromUtf8(cls.name)));
    // The element at position i is matched with member i below, so the counts must agree first;
    // the cast avoids comparing signed with unsigned.
    ASSERT_EQ(int(sent.size()), cls.memberCount);
    for (int i = 0; i < cls.memberCount; ++i) {
        const MemberDesc& m = cls.members[i];
        SCOPED_TRACE(m.name);
        EXPECT_EQ(sent[i].name, QString::fromUtf8(m.name));
        EXPECT_EQ(sent[i].ns, wcNs);
        if (m.type->kind == TypeKind::Class) {
            EXPECT_TRUE(sent[i].nil);
        } else if (m.type == &xsDateTime) {
            EXPECT_FALSE(sent[i].nil);
            EXPECT_EQ(sent[i].text, QStringLiteral("0001-01-01T00:00:00"));
        } else if (m.type == &xsInt) {
            EXPECT_EQ(sent[i].text, QStringLiteral("0"));
        } else {
            // Whatever is not a record, date-time or int has to be a string. A booking type with a
            // member of another type stops here until it gets a branch of its own.
            ASSERT_EQ(m.type, &xsString);
            EXPECT_FALSE(sent[i].nil);
            EXPECT_TRUE(sent[i].text.isEmpty());
        }
    }
}

// Each case is named after its descriptor. GoogleTest requires these names to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Contract, BookingTypes, ::testing::ValuesIn(bookingTypes),
    [](const auto& info) { return std::string(info.param->name); });

TEST(BookingWire, TheFreightSendsItsTenDatesAndAFilledBookingRoundTrips)
{
    C::BookingPortageFreight2 freight;
    freight.SetBookingDate(std::make_unique<TXSDateTime>(2026, 12, 1, 8, 30));
    const auto sent = xmlChildren(writeObject(
        cargas::registered().types, freight, wcNs, QStringLiteral("BookingPortageFreight")));
    // Dates are recognised by the T between day and time. Only BookingDate was set; the other nine
    // go out as 0001-01-01T00:00:00, which has a T too, so the total is ten.
    int dates = 0;
    for (const XmlChild& e : sent)
        dates += e.text.contains(QLatin1Char('T')) ? 1 : 0;
    EXPECT_EQ(dates, 10);
    EXPECT_EQ(sent.front().text, QStringLiteral("2026-12-01T08:30:00"));
    EXPECT_EQ(sent.back().name, QStringLiteral("DraftDeadline"));

    // freight is still alive here and outlives the block, so whatever it adds to the count is
    // already part of this baseline.
    const long baseline = TRemotable::liveInstances();
    {
        C::Booking2 booking;
        message_fields::Seed seed;
        message_fields::fill(booking, seed, 4);
        const QByteArray xml
            = writeObject(cargas::registered().types, booking, wcNs, QStringLiteral("Booking"));
        auto back = readObject(cargas::registered().types, xml);
        ASSERT_TRUE(back);
        message_fields::expectSame(booking, *back, "Booking");
        auto& b = static_cast<C::Booking2&>(*back);
        // Shows that fill() really reached Booking, Portage, Freight and DraftDeadline. Without
        // this, null on both sides could satisfy the comparison above.
        ASSERT_NE(b.GetPortage(), nullptr);
        ASSERT_NE(b.GetPortage()->GetFreight(), nullptr);
        EXPECT_NE(b.GetPortage()->GetFreight()->GetDraftDeadline(), nullptr);
        // The misspelt members travel as spelt.
        const auto routing = xmlChildren(xml, QStringLiteral("RoutingInformation"));
        EXPECT_TRUE(names(routing).contains(QStringLiteral("PortOfoadingLocation")));
        EXPECT_TRUE(names(routing).contains(QStringLiteral("PortOfDischargLocation")));
        EXPECT_TRUE(names(xmlChildren(xml, QStringLiteral("Status")))
                        .contains(QStringLiteral("StatusMaritme")));
    }
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

// ---------------------------------------------------------------------------
// Requests of ICargas

TEST(CargasRequest, AverbarCargaSendsItsParametersInOrderAndTheEnumerationByName)
{
    // The zero booking and the null numeroOs are there on purpose: an argument is sent even when
    // its value is zero or empty, so seven elements are expected.
    const int32_t protocolo = 10, booking = 0, os = 7;
    const QString numeroBooking = QStringLiteral("BK-1"), numeroOs;
    const C::FormaAverbacaoCTE forma = C::FormaAverbacaoCTE::Provisoria;
    TXSDecimal valor(QStringLiteral("1500.50"));
    // Arguments are matched by position and carry no names; the element names checked below come
    // from the registration of the operation. Their order here must therefore be that of the
    // contract.
    const Argument args[] = { Argument::of(protocolo), Argument::of(booking),
        Argument::of(numeroBooking), Argument::of(os), Argument::of(numeroOs), Argument::of(forma),
        Argument::ofObject(&valor) };
    const QByteArray xml = writeRequest(
        cargas::registered().wire(), D::ICargas, QStringLiteral("AverbarCarga"), args);
    const auto params = xmlChildren(xml, QStringLiteral("AverbarCarga"));
    ASSERT_EQ(names(params),
        QStringList({ QStringLiteral("protocoloIntegracaoCarga"), QStringLiteral("codigoBooking"),
            QStringLiteral("numeroBooking"), QStringLiteral("codigoOrdemServico"),
            QStringLiteral("numeroOrgemServico"), QStringLiteral("forma"),
            QStringLiteral("novoValorMercadoria") }));
    for (const XmlChild& p : params)
        EXPECT_EQ(p.ns, tempuri) << p.name.toStdString();
    EXPECT_EQ(params[0].text, QStringLiteral("10"));
    EXPECT_EQ(params[5].text, QStringLiteral("Provisoria"));
    // The decimal was given as 1500.50 and is written without its trailing zero.
    EXPECT_EQ(params[6].text, QStringLiteral("1500.5"));
    const auto body = xmlChildren(xml, QStringLiteral("Body"));
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0].ns, tempuri);
}

TEST(CargasRequest, ArraysOfIntGoAsIntItemsAndParameterlessOperationsAsAnEmptyWrapper)
{
    const std::vector<int32_t> cargas { 101, 102 };
    const Argument args[] = { Argument::of(cargas) };
    const QByteArray xml = writeRequest(
        cargas::registered().wire(), D::ICargas, QStringLiteral("AgruparCargas"), args);
    ASSERT_EQ(names(xmlChildren(xml, QStringLiteral("AgruparCargas"))),
        QStringList { QStringLiteral("ProtocoloCargas") });
    const auto items = xmlChildren(xml, QStringLiteral("ProtocoloCargas"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, QStringLiteral("int"));
    EXPECT_EQ(items[0].ns, arraysNs);
    EXPECT_EQ(items[1].text, QStringLiteral("102"));

    for (const char* op :
        { "BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
            "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado" }) {
        // With no arguments the Body still holds the element named after the operation, since that
        // element tells the service what is called; it just has no children.
        const auto body = xmlChildren(
            writeRequest(cargas::registered().wire(), D::ICargas, QString::fromUtf8(op), {}),
            QStringLiteral("Body"));
        ASSERT_EQ(body.size(), 1u) << op;
        EXPECT_EQ(body[0].name, QString::fromUtf8(op));
        EXPECT_EQ(body[0].childElements, 0) << op;
    }
}

TEST(CargasRequest, AClassParameterCarriesItsMembersInItsOwnNamespace)
{
    C::CargaIntegracao2 carga;
    carga.SetNumeroCarga(QStringLiteral("C-1"));
    C::Protocolos4 protocolo;
    protocolo.SetprotocoloIntegracaoCarga(55);
    const Argument args[] = { Argument::ofObject(&carga), Argument::ofObject(&protocolo) };
    const QByteArray xml = writeRequest(
        cargas::registered().wire(), D::ICargas, QStringLiteral("AtualizarCarga"), args);
    const auto params = xmlChildren(xml, QStringLiteral("AtualizarCarga"));
    ASSERT_EQ(names(params),
        QStringList({ QStringLiteral("cargaIntegracao"), QStringLiteral("protocolo") }));
    // The parameter element itself belongs to the service namespace, but what is inside it follows
    // the class, here WC. Only one member was set, so one is sent.
    const auto members = xmlChildren(xml, QStringLiteral("protocolo"));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].name, QStringLiteral("protocoloIntegracaoCarga")); // lower-case, as spelt
    EXPECT_EQ(members[0].ns, wcNs);
    EXPECT_EQ(members[0].text, QStringLiteral("55"));
}

// ---------------------------------------------------------------------------
// Replies

QByteArray reply(const QString& operation, const TRemotable& result)
{
    // The result is written as a document of its own, with a root such as BuscarCargaResult in the
    // service namespace, and then wrapped in BuscarCargaResponse and the SOAP Body.
    const QByteArray inner = writeObject(
        cargas::registered().types, result, tempuri, operation + QStringLiteral("Result"));
    // An XML declaration may stand only at the very start of a document, so it is cut before
    // embedding; the 2 below skips the "?>" itself. If there is none, indexOf() gives -1 and the
    // text is used whole.
    const qsizetype start = inner.indexOf("?>");
    return QByteArray("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>")
        + "<" + operation.toUtf8() + "Response xmlns=\"http://tempuri.org/\">"
        + (start >= 0 ? inner.mid(start + 2) : inner) + "</" + operation.toUtf8() + "Response>"
        + "</s:Body></s:Envelope>";
}

TEST(CargasReply, BuscarCargaAnswersAnEnvelopeOfRecords)
{
    const long baseline = TRemotable::liveInstances();
    {
        C::RetornoOfArrayOfCargaIntegracaoVQbIXuKl2 sent;
        sent.SetStatus(true);
        sent.SetCodigoMensagem(200);
        ObjectArray<C::CargaIntegracao2> cargas;
        // appendNew() keeps the item in the array and returns a pointer for filling it in place.
        // The two records set different members, so a value that slipped from one to the other
        // would show below.
        cargas.appendNew()->SetNumeroCarga(QStringLiteral("C-1"));
        auto* second = cargas.appendNew();
        second->SetProtocoloCarga(9);
        second->SetDiasRestricaoEntrega({ C::DiaSemana::Quarta });
        sent.SetObjeto(std::move(cargas));

        auto result = readResponse(cargas::registered().wire(), D::ICargas,
            QStringLiteral("BuscarCarga"), reply(QStringLiteral("BuscarCarga"), sent));
        ASSERT_TRUE(result);
        // Must hold before the static_cast below, which does not check the class.
        ASSERT_EQ(&result->classDesc(), &D::RetornoOfArrayOfCargaIntegracaoVQbIXuKl2);
        auto& env = static_cast<C::RetornoOfArrayOfCargaIntegracaoVQbIXuKl2&>(*result);
        EXPECT_TRUE(env.GetStatus());
        EXPECT_EQ(env.GetCodigoMensagem(), 200);
        // Mensagem was never set, so the reply has no such element, and the reader must keep
        // absent apart from present but empty.
        EXPECT_FALSE(env.Mensagem_Specified()) << "absent in the reply";
        ASSERT_EQ(env.GetObjeto().size(), 2);
        EXPECT_EQ(env.GetObjeto()[0]->GetNumeroCarga(), QStringLiteral("C-1"));
        EXPECT_FALSE(env.GetObjeto()[0]->ProtocoloCarga_Specified());
        EXPECT_EQ(env.GetObjeto()[1]->GetProtocoloCarga(), 9);
        EXPECT_EQ(env.GetObjeto()[1]->GetDiasRestricaoEntrega()[0], C::DiaSemana::Quarta);
    }
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

TEST(CargasReply, TheNamespaceSelectsTheClass)
{
    const auto& types = cargas::registered().types;
    // Makes a one-element document: %1 fills both the opening and the closing tag, and the default
    // namespace covers the body's elements as well. The arguments are substituted in a single
    // pass, so a percent sign in the body would not be expanded again.
    auto read = [&](const QString& name, const QString& ns, const QString& body = {}) {
        return readObject(
            types, QStringLiteral("<%1 xmlns=\"%2\">%3</%1>").arg(name, ns, body).toUtf8());
    };
    // The same element name twice, with only the namespace differing: WC gives Carga4 and WCR
    // gives Carga3.
    EXPECT_EQ(&read(QStringLiteral("Carga"), wcNs)->classDesc(), &D::Carga4);
    EXPECT_EQ(&read(QStringLiteral("Carga"), wcrNs)->classDesc(), &D::Carga3);
    EXPECT_EQ(&read(QStringLiteral("CargaCancelamento"), cargas::ns("WCC"))->classDesc(),
        &D::CargaCancelamento3);
    // Protocolos of EDO holds a 64-bit protocol.
    auto p = read(
        QStringLiteral("Protocolos"), edoNs, QStringLiteral("<Protocolo>12345678901</Protocolo>"));
    ASSERT_EQ(&p->classDesc(), &D::Protocolos3);
    // 12345678901 is above 2147483647, the largest 32-bit signed value, so a reader that narrowed
    // the number could not return it.
    EXPECT_EQ(static_cast<C::Protocolos3&>(*p).GetProtocolo(), 12345678901LL);
    // The summary's order lists its documents twice, both with items named Documento.
    auto pedido = read(QStringLiteral("Pedido"), wcrNs,
        QStringLiteral("<CTe><Documento><ChaveCTe>K1</ChaveCTe></Documento></CTe>"
                       "<NFSe><Documento/><Documento/></NFSe>"));
    ASSERT_EQ(&pedido->classDesc(), &D::Pedido6);
    auto& pd = static_cast<C::Pedido6&>(*pedido);
    // One Documento under CTe and two under NFSe: the enclosing element, not the item name,
    // decides the list. An empty Documento still counts as an item.
    ASSERT_EQ(pd.GetCTe().size(), 1);
    EXPECT_EQ(pd.GetCTe()[0]->GetChaveCTe(), QStringLiteral("K1"));
    EXPECT_EQ(pd.GetNFSe().size(), 2);
    // A value the enumeration does not know is refused, not guessed.
    EXPECT_THROW(read(QStringLiteral("CargaSituacao"), wcNs,
                     QStringLiteral("<SituacaoCarga>Desconhecida</SituacaoCarga>")),
        SoapError);
}

} // namespace
