#pragma once
// The module's data module attached to a fresh stand-in database, as DBSync
// leaves it: every query of the framework on "Data_Base" runs there.

#include "tests/support/StandInDataModule.h"

namespace framework_test {

using FrameworkDb = korvo::testing::StandInDataModule;

} // namespace framework_test
