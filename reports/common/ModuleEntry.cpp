/*
 * Runs a report module's life inside a host process. IniciaBiblioteca() creates the shared forms
 * and the data module, which DBSync() then ties to the host's connection; ExibeRelatorio() shows a
 * report, and LibExit() and FinalizaBiblioteca() take things down. The global pointers are the
 * shared state: they are dereferenced without a null check, so DBSync() needs IniciaBiblioteca()
 * before it and cannot follow LibExit(). runExport() wraps an export's body so that exceptions
 * stop there.
 */
#include "reports/common/ModuleEntry.h"

#include "data/ModuleSession.h"
#include "data/RotinasBanco.h"
#include "data/U_Datamodule_Library.h"
#include "framework/TF_Erro.h"
#include "framework/preview/RelatorioInconsistencia.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "framework/search/TF_PesquisaGlobal5Report.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/silent_abort.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/form.h"
#include "platform/runtime/ui/message_box.h"
#include "reports/common/HostChannel.h"
#include "reports/common/HostScriptMode_p.h"
#include "reports/common/ModuleObjects.h"

#include <QPointer>

#include <cstdio>

// Plain pointers to forms made through the application object; both tear-down functions reset
// them, except that LibExit() leaves F_PesquisaGlobal5Report set.
TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;
TF_Erro* F_Erro = nullptr;

using platform::runtime::Application;

namespace korvo::module {

namespace {

    std::function<QDateTime()>& localClock()
    {
        static std::function<QDateTime()> clock;
        return clock;
    }

    // An empty function, the initial state, means the system clock; setLocalClock({}) goes back to
    // it.
    QDateTime localNow() { return localClock() ? localClock()() : QDateTime::currentDateTime(); }

    // Clears the variable before deleting, so code run by the destructor finds null and not a
    // half-destroyed object. A null pointer is accepted, which makes a repeated call harmless.
    template <class T> void freeObject(T*& variable)
    {
        T* object = variable;
        variable = nullptr;
        delete object;
    }

} // namespace

void setLocalClock(std::function<QDateTime()> clock) { localClock() = std::move(clock); }

// The limit is 10,800,000 ms either way: server 12:00 against local 09:00 passes, one millisecond
// more does not. Both sides are instants since the epoch, so differing time zones do not count as
// a gap.
bool clocksTooFarApart(const QDateTime& server, const QDateTime& local)
{
    // Whole milliseconds, so that exactly three hours passes.
    const qint64 delta = server.toMSecsSinceEpoch() - local.toMSecsSinceEpoch();
    return delta > 10'800'000 || delta < -10'800'000;
}

void IniciaBiblioteca(const QString& moduleName)
{
    korvo::data::setModuleName(moduleName);
    RelatorioInconsistencia::install();
    // Installed before the forms are created, so that a message box raised while they are being
    // built is already answered by the script.
    installHostScriptMode();
    auto& app = Application::instance();
    auto& session = korvo::data::moduleSession();
    F_PesquisaGlobal = app.createForm<TF_PesquisaGlobal>(session);
    F_PesquisaGlobal->setObjectName(QStringLiteral("F_PesquisaGlobal"));
    F_PesquisaGlobal2 = app.createForm<TF_PesquisaGlobal2>(session);
    F_PesquisaGlobal2->setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    F_PesquisaGlobal5 = app.createForm<TF_PesquisaGlobal5>(session);
    F_PesquisaGlobal5->setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    F_PesquisaGlobal5Report = app.createForm<TF_PesquisaGlobal5Report>(session);
    F_PesquisaGlobal5Report->setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    F_Erro = app.createForm<TF_Erro>();
    F_Erro->setObjectName(QStringLiteral("F_Erro"));
    // The data module last: the report forms' translation follows its dispatcher.
    DataModule_Library = app.createForm<TDataModule_Library>();
    platform::runtime::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void DBSync(platform::db::DBHandle handle)
{
    F_Erro->installAsExceptionHandler();
    auto& database = DataModule_Library->Database1;
    // The previous connection is wound down before the host's handle is attached.
    database.closeDataSets();
    database.close();
    // The handle is attached twice: first to read the session parameters, then again once params()
    // holds them.
    database.attach(handle);
    const QString lines = LeParametrosSessao();
    database.detach();
    QStringList params = lines.split(QLatin1Char('\n'));
    // Text ending in a line break splits with an empty last entry: "A=1\nB=2\n" gives three parts,
    // of which two are kept. Empty text gives one empty part and ends as an empty list.
    if (!params.isEmpty() && params.last().isEmpty())
        params.removeLast();
    database.params() = params;
    database.attach(handle);

    bool ok = false;
    // Blanks around the number are accepted, so " 2 " selects 2; an empty or non-numeric value
    // leaves ok false.
    int language = database.paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    // The translation tables know three languages; anything else is Portuguese.
    if (!ok || language < 1 || language > 3)
        language = 1;
    DataModule_Library->siLangDispatcher_Main->setActive(language);
}

void ExibeRelatorio(platform::runtime::Form* form, bool modal)
{
    // Becomes null if the form is destroyed by other means, so the deletes below cannot free it
    // twice.
    QPointer<platform::runtime::Form> guard(form);
    QDateTime server;
    QDateTime local;
    try {
        server = DataServidor();
        local = localNow();
    } catch (...) {
        // The form was handed over to this function, so it is freed here before the error goes on
        // to the caller. This covers the modeless case too, as the clocks are read for both.
        delete guard.data();
        throw;
    }
    // Leaves before FreeForm exists, so a modeless form stays alive; the clocks are not compared
    // for it.
    if (!modal) {
        form->show();
        return;
    }
    // Frees the form on each way out from here: the refused show, the normal close and an
    // exception from showModal(). It refers to guard, which is declared earlier and therefore
    // outlives it.
    struct FreeForm
    {
        QPointer<platform::runtime::Form>& form;
        ~FreeForm() { delete form.data(); }
    } freeForm { guard };
    if (clocksTooFarApart(server, local)) {
        platform::runtime::messageDlg(kClockSkewMessage, platform::runtime::MsgDlgType::Warning,
            platform::runtime::MsgButton::OK);
        return;
    }
    form->showModal();
}

void LibExit()
{
    freeObject(F_PesquisaGlobal);
    freeObject(F_PesquisaGlobal2);
    freeObject(F_PesquisaGlobal5);
    freeObject(F_Erro);
    freeObject(DataModule_Library);
    // Drops the handler that DBSync() installed through F_Erro, since that window no longer
    // exists.
    Application::instance().setExceptionHandler({});
}

// Only clears the pointers, because the application object deletes the forms it still owns.
// Clearing comes first so that nothing run during that deletion follows a stale pointer.
void FinalizaBiblioteca()
{
    F_PesquisaGlobal5Report = nullptr;
    F_PesquisaGlobal = nullptr;
    F_PesquisaGlobal2 = nullptr;
    F_PesquisaGlobal5 = nullptr;
    F_Erro = nullptr;
    DataModule_Library = nullptr;
    Application::destroyInstance();
}

void runExport(const char* exportName, const std::function<void()>& body) noexcept
{
    // Cleared first, so the host does not take an earlier call's failure for this one's.
    korvo::hostchannel::setExportError({});
    QString failure;
    try {
        body();
        return;
    } catch (const platform::runtime::SilentAbort&) {
        // A silent abort is a deliberate stop: the export error stays empty and the host sees a
        // call that ran through.
        return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown failure");
    }
    // Nothing may cross into the host: it learns of the failure through the
    // host channel and standard error.
    korvo::hostchannel::setExportError(failure);
    std::fprintf(stderr, "%s: %s\n", exportName, qPrintable(failure));
}

} // namespace korvo::module
