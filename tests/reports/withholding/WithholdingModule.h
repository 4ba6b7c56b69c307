#pragma once
// The module's data module attached to a fresh stand-in loaded with the
// withholding scenarios, as DBSync leaves it: every query of the forms and
// routines on "Data_Base" runs there.

#include "data/U_Datamodule_Library.h"
#include "tests/support/StandInDatabase.h"

#include <memory>

namespace withholding_test {

struct ModuleDb
{
    explicit ModuleDb(const QStringList& fixtures = { QStringLiteral("withholding_notas") })
        : db(fixtures)
    {
        module = std::make_unique<TDataModule_Library>();
        module->Database1.attach(db.handle());
        DataModule_Library = module.get();
    }
    ~ModuleDb()
    {
        DataModule_Library = nullptr;
        module.reset();
    }

    korvo::testing::StandInDatabase db;
    std::unique_ptr<TDataModule_Library> module;
};

} // namespace withholding_test
