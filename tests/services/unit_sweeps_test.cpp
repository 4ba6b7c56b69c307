// The invariant sweeps over every registered service unit, one test per unit.

#include "tests/platform/soap/unit_sweeps.h"

#include "service_clients.h"

namespace platform::soap {
// ctest names and failure messages show the unit, not its address.
void PrintTo(const ClientUnit* u, std::ostream* os) { *os << u->service << '/' << u->name; }
} // namespace platform::soap

namespace {

using platform::soap::ClientUnit;

class EveryUnit : public ::testing::TestWithParam<const ClientUnit*>
{
};

TEST_P(EveryUnit, ReferencesResolveWithinTheUnit) { unit_sweeps::expectClosure(*GetParam()); }

TEST_P(EveryUnit, ClassNamesFollowTheNamingRule)
{
    if (!GetParam()->namingRule)
        GTEST_SKIP() << "this unit's contract names its classes freely";
    unit_sweeps::expectNamingRule(*GetParam());
}

TEST_P(EveryUnit, ElementClassesAddNothingAndNoXmlNameIsTakenTwice)
{
    unit_sweeps::expectElementsAndNoDuplicates(*GetParam());
}

TEST_P(EveryUnit, EveryArrayMemberHasItsItemName) { unit_sweeps::expectItemNames(*GetParam()); }

TEST_P(EveryUnit, EnumerationValuesAreNamedOnce) { unit_sweeps::expectEnumerations(*GetParam()); }

TEST_P(EveryUnit, StatedCountsMatch)
{
    if (!GetParam()->complete)
        GTEST_SKIP()
            << "partial unit: its own contract, with the counts it states, is not written down yet";
    unit_sweeps::expectStatedCounts(*GetParam());
}

std::vector<const ClientUnit*> units()
{
    auto all = services::clientUnits();
    return { all.begin(), all.end() };
}

INSTANTIATE_TEST_SUITE_P(Units, EveryUnit, ::testing::ValuesIn(units()),
    [](const auto& info) { return std::string(info.param->service) + "_" + info.param->name; });

TEST(AllUnits, InterfaceGuidsAreDistinct)
{
    std::set<std::string> guids;
    for (const ClientUnit* u : services::clientUnits())
        for (const auto* intf : u->interfaceList())
            EXPECT_TRUE(guids.insert(intf->guid).second) << intf->name;
}

} // namespace
