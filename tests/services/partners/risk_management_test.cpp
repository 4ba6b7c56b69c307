// The risk-management client (unit ApisulLog, interface ISMP): the parameter
// and result entries of each operation, the namespaces of its arrays, and its
// messages on the wire: requests that send only what the caller set, replies
// read back into trees that are freed exactly once.

#include "partner_registries.h"
#include "tests/platform/soap/xml_children.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::soap;
using partners::registries;
namespace smp = services::ApisulLog;
namespace d = services::ApisulLog::descriptors;

namespace {

// Checks the ISMP client at two levels: what its unit registered, looked up in the shared
// registries, and what its messages look like on the wire, written and read through those same
// registries. Request tests build message objects, pass them as Argument entries in parameter
// order and take the resulting XML apart with xmlChildren. Reply tests feed one canned BuscaSMP
// envelope to readResponse, whole or altered. Where ownership matters, a test compares
// TRemotable::liveInstances with a baseline taken beforehand, so a leaked object shows up as a
// difference in the count.
const QString modelo = partners::dc("ApisulLog.Integracao.Modelo");
const QString chamada = partners::dc("ApisulLog.Integracao.Modelo.Chamada");
const QString retornoIntegracao = partners::dc("ApisulLog.Integracao.Modelo.Retorno");
const QString retorno = partners::dc("ApisulLog.Modelo.Retorno");
const QString preSmp = partners::dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP");
const QString retornoNegocio = partners::dc("ApisulLog.Negocio.Integracao.Modelo.Retorno");

// One row of the table below: an operation with the namespaces expected for its message parameter
// and its result.
struct OperationEntries
{
    // Also becomes the suffix of the test's name, so it must be unique in the table and fit an
    // identifier.
    const char* operation;
    const char* parameter; // the message-class or array parameter, or nullptr
    QString parameterNs;
    QString resultNs;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const OperationEntries& e, std::ostream* os) { *os << e.operation; }

class IsmpOperations : public ::testing::TestWithParam<OperationEntries>
{
};

// The result is registered like a parameter, under the method's return name, so one lookup
// function serves both. For BuscaSMP the return name must be BuscaSMPResult, and paramInfo is then
// asked for that very name.
TEST_P(IsmpOperations, RegisterTheirMessageParameterAndResult)
{
    const OperationEntries& e = GetParam();
    const InvocationRegistry& inv = registries().inv;
    const QString op = QString::fromLatin1(e.operation);
    const auto method = inv.methodInfo(d::ISMP, op);
    ASSERT_TRUE(method);
    EXPECT_EQ(method->returnName, op + QStringLiteral("Result"));
    // The whole flag word is compared, so a surplus flag fails the test just as a missing one
    // does.
    EXPECT_EQ(method->flags, unsigned(mfOptional | mfNillable));
    EXPECT_TRUE(method->externalName.isEmpty());
    // BuscaListaSMP has no message parameter, only its token, so its row holds nullptr here and
    // goes straight on to the result.
    if (e.parameter) {
        const auto p = inv.paramInfo(d::ISMP, op, QString::fromLatin1(e.parameter));
        ASSERT_TRUE(p) << e.parameter;
        EXPECT_EQ(p->extra.ns, e.parameterNs);
        EXPECT_EQ(p->flags, unsigned(mfNillable));
        EXPECT_TRUE(p->externalName.isEmpty());
    }
    const auto result = inv.paramInfo(d::ISMP, op, method->returnName);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->extra.ns, e.resultNs);
    EXPECT_EQ(result->flags, unsigned(mfNillable));
    // The access token, and InserePontoSMP's idSMP, go out under their own names.
    EXPECT_FALSE(inv.paramInfo(d::ISMP, op, QStringLiteral("token")));
    EXPECT_FALSE(inv.paramInfo(d::ISMP, op, QStringLiteral("idSMP")));
}

// The lambda names each instance after its operation, which lets a single row be picked with a
// test filter. An operation added to the table needs the namespace of its message parameter as
// well as that of its result, as the two differ in every row that has a parameter.
INSTANTIATE_TEST_SUITE_P(Table, IsmpOperations,
    ::testing::Values(OperationEntries { "InsereSMP", "smp", modelo, retornoIntegracao },
        OperationEntries { "BuscaSMP", "buscaSMPModeloIntegracao", chamada, retornoIntegracao },
        OperationEntries { "BuscaListaSMP", nullptr, {}, retornoIntegracao },
        OperationEntries { "CancelaSMP", "cancelaSMPModeloIntegracao", chamada, retornoIntegracao },
        OperationEntries { "InserePontoSMP", "listPontoSMP", modelo, retornoIntegracao },
        OperationEntries {
            "FinalizaSMP", "finalizaSMPModeloIntegracao", chamada, retornoIntegracao },
        OperationEntries {
            "BuscaTiposCarga", "buscaTiposCargaModeloIntegracao", chamada, retornoIntegracao },
        OperationEntries {
            "BuscaTipoCarga", "buscaTipoCargaModeloIntegracao", chamada, retornoIntegracao },
        OperationEntries {
            "BuscaSMPPlanoViagem", "buscaSMPPlanoViagem", chamada, retornoIntegracao },
        OperationEntries {
            "AtualizaPreSMPCarregamento", "preSMPModeloIntegracao", modelo, retornoIntegracao },
        OperationEntries {
            "ReprogramaSMP", "reprogramacaoModeloIntegracao", modelo, retornoIntegracao },
        // The pre-SMP reply lives in a namespace of its own.
        OperationEntries { "InserePreSMP", "preSMP", preSmp, retornoNegocio }),
    [](const auto& info) { return std::string(info.param.operation); });

TEST(Ismp, ThePointListNamesItsItems)
{
    const auto p = registries().inv.paramInfo(
        d::ISMP, QStringLiteral("InserePontoSMP"), QStringLiteral("listPontoSMP"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->extra.arrayItemName, QStringLiteral("SMPPontoModeloIntegracao"));
    // The text form puts the namespace before the item name, each in quotes.
    EXPECT_EQ(InvocationRegistry::paramExtraText(p->extra),
        QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"SMPPontoModeloIntegracao\"]")
            .arg(modelo));
}

// Walks all types of the unit and compares the registered XML name of each array with that of its
// item: an item registered as X needs its array registered as ArrayOfX in the same namespace.
TEST(Ismp, EveryArrayLivesInItsItemTypesNamespaceUnderItsItemsName)
{
    const RemotableTypeRegistry& types = registries().types;
    int arrays = 0;
    for (const TypeDesc* t : smp::clientUnit().typeList()) {
        if (t->kind != TypeKind::Array)
            continue;
        ++arrays;
        // The cast is valid only because the kind was checked just above.
        const auto* item = static_cast<const ArrayDesc*>(t)->item;
        const auto array = types.xmlNameOf(*t);
        const auto itemName = types.xmlNameOf(*item);
        // Both lookups may come back empty, and both are dereferenced on the next lines, so the
        // test has to stop here if either fails.
        ASSERT_TRUE(array && itemName) << t->name;
        EXPECT_EQ(array->ns, itemName->ns) << t->name;
        EXPECT_EQ(array->name, QStringLiteral("ArrayOf") + itemName->name) << t->name;
    }
    // Without a fixed count the loop would also pass on an empty type list. Adding or removing an
    // array type means changing this number.
    EXPECT_EQ(arrays, 19);
    // The pre-SMP classes are their own, in their own namespace.
    EXPECT_EQ(types.xmlNameOf(d::ArrayOfPreSMPPontoModeloIntegracao)->ns, preSmp);
    // The loop only compares an array with its item, so it would still pass if both moved to a
    // wrong namespace together. These literal checks catch that.
    EXPECT_EQ(types.xmlNameOf(d::ArrayOfFiltroBuscaSMPPlanoViagem)->ns,
        partners::dc("ApisulLog.Modelo.Filtro.SMPPlanoViagem"));
    EXPECT_EQ(types.xmlNameOf(d::ArrayOfRetornoMensagem)->ns, retorno);
}

// The operation's parameters, as the wrapper element of the request holds them.
std::vector<XmlChild> requestParameters(
    const char* operation, std::span<const Argument> args, QByteArray* xml = nullptr)
{
    // Arguments carry no names; they are matched to the operation's parameters by position.
    const QByteArray request
        = writeRequest(registries().wire(), d::ISMP, QString::fromLatin1(operation), args);
    // The returned list reaches only the first level below the operation, so a caller that wants
    // to look deeper, or to print the message on failure, asks for the whole text.
    if (xml)
        *xml = request;
    return xmlChildren(request, QString::fromLatin1(operation));
}

TEST(IsmpRequest, BuscaListaSMPSendsTheTokenAlone)
{
    const int32_t token = 4711;
    const Argument args[] = { Argument::of(token) };
    const auto params = requestParameters("BuscaListaSMP", args);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].name, QStringLiteral("token"));
    EXPECT_EQ(params[0].ns, partners::tempuri);
    EXPECT_EQ(params[0].text, QStringLiteral("4711"));
}

// Covers an array parameter standing between two plain numbers, where a wrong order or a lost
// wrapper element would show.
TEST(IsmpRequest, InserePontoSMPSendsThePointItemsThenTheId)
{
    ObjectArray<smp::SMPPontoModeloIntegracao2> pontos;
    pontos.appendNew()->SetApelido(QStringLiteral("Frigorífico Norte"));
    pontos.appendNew()->SetIdSMPPonto(9);
    const int32_t token = 1;
    // Too large for 32 bits: cut down to them it would go out as 3705032705, so the text check
    // below proves the full width is kept.
    const int64_t idSmp = 8'000'000'001;
    const Argument args[] = { Argument::of(token), Argument::of(pontos), Argument::of(idSmp) };
    QByteArray xml;
    const auto params = requestParameters("InserePontoSMP", args, &xml);
    ASSERT_EQ(params.size(), 3u) << xml.constData();
    EXPECT_EQ(params[1].name, QStringLiteral("listPontoSMP"));
    EXPECT_EQ(params[2].name, QStringLiteral("idSMP"));
    EXPECT_EQ(params[2].text, QStringLiteral("8000000001"));
    const auto items = xmlChildren(xml, QStringLiteral("listPontoSMP"));
    ASSERT_EQ(items.size(), 2u);
    // One point had only Apelido set and the other only IdSMPPonto, so each item must hold exactly
    // one element.
    for (const XmlChild& item : items) {
        EXPECT_EQ(item.name, QStringLiteral("SMPPontoModeloIntegracao"));
        EXPECT_EQ(item.ns, modelo);
        EXPECT_EQ(item.childElements, 1); // only the member that was set
    }
}

TEST(IsmpRequest, OnlyMembersThatWereSetGoOutEvenEmptyOrZero)
{
    // No setter is called on this object, so its element must have no children at all.
    smp::CancelaSMPModeloIntegracao2 never;
    const int32_t token = 1;
    const Argument none[] = { Argument::of(token), Argument::ofObject(&never) };
    QByteArray xml;
    requestParameters("CancelaSMP", none, &xml);
    EXPECT_TRUE(xmlChildren(xml, QStringLiteral("cancelaSMPModeloIntegracao")).empty())
        << xml.constData();

    smp::SMPModeloIntegracao2 request;
    request.SetNumeroSMP(0);
    // Calling the setter is what marks a member as set, not the value: a null string, an empty
    // list and a zero are all written.
    request.SetObservacao(QString());
    request.SetMotoristas({});
    request.SetDataInicioViagem(std::make_unique<TXSDateTime>(2026, 3, 9, 6, 30));
    const Argument args[] = { Argument::of(token), Argument::ofObject(&request) };
    requestParameters("InsereSMP", args, &xml);
    const auto members = xmlChildren(xml, QStringLiteral("smp"));
    // In wire order, whatever the order of the calls.
    EXPECT_EQ(
        childNames(members), QStringLiteral("DataInicioViagem Motoristas NumeroSMP Observacao"));
    EXPECT_EQ(findChild(members, QStringLiteral("NumeroSMP"))->text, QStringLiteral("0"));
    EXPECT_EQ(findChild(members, QStringLiteral("Motoristas"))->childElements, 0);
    // The date was given without seconds or a time zone; the seconds are written as 00 and no zone
    // is added.
    EXPECT_EQ(findChild(members, QStringLiteral("DataInicioViagem"))->text,
        QStringLiteral("2026-03-09T06:30:00"));
}

// Apelido comes from the base class and StatusPonto from the derived one. They are set in the
// opposite order, so the order found in the XML can only come from the type description.
TEST(IsmpRequest, AReprogrammedPointWritesTheInheritedMembersFirst)
{
    smp::ReprogramaSMPModeloIntegracao2 reprograma;
    reprograma.SetAnoSMP(2026);
    ObjectArray<smp::SMPPontoReprogramacaoModeloIntegracao2> pontos;
    auto* ponto = pontos.appendNew();
    ponto->SetStatusPonto(3);
    ponto->SetApelido(QStringLiteral("Doca 2"));
    // The array hands its items over to the message here, so the points must be filled in before
    // this line.
    reprograma.SetPontos(std::move(pontos));
    const int32_t token = 1;
    const Argument args[] = { Argument::of(token), Argument::ofObject(&reprograma) };
    QByteArray xml;
    requestParameters("ReprogramaSMP", args, &xml);
    const auto items = xmlChildren(xml, QStringLiteral("Pontos"));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, QStringLiteral("SMPPontoReprogramacaoModeloIntegracao"));
    // Looks up the item element by name to reach its members, one level below the list read above.
    const auto members = xmlChildren(xml, QStringLiteral("SMPPontoReprogramacaoModeloIntegracao"));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].name, QStringLiteral("Apelido"));
    EXPECT_EQ(members[1].name, QStringLiteral("StatusPonto"));
    EXPECT_EQ(members[1].text, QStringLiteral("3"));
}

// Two tests alter this reply by searching for exact text, the TransacaoOk element and the inner
// Documento holding NF 1-A, so both must keep their prefix, spelling and lack of whitespace.
QByteArray buscaSmpReply()
{
    // Prefix a is bound to the namespace of the reply class, r to that of its inherited members
    // and m to that of the SMP and all it contains. The arguments at the end must stay in that
    // order.
    return QStringLiteral(
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        "<BuscaSMPResponse xmlns=\"http://tempuri.org/\">"
        "<BuscaSMPResult xmlns:a=\"%1\" xmlns:r=\"%2\" xmlns:m=\"%3\" "
        "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<r:MensagensErro/><r:TransacaoOk>true</r:TransacaoOk>"
        "<a:SMP>"
        "<m:AnoSMP>2026</m:AnoSMP>"
        "<m:Motoristas><m:MotoristaModeloIntegracao><m:Nome>Ana</m:Nome>"
        "<m:DataInclusao>2025-12-01T08:00:00</m:DataInclusao></m:MotoristaModeloIntegracao>"
        "<m:MotoristaModeloIntegracao><m:Nome>Rui</m:Nome></m:MotoristaModeloIntegracao>"
        "</m:Motoristas>"
        "<m:NumeroSMP>31337</m:NumeroSMP>"
        "<m:Pontos><m:SMPPontoModeloIntegracao>"
        "<m:Cargas><m:SMPPontoCargaModeloIntegracao><m:ValorCarga>184350.75</m:ValorCarga>"
        "</m:SMPPontoCargaModeloIntegracao></m:Cargas>"
        "<m:Coordenadas><m:Coordenada><m:Latitude>-23.5</m:Latitude>"
        "<m:Longitude>-46.625</m:Longitude></m:Coordenada></m:Coordenadas>"
        "<m:Documentos><m:SMPPontoDocumentoSMPModeloIntegracao><m:Documento>NF 1</m:Documento>"
        "<m:ListDocumentoSMP><m:SMPPontoDocumentoSMPModeloIntegracao><m:Documento>NF 1-A"
        "</m:Documento></m:SMPPontoDocumentoSMPModeloIntegracao></m:ListDocumentoSMP>"
        "</m:SMPPontoDocumentoSMPModeloIntegracao></m:Documentos>"
        "<m:JanelaFinal i:nil=\"true\"/>"
        "</m:SMPPontoModeloIntegracao></m:Pontos>"
        "<m:Veiculos><m:VeiculoModeloIntegracao><m:Placa>ABC1D23</m:Placa>"
        "<m:Rastreadores><m:RastreadorModeloIntegracao><m:Numero>77</m:Numero>"
        "</m:RastreadorModeloIntegracao></m:Rastreadores></m:VeiculoModeloIntegracao>"
        "</m:Veiculos>"
        "</a:SMP></BuscaSMPResult></BuscaSMPResponse></s:Body></s:Envelope>")
        .arg(retornoIntegracao, retorno, modelo)
        .toUtf8();
}

// Reads the canned reply and follows each branch down to a leaf, then counts the objects made. The
// inner block ends the life of the result before the last count is taken.
TEST(IsmpReply, AFoundSmpReadsBackWithEverythingItHolds)
{
    const long baseline = TRemotable::liveInstances();
    {
        auto result = readResponse(
            registries().wire(), d::ISMP, QStringLiteral("BuscaSMP"), buscaSmpReply());
        // The cast only looks at the object; result remains the owner, so reply and all pointers
        // taken from it end with the block.
        auto* reply = dynamic_cast<smp::RetornoBuscaSMP2*>(result.get());
        ASSERT_TRUE(reply);
        EXPECT_TRUE(reply->GetTransacaoOk());
        // An empty element still counts as received, unlike IdSMP, which the reply leaves out and
        // which must therefore read as not specified.
        EXPECT_TRUE(reply->MensagensErro_Specified());
        EXPECT_TRUE(reply->GetMensagensErro().isEmpty());
        const smp::SMPModeloIntegracao2* found = reply->GetSMP();
        ASSERT_TRUE(found);
        EXPECT_EQ(found->GetNumeroSMP(), 31337);
        EXPECT_EQ(found->GetAnoSMP(), 2026);
        EXPECT_FALSE(found->IdSMP_Specified());
        ASSERT_EQ(found->GetMotoristas().size(), 2);
        EXPECT_EQ(found->GetMotoristas()[0]->GetDataInclusao()->text(),
            QStringLiteral("2025-12-01T08:00:00"));
        const auto* ponto = found->GetPontos()[0];
        EXPECT_EQ(ponto->GetCargas()[0]->GetValorCarga()->text(), QStringLiteral("184350.75"));
        // This value has an exact binary form, so comparing for equality is sound here.
        EXPECT_EQ(ponto->GetCoordenadas()[0]->GetLongitude(), -46.625);
        EXPECT_EQ(ponto->GetDocumentos()[0]->GetListDocumentoSMP()[0]->GetDocumento(),
            QStringLiteral("NF 1-A"));
        EXPECT_TRUE(ponto->JanelaFinal_Specified());
        // A nil element is recorded as received but creates no object, so it adds nothing to the
        // 13 instances counted below.
        EXPECT_EQ(ponto->GetJanelaFinal(), nullptr);
        EXPECT_EQ(found->GetVeiculos()[0]->GetRastreadores()[0]->GetNumero(), QStringLiteral("77"));
        // The reply and its SMP, two drivers and one date, a point with a cargo and its value,
        // a coordinate and two documents, a vehicle with a tracker.
        EXPECT_EQ(TRemotable::liveInstances() - baseline, 2 + 3 + 3 + 3 + 2);
    }
    EXPECT_EQ(TRemotable::liveInstances(), baseline) << "freeing the reply frees its whole tree";
}

// The document list nests itself: a reply nesting it 100,000 deep is refused
// with a SoapError (no stack overflow), and what was read before is freed.
TEST(IsmpReply, ADocumentListNestedTooDeepIsRefused)
{
    const QByteArray inner = "<m:ListDocumentoSMP><m:SMPPontoDocumentoSMPModeloIntegracao>";
    const QByteArray close = "</m:SMPPontoDocumentoSMPModeloIntegracao></m:ListDocumentoSMP>";
    const QByteArray leaf = "<m:Documento>NF 1-A</m:Documento>";
    QByteArray reply = buscaSmpReply();
    // If the leaf were missing, the replacement would change nothing and the reply would be read
    // normally, failing the test for a misleading reason.
    ASSERT_TRUE(reply.contains(leaf));
    // Opening and closing parts are repeated equally often around the leaf, so the XML stays well
    // formed and depth is the only thing wrong with it.
    reply.replace(leaf, inner.repeated(100000) + leaf + close.repeated(100000));
    const long baseline = TRemotable::liveInstances();
    try {
        readResponse(registries().wire(), d::ISMP, QStringLiteral("BuscaSMP"), reply);
        // Reached only when readResponse returns without throwing.
        ADD_FAILURE() << "read";
    } catch (const SoapError& e) {
        EXPECT_NE(std::string(e.what()).find("nests deeper than 256 levels"), std::string::npos)
            << e.what();
    }
    // By now the exception has unwound the reader, so anything it had built for the outer levels
    // must be gone.
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

// A member is its name in its declaring class's namespace: the inherited
// TransacaoOk in another namespace is an unknown element.
TEST(IsmpReply, AMemberInAnotherNamespaceIsNotRead)
{
    QByteArray reply = buscaSmpReply();
    // The local name and the value stay the same and only the namespace changes, so a reader
    // matching on local names alone would be caught.
    reply.replace("<r:TransacaoOk>true</r:TransacaoOk>",
        "<z:TransacaoOk xmlns:z=\"urn:wrong\">true</z:TransacaoOk>");
    auto result = readResponse(registries().wire(), d::ISMP, QStringLiteral("BuscaSMP"), reply);
    auto* r = dynamic_cast<smp::RetornoBuscaSMP2*>(result.get());
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->TransacaoOk_Specified());
    // An unread flag also reads as false, so only the Specified check tells a missing value from a
    // received false.
    EXPECT_FALSE(r->GetTransacaoOk());
    // The unknown element is skipped rather than refused, and the members after it are still read.
    ASSERT_TRUE(r->GetSMP());
    EXPECT_EQ(r->GetSMP()->GetNumeroSMP(), 31337);
}

// Counts live objects after each assignment; the reply itself is one of them.
TEST(IsmpMessages, ASecondAssignmentReleasesTheObjectItReplaces)
{
    const long baseline = TRemotable::liveInstances();
    {
        smp::RetornoBuscaSMP2 reply;
        reply.SetSMP(std::make_unique<smp::SMPModeloIntegracao2>());
        reply.GetSMP()->SetDataInicioViagem(std::make_unique<TXSDateTime>(2026, 1, 2));
        reply.SetSMP(std::make_unique<smp::SMPModeloIntegracao2>());
        // Before the second assignment there were three objects: the reply, the first SMP and its
        // date. Now there are the reply and the new SMP.
        EXPECT_EQ(TRemotable::liveInstances() - baseline, 2)
            << "the first SMP and its date are gone";
        // Assigning null frees the held SMP yet leaves the member marked as set, so only the reply
        // remains in the count.
        reply.SetSMP(nullptr);
        EXPECT_TRUE(reply.SMP_Specified());
        EXPECT_EQ(TRemotable::liveInstances() - baseline, 1);
    }
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

} // namespace
