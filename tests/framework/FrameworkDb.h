#pragma once
// The module's data module attached to a fresh stand-in database, as DBSync
// leaves it: every query of the framework on "Data_Base" runs there.

#include "data/U_Datamodule_Library.h"
#include "tests/support/StandInDatabase.h"

#include <memory>

namespace framework_test {

struct FrameworkDb
{
    FrameworkDb()
    {
        module = std::make_unique<TDataModule_Library>();
        module->Database1.attach(db.handle());
        DataModule_Library = module.get();
    }
    ~FrameworkDb()
    {
        DataModule_Library = nullptr;
        module.reset();
    }

    korvo::testing::StandInDatabase db;
    std::unique_ptr<TDataModule_Library> module;
};

} // namespace framework_test
