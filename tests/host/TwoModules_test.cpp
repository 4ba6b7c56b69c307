// Both report modules loaded into one process, on one host connection, as
// the ERP host does: each keeps its own data module, language and shared
// forms; LibExit and unloading leave nothing behind; a second cycle works.

#include "platform/db/connection.h"
#include "reports/common/HostChannel.h"
#include "tests/support/StandInDatabase.h"

#include <QApplication>
#include <QPointer>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

using DBSyncFn = void (*)(void*, platform::db::DBHandle, void*);
using ExportFn = void (*)(void*, bool);
using LibExitFn = void (*)();

// A loaded report library with its three entry points. Only unload() releases the handle, so each
// test decides the moment when the library goes, which is part of what is checked.
struct Module
{
    void* handle = nullptr;
    // These point into the library's code and must not be called after unload(), which leaves them
    // set.
    DBSyncFn dbSync = nullptr;
    ExportFn report = nullptr;
    LibExitFn libExit = nullptr;

    Module(const char* path, const char* exportName)
    {
        // RTLD_NOW resolves the needed functions at once, so a missing one fails here and not in
        // the middle of a report. RTLD_LOCAL keeps a module's symbols out of the lookup for
        // libraries loaded later; both modules export DBSync and LibExit under the same names.
        handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw std::runtime_error(dlerror());
        // A name that is not found leaves a null pointer and does not throw, so a test has to
        // check the pointers before it relies on them.
        dbSync = reinterpret_cast<DBSyncFn>(dlsym(handle, "DBSync"));
        report = reinterpret_cast<ExportFn>(dlsym(handle, exportName));
        libExit = reinterpret_cast<LibExitFn>(dlsym(handle, "LibExit"));
    }
    void unload()
    {
        if (handle)
            dlclose(handle);
        // Cleared so that a second unload() does not close the library twice.
        handle = nullptr;
    }
};

// Looks through the whole application's windows, so it also finds forms created inside a module.
// Gives the first match, or null when there is none.
QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

using korvo::hostchannel::exportError;

class TwoModulesTest : public ::testing::Test
{
protected:
    // Writes the session values a module takes over in DBSync. DBSync empties the table, so this
    // has to be called again before each further DBSync.
    void sessionRows(const QString& language)
    {
        db.exec(QStringLiteral("insert into KORVO.KORVO_SESSION (NAME, C_VALUE, N_VALUE) values "
                               "('*BDE*LANGUAGE', '%1', 1), ('*BDE*DEFAULT COMPANY', '1', 2)")
                    .arg(language));
        db.exec(QStringLiteral("select korvo_pkg_korvo_set_empresa(1)"));
    }

    korvo::testing::StandInDatabase db;
};

TEST_F(TwoModulesTest, EachModuleKeepsItsOwnSessionAndLanguage)
{
    // Both modules are synchronised before either report opens. If they shared the language, the
    // later value 3 would have replaced the FUNRURAL module's 2 by the time its form is built.
    Module rural(KORVO_RURALACQ, "Ex_F_RFunruralConferenciaAquisicaoProducaoRural");
    Module withholding(KORVO_WITHHOLDING, "Ex_F_RImpostoRetidoFonte");
    ASSERT_TRUE(rural.dbSync && rural.report && rural.libExit);
    ASSERT_TRUE(withholding.dbSync && withholding.report && withholding.libExit);
    // Nothing but the three entry points leaves a module.
    EXPECT_EQ(dlsym(rural.handle, "_Z12NomeEmpresad"), nullptr);
    EXPECT_EQ(dlsym(withholding.handle, "DataModule_Library"), nullptr);

    sessionRows(QStringLiteral("2"));
    rural.dbSync(nullptr, db.handle(), nullptr);
    // A failure inside an entry point is left as text in exportError(), so it is read after each
    // call.
    ASSERT_TRUE(exportError().isEmpty()) << qPrintable(exportError());
    // The rows are gone once read, so the second module cannot pick up the language meant for the
    // first.
    EXPECT_EQ(
        db.scalar(QStringLiteral("select count(*) from KORVO.KORVO_SESSION")), QStringLiteral("0"));

    sessionRows(QStringLiteral("3"));
    withholding.dbSync(nullptr, db.handle(), nullptr);
    ASSERT_TRUE(exportError().isEmpty()) << qPrintable(exportError());
    EXPECT_EQ(
        db.scalar(QStringLiteral("select count(*) from KORVO.KORVO_SESSION")), QStringLiteral("0"));

    rural.report(nullptr, false);
    ASSERT_TRUE(exportError().isEmpty()) << qPrintable(exportError());
    withholding.report(nullptr, false);
    ASSERT_TRUE(exportError().isEmpty()) << qPrintable(exportError());

    // A QPointer turns null when its widget is destroyed. The checks after unloading depend on
    // that, as a plain pointer would dangle there.
    QPointer<QWidget> ruralForm
        = topLevel(QStringLiteral("F_RFunruralConferenciaAquisicaoProducaoRural"));
    QPointer<QWidget> withholdingForm = topLevel(QStringLiteral("F_RImpostoRetidoFonte"));
    ASSERT_FALSE(ruralForm.isNull());
    ASSERT_FALSE(withholdingForm.isNull());
    EXPECT_TRUE(ruralForm->isVisible());
    // The withholding module's language 3 did not reach the FUNRURAL module.
    auto* visualiza = ruralForm->findChild<QAbstractButton*>(QStringLiteral("B_Visualiza"));
    ASSERT_NE(visualiza, nullptr);
    EXPECT_EQ(visualiza->text(), QStringLiteral("&Ver"));

    rural.libExit();
    withholding.libExit();
    EXPECT_TRUE(exportError().isEmpty()) << qPrintable(exportError());
    // Modeless forms stay with their module until it is unloaded.
    EXPECT_FALSE(ruralForm.isNull());
    withholding.unload();
    rural.unload();
    EXPECT_TRUE(ruralForm.isNull());
    EXPECT_TRUE(withholdingForm.isNull());
}

TEST_F(TwoModulesTest, ASecondCycleAndAnUnloadWithoutLibExit)
{
    // Cycle 0 calls LibExit before unloading, cycle 1 only unloads. The library is loaded anew
    // each time, and the session rows are written again because DBSync removed them.
    for (int cycle = 0; cycle < 2; ++cycle) {
        Module rural(KORVO_RURALACQ, "Ex_F_RFunruralConferenciaAquisicaoProducaoRural");
        sessionRows(QStringLiteral("1"));
        rural.dbSync(nullptr, db.handle(), nullptr);
        ASSERT_TRUE(exportError().isEmpty()) << qPrintable(exportError());
        rural.report(nullptr, false);
        ASSERT_TRUE(exportError().isEmpty()) << qPrintable(exportError());
        QPointer<QWidget> form
            = topLevel(QStringLiteral("F_RFunruralConferenciaAquisicaoProducaoRural"));
        ASSERT_FALSE(form.isNull()) << "cycle " << cycle;
        if (cycle == 0)
            rural.libExit();
        // The second cycle unloads without LibExit: the module still frees its objects.
        rural.unload();
        // This also guards the next cycle: a form left over would have the same object name, and
        // topLevel() could return it in place of the new one.
        EXPECT_TRUE(form.isNull()) << "cycle " << cycle;
    }
}

TEST_F(TwoModulesTest, AFailedDBSyncIsReportedNotThrown)
{
    Module rural(KORVO_RURALACQ, "Ex_F_RFunruralConferenciaAquisicaoProducaoRural");
    // Without the session table DBSync has nothing to read and must fail. The error has to arrive
    // as text, and LibExit and unloading must still work after it.
    db.exec(QStringLiteral("drop table KORVO.KORVO_SESSION"));
    rural.dbSync(nullptr, db.handle(), nullptr);
    EXPECT_FALSE(exportError().isEmpty());
    rural.libExit();
    rural.unload();
}

} // namespace
