// Registration at module load: one library-level call registers every unit
// into the module's registries, once.

#include "platform/soap/invocation_registry.h"
#include "platform/soap/remotable_type_registry.h"
#include "service_clients.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform::soap;

namespace {

TEST(ServiceClients, OneCallRegistersEveryUnitOnce)
{
    size_t types = 0;
    size_t interfaces = 0;
    for (const ClientUnit* u : services::clientUnits()) {
        types += size_t(u->typeCount);
        interfaces += size_t(u->interfaceCount);
    }
    ASSERT_GE(services::clientUnits().size(), 4u); // at least the four transport-management units
    const size_t before = RemClassRegistry().entries().size();
    services::registerServiceClients();
    EXPECT_EQ(RemClassRegistry().entries().size() - before, types);
    EXPECT_EQ(InvRegistry().interfaces().size(), interfaces);
    services::registerServiceClients(); // a second load step registers nothing
    EXPECT_EQ(RemClassRegistry().entries().size() - before, types);
    services::finalizeServiceClients();
    EXPECT_EQ(RemClassRegistry().entries().size() - before, types);
}

TEST(ServiceClients, EachUnitRegistersItsOwnCopyUnderOneXmlName)
{
    services::registerServiceClients();
    const QString viv = QStringLiteral("http://schemas.datacontract.org/2004/07/VIV.WebService");
    // Four units carry RetornoOfboolean: four type classes and four element classes.
    const auto all = RemClassRegistry().findAllByXml(viv, QStringLiteral("RetornoOfboolean"));
    ASSERT_EQ(all.size(), 8u);
    // The first unit registered answers the reverse lookup.
    EXPECT_EQ(RemClassRegistry().findByXml(viv, QStringLiteral("RetornoOfboolean")), all.front());
}

TEST(ServiceClients, UnknownContractValuesAreListedInOnePlace)
{
    bool wro = false;
    for (const UnknownValue& u : services::unknownContractValues())
        if (std::strcmp(u.what, "namespace WRO") == 0) {
            wro = true;
            EXPECT_STREQ(u.service, "tms");
            EXPECT_STREQ(u.known,
                "http://schemas.datacontract.org/2004/07/"
                "Dominio.ObjetosDeValor.WebService.Rest.{unknown}");
        }
    EXPECT_TRUE(wro);
}

} // namespace
