// The application server's postal-code and received-invoice clients (units
// WS_CEP and WS_MDE): rpc interfaces that are registered only, structures whose
// plain members always go out, and parameters that travel both ways.

#include "partner_registries.h"
#include "tests/platform/soap/xml_children.h"

#include <gtest/gtest.h>

using namespace platform::soap;
using partners::registries;

namespace {

// A writer that dropped unset members would fail here: both structures are serialised through the
// shared type registry and their child elements read back.
TEST(ApplicationServer, StructuresAreWrittenWithEveryMemberEvenWhenNeverAssigned)
{
    services::WS_CEP::CepStruct cep;
    auto children = xmlChildren(writeObject(registries().types, cep,
        QStringLiteral("urn:ActionWebService"), QStringLiteral("CepStruct")));
    // One string checks presence and order together, so a missing, extra or moved member fails the
    // comparison.
    EXPECT_EQ(childNames(children), QStringLiteral("cod_munic cep endereco uf nome_munic bairro"));
    for (const XmlChild& c : children)
        EXPECT_TRUE(c.text.isEmpty()) << c.name.toStdString();

    services::WS_MDE::NFeStruct nfe;
    // Only chave is assigned; the other thirteen members still have to appear.
    nfe.Setchave(QStringLiteral("35260612345678000190550010000001231000001230"));
    children = xmlChildren(writeObject(
        registries().types, nfe, QStringLiteral("urn:U_RLX"), QStringLiteral("NFeStruct")));
    EXPECT_EQ(childNames(children),
        QStringLiteral("chave situacao serie dtautorizacao dtemissao dtcancelamento "
                       "docdestinatario nomedestinatario cnpj nnf codnf xmldestinatario eventos "
                       "email"));
    // A number that was not assigned goes out as 0, while an unset string goes out as an empty
    // element, as the CepStruct half shows.
    EXPECT_EQ(findChild(children, QStringLiteral("nnf"))->text, QStringLiteral("0"));
    EXPECT_EQ(findChild(children, QStringLiteral("eventos"))->text, QStringLiteral("0"));
}

// The type registry answers for structures and arrays, the invocation registry for interfaces, so
// a service's two namespaces are read from two places: NFeStructArray has urn:U_RLX, its interface
// IRLX has urn:U_RLX-IRLX.
TEST(ApplicationServer, StructuresLiveInNamespacesOtherThanTheirInterfaces)
{
    const auto& types = registries().types;
    EXPECT_EQ(types.xmlNameOf(services::WS_CEP::descriptors::CepStruct)->ns,
        QStringLiteral("urn:ActionWebService"));
    EXPECT_EQ(types.xmlNameOf(services::WS_CEP::descriptors::CepStructArray)->ns,
        QStringLiteral("urn:ActionWebService"));
    EXPECT_EQ(registries().inv.namespaceOf(services::WS_CEP::descriptors::IRLXCep),
        QStringLiteral("urn:U_RLX-IRLXCep"));
    EXPECT_EQ(types.xmlNameOf(services::WS_MDE::descriptors::NFeStructArray)->ns,
        QStringLiteral("urn:U_RLX"));
    EXPECT_EQ(registries().inv.namespaceOf(services::WS_MDE::descriptors::IRLX),
        QStringLiteral("urn:U_RLX-IRLX"));
    // A list of structures, not a wrapper of its own: the item is the structure.
    EXPECT_EQ(services::WS_CEP::descriptors::CepStructArray.item,
        &services::WS_CEP::descriptors::CepStruct);
}

TEST(ApplicationServer, InOutParametersAreHeldByTheCallersVariables)
{
    // A caller's proxy writes the reply's OwnerData, Params and ErrorCount back into the
    // variables it was given: the interface takes them by reference.
    using Cep = services::WS_CEP::IRLXCep;
    using Variant = platform::soap::Variant;
    // Checks at compile time that the two trailing parameters accept the caller's own Variant and
    // int32_t variables.
    static_assert(std::is_invocable_r_v<Variant, decltype(&Cep::AS_ApplyUpdates), Cep&,
        const QString&, const Variant&, int32_t, Variant&, int32_t&>);
    // The same call with a const Variant and a temporary int32_t must not compile. Without this
    // half, parameters taken by value would pass the assertion above and the reply's values would
    // be lost.
    static_assert(!std::is_invocable_v<decltype(&Cep::AS_ApplyUpdates), Cep&, const QString&,
                  const Variant&, int32_t, const Variant&, int32_t>);
    // AS_Execute returns nothing, so its two Variant references are the only way for results to
    // reach the caller.
    static_assert(std::is_same_v<decltype(std::declval<Cep&>().AS_Execute(
                                     {}, {}, std::declval<Variant&>(), std::declval<Variant&>())),
        void>);
    const OperationDesc* getRecords
        = services::WS_MDE::descriptors::IRLX.findOperation("AS_GetRecords");
    ASSERT_TRUE(getRecords);
    std::string directions;
    for (const ParamDesc& p : getRecords->paramList())
        directions += p.direction == ParamDirection::In ? 'i'
            : p.direction == ParamDirection::InOut      ? 'b'
                                                        : 'o';
    // Four plain inputs, then Params and OwnerData both ways (b), then RecsOut as output only (o).
    EXPECT_EQ(directions, "iiiibbo");
}

TEST(ApplicationServer, RpcInterfacesAreRegisteredOnlyAndNeverWritten)
{
    const QString text = QStringLiteral("01310-100");
    const Argument args[] = { Argument::of(text), Argument::of(text), Argument::of(text) };
    // The call must end in SoapError rather than return a request, since the writer refuses these
    // rpc interfaces.
    EXPECT_THROW(writeRequest(registries().wire(), services::WS_CEP::descriptors::IRLXCep,
                     QStringLiteral("ConsultaCep"), args),
        SoapError);
    for (const InterfaceDesc* intf :
        { &services::WS_CEP::descriptors::IRLXCep, &services::WS_MDE::descriptors::IRLX })
        EXPECT_FALSE(registries().inv.isDocument(*intf)) << intf->name;
}

} // namespace
