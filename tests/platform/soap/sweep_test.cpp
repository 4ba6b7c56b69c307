// The invariant sweeps over the fixture units (the transport-management and
// partner units get the same sweeps in tests/services).

#include "tests/platform/soap/unit_sweeps.h"

#include "service_clients.h"

namespace {

const platform::soap::ClientUnit& unitNamed(const char* name)
{
    for (const auto* u : soapfixture::clientUnits())
        if (std::string(u->name) == name)
            return *u;
    throw std::runtime_error(std::string("no unit ") + name);
}

TEST(FixtureSweeps, EveryUnitHoldsTheInvariants)
{
    ASSERT_EQ(soapfixture::clientUnits().size(), 3u);
    for (const auto* unit : soapfixture::clientUnits()) {
        SCOPED_TRACE(unit->name);
        unit_sweeps::expectClosure(*unit);
        unit_sweeps::expectEnumerations(*unit);
        unit_sweeps::expectStatedCounts(*unit);
        if (unit->namingRule)
            unit_sweeps::expectNamingRule(*unit);
    }
    unit_sweeps::expectElementsAndNoDuplicates(unitNamed("Alfa"));
    unit_sweeps::expectElementsAndNoDuplicates(unitNamed("Beta"));
    unit_sweeps::expectItemNames(unitNamed("Alfa"));
    // Gama: an array member without item name, an unbounded member named after itself.
    unit_sweeps::expectItemNames(unitNamed("Gama"), { "Viagem.Entregas", "requestTO.fields" });
}

TEST(FixtureSweeps, StatedCountsComeFromTheContractFiles)
{
    const auto& alfa = unitNamed("Alfa");
    EXPECT_EQ(alfa.stated.types, 7);
    EXPECT_EQ(alfa.stated.members, 29);
    EXPECT_EQ(alfa.stated.paramregs, 7);
    const auto& beta = unitNamed("Beta"); // its unit file states no counts
    EXPECT_EQ(beta.stated.types, -1);
    EXPECT_FALSE(unitNamed("Gama").namingRule);
}

} // namespace
