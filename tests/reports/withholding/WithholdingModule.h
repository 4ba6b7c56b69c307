#pragma once
// The module's data module attached to a fresh stand-in loaded with the
// withholding scenarios, as DBSync leaves it: every query of the forms and
// routines on "Data_Base" runs there.

#include "tests/support/StandInDataModule.h"

namespace withholding_test {

struct ModuleDb : korvo::testing::StandInDataModule
{
    explicit ModuleDb(const QStringList& fixtures = { QStringLiteral("withholding_notes") })
        : StandInDataModule(fixtures)
    { }
};

} // namespace withholding_test
