#include "reports/common/ModuleEntry.h"

#include "data/ModuleSession.h"
#include "data/RotinasBanco.h"
#include "data/U_Datamodule_Library.h"
#include "framework/ReportActionGuard.h"
#include "framework/TF_Erro.h"
#include "framework/preview/RelatorioInconsistencia.h"
#include "framework/preview/TF_Preview.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "framework/search/TF_PesquisaGlobal5Report.h"
#include "platform/report/print_dialog.h"
#include "platform/report/printer_device.h"
#include "platform/report/viewer.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/silent_abort.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/form.h"
#include "platform/runtime/ui/message_box.h"
#include "reports/common/HostScriptReport.h"
#include "reports/common/ModuleObjects.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPointer>

#include <cstdio>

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

QDateTime localNow()
{
    return localClock() ? localClock()() : QDateTime::currentDateTime();
}

template <class T>
void freeObject(T*& variable)
{
    T* object = variable;
    variable = nullptr;
    delete object;
}

const char* typeWord(platform::runtime::MsgDlgType type)
{
    switch (type) {
    case platform::runtime::MsgDlgType::Warning:
        return "warning";
    case platform::runtime::MsgDlgType::Error:
        return "error";
    case platform::runtime::MsgDlgType::Confirmation:
        return "confirmation";
    default:
        return "information";
    }
}

void reportMessage(const char* type, const QString& text)
{
    std::fprintf(stdout, "MESSAGE %s \"%s\"\n", type, qPrintable(text));
    std::fflush(stdout);
}

// Without a PDF folder the script drives the print step itself; a PDF file or
// report archive written from there is the action's print, counted once it is
// whole under its name.
void countFilesOfThePrintStep()
{
    platform::report::PrinterDevice::setDialogHandler([](platform::report::PrintRequest& request) {
        platform::report::PrintDialog dialog(request);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        request.printedToFile = [](const QString& file) { korvo::hostscript::addPrinted(file); };
        return true;
    });
}

// Under the demo host's script mode nobody sits at the screen: every message
// box and the error window are written to standard output and answered with
// their default button, a preview reports its page count and closes, and
// printing writes a PDF file into the folder KORVO_PDF_DIR names. The host
// learns which print and preview actions happened (HostScriptReport.h).
void installHostScriptSeams()
{
    if (qEnvironmentVariableIsEmpty("KORVO_HOST_SCRIPT"))
        return;
    TF_Erro::setDisplayListener([](const QString& shown) { reportMessage("error", shown); });
    framework::ReportActionGuard::setStartedListener([] { korvo::hostscript::countAction(); });
    platform::runtime::setMessageBoxHook([](const platform::runtime::MessageBoxRequest& request) {
        reportMessage(typeWord(request.type), request.text);
        if (request.defaultButton != platform::runtime::MsgButton::None)
            return request.defaultButton;
        return request.buttons.isEmpty() ? platform::runtime::MsgButton::OK : request.buttons.first();
    });
    TF_Preview::setModalRunner([](TF_Preview& window) {
        window.show();
        QElapsedTimer clock;
        clock.start();
        while ((!window.Executed || window.ppViewer1->isGenerating()) && clock.elapsed() < 120'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const int pages = window.ppViewer1->pageCount();
        std::fprintf(stdout, "PREVIEW pages=%d\n", pages);
        std::fflush(stdout);
        if (pages > 0)
            korvo::hostscript::countPreview();
        window.close();
    });
    const QString pdfDir = qEnvironmentVariable("KORVO_PDF_DIR");
    if (pdfDir.isEmpty()) {
        countFilesOfThePrintStep();
        return;
    }
    platform::report::PrinterDevice::setDialogHandler(
        [pdfDir](platform::report::PrintRequest& request) {
            QPrinter& printer = request.printer;
            const int pageCount = request.pageCount;
            static int printed = 0;
            const QString path = QDir(pdfDir).filePath(
                QStringLiteral("%1-%2.pdf").arg(korvo::data::moduleName()).arg(++printed));
            QDir().mkpath(pdfDir);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            // Told only once the file is whole and in place; a print that
            // fails shows the error window instead.
            request.printedToFile = [pageCount](const QString& file) {
                std::fprintf(stdout, "PRINTED %s pages=%d\n", qPrintable(file), pageCount);
                std::fflush(stdout);
                korvo::hostscript::addPrinted(file);
            };
            return true;
        });
}

} // namespace

void setLocalClock(std::function<QDateTime()> clock)
{
    localClock() = std::move(clock);
}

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
    installHostScriptSeams();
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
    database.closeDataSets();
    database.close();
    database.attach(handle);
    const QString lines = LeParametrosSessao();
    database.detach();
    QStringList params = lines.split(QLatin1Char('\n'));
    if (!params.isEmpty() && params.last().isEmpty())
        params.removeLast();
    database.params() = params;
    database.attach(handle);

    bool ok = false;
    int language = database.paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    // The translation tables know three languages; anything else is Portuguese.
    if (!ok || language < 1 || language > 3)
        language = 1;
    DataModule_Library->siLangDispatcher_Main->setActive(language);
}

void ExibeRelatorio(platform::runtime::Form* form, bool modal)
{
    QPointer<platform::runtime::Form> guard(form);
    QDateTime server;
    QDateTime local;
    try {
        server = DataServidor();
        local = localNow();
    } catch (...) {
        delete guard.data();
        throw;
    }
    if (!modal) {
        form->show();
        return;
    }
    struct FreeForm {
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
    Application::instance().setExceptionHandler({});
}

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
    if (qApp)
        qApp->setProperty("korvo.exportError", QVariant());
    QString failure;
    try {
        body();
        return;
    } catch (const platform::runtime::SilentAbort&) {
        return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown failure");
    }
    // Nothing may cross into the host: it learns of the failure through the
    // application property and standard error.
    if (qApp)
        qApp->setProperty("korvo.exportError", failure);
    std::fprintf(stderr, "%s: %s\n", exportName, qPrintable(failure));
}

} // namespace korvo::module
