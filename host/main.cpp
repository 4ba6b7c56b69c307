// korvo-host: plays the ERP host program that loads a report module. It opens
// the database, writes the module's session rows, loads the module, hands it
// the connection (DBSync), calls its report export and unloads it. With
// --archive it shows a report archive in the preview window instead.

#include "erp/server.h"
#include "host/ArchiveWindow.h"
#include "host/HostOptions.h"
#include "host/ScriptRunner.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/sqlite_stand_in.h"
#include "reports/common/HostChannel.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <dlfcn.h>

namespace {

using DBSyncFn = void (*)(void*, platform::db::DBHandle, void*);
using ExportFn = void (*)(void*, bool);
using LibExitFn = void (*)();

// The first of these names that the module exports is the one called, so array order decides
// should a module have both.
const char* const kReportExports[]
    = { "Ex_F_RFunruralConferenciaAquisicaoProducaoRural", "Ex_F_RImpostoRetidoFonte" };

// Goes to standard error, because standard output carries the script's SHOW and SNAPSHOT lines.
// The text is passed as an argument to a fixed format, so a percent sign in a path or driver
// message prints as it is.
void complain(const QString& text) { std::fprintf(stderr, "korvo-host: %s\n", qPrintable(text)); }

// The rows a host writes for a module's connection: the module reads and
// deletes them in DBSync.
void writeSessionRows(platform::db::Database& database, const korvo::host::HostOptions& options)
{
    // One statement is set once and run again for each row with new parameter values. It needs an
    // attached database, so main calls this after attach() and before the module's DBSync.
    platform::db::Query query(database);
    query.sql() = QStringList { QStringLiteral(
        "insert into korvo.korvo_session (name, c_value, n_value) values (:name, :value, :n)") };
    const QList<QPair<QString, QString>> rows = {
        { QStringLiteral("*BDE*LANGUAGE"), QString::number(options.language) },
        { QStringLiteral("*BDE*DEFAULT COMPANY"), QString::number(options.company) },
        { QStringLiteral("*BDE*SERVER NAME"), QStringLiteral("KORVO") },
        { QStringLiteral("*BDE*USER NAME"),
            options.user.isEmpty() ? QStringLiteral("KORVO") : options.user },
        { QStringLiteral("*BDE*NET PROTOCOL"), QStringLiteral("TNS") },
    };
    // Numbers the rows in list order, 1 for the language up to 5 for the net protocol.
    int n = 1;
    for (const auto& row : rows) {
        query.paramByName(QStringLiteral("name")).setAsString(row.first);
        query.paramByName(QStringLiteral("value")).setAsString(row.second);
        query.paramByName(QStringLiteral("n")).setAsInteger(n++);
        query.execSQL();
    }
    // Replaces the insert text in the same query, so the parameter set below is the block's own
    // :empresa.
    query.sql()
        = QStringList { QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;") };
    query.paramByName(QStringLiteral("empresa")).setAsFloat(options.company);
    query.execSQL();
}

} // namespace

int main(int argc, char** argv)
{
    // Built before the options are read, because Qt takes its own switches (such as -platform) out
    // of the list that arguments() returns. mid(1) then drops the program name.
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("korvo-host"));

    QString error;
    const auto options = korvo::host::parseHostOptions(app.arguments().mid(1), error);
    if (!options) {
        complain(error);
        std::fputs(qPrintable(korvo::host::hostUsage()), stderr);
        return 2;
    }

    QList<korvo::host::ScriptStep> steps;
    if (!options->scriptPath.isEmpty()) {
        QFile file(options->scriptPath);
        if (!file.open(QIODevice::ReadOnly)) {
            complain(QStringLiteral("cannot read the script %1").arg(options->scriptPath));
            return 2;
        }
        steps = korvo::host::parseScript(QString::fromUtf8(file.readAll()), error);
        if (!error.isEmpty()) {
            complain(QStringLiteral("script: ") + error);
            return 2;
        }
        // Message boxes, previews and prints of the module report to standard
        // output instead of waiting for a person.
        korvo::hostchannel::setScriptMode();
    }
    // Set before the archive branch, so an archive shown in the preview gets the same PDF folder
    // and script mode as a module would.
    if (!options->pdfDir.isEmpty())
        korvo::hostchannel::setPdfFolder(options->pdfDir);
    // Archive mode ends here, before any database or module is touched. The last argument tells
    // whether a script was given at all: one holding only '#' lines yields no steps but still
    // passes true.
    if (!options->archive.isEmpty())
        return korvo::host::showArchive(options->archive, steps, !options->scriptPath.isEmpty());

    erp::installServer();
    // Declared ahead of the session and the database so that it is destroyed after them. On an
    // early return the database can then still close its queries on a live connection.
    std::unique_ptr<platform::db::Connection> connection;
    platform::db::Session session(QStringLiteral("Host"), QStringLiteral("host/"));
    platform::db::Database database(session, QStringLiteral("Host"));
    try {
        if (!QFile::exists(options->database)) {
            complain(QStringLiteral("no database at %1 (create one with korvo-erp create)")
                         .arg(options->database));
            return 2;
        }
        connection = platform::db::openSqlite(options->database, options->user);
        // The offset is passed in days. Dividing by 86400.0 keeps the fraction: 43200 seconds
        // become 0.5, where an integer division would give 0.
        if (options->clockOffsetSeconds != 0)
            platform::db::sqlite::setClockOffset(
                *connection, options->clockOffsetSeconds / 86400.0);
        database.attach(connection.get());
        writeSessionRows(database, *options);
    } catch (const std::exception& e) {
        complain(QString::fromUtf8(e.what()));
        return 2;
    }

    // RTLD_NOW resolves the module's functions at load time, so a missing one is reported here and
    // not in the middle of a report. RTLD_LOCAL keeps its symbols from libraries loaded later.
    void* module = dlopen(options->modulePath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        complain(QStringLiteral("cannot load %1: %2")
                     .arg(options->modulePath, QString::fromLocal8Bit(dlerror())));
        return 3;
    }
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(module, "DBSync"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(module, "LibExit"));
    // Stays null when neither export name is found, which the check below treats like a missing
    // DBSync or LibExit.
    ExportFn report = nullptr;
    for (const char* name : kReportExports)
        if (!report)
            report = reinterpret_cast<ExportFn>(dlsym(module, name));
    if (!dbSync || !libExit || !report) {
        complain(QStringLiteral(
            "%1 is not a report module (DBSync, LibExit or the report export missing)")
                     .arg(options->modulePath));
        dlclose(module);
        return 3;
    }

    korvo::host::ScriptRunner runner(steps);
    // The exit status is 2 for options, script or database, 3 for the module, 4 for a failed
    // export, 5 for the script and 6 for missing output. The first failure wins: later checks keep
    // a status that is not 0.
    int status = 0;
    dbSync(nullptr, connection.get(), nullptr);
    // The exports return nothing, so a failure inside the module is learned only through the host
    // channel, read after each of the two calls.
    if (!korvo::hostchannel::exportError().isEmpty()) {
        complain(QStringLiteral("DBSync failed: ") + korvo::hostchannel::exportError());
        status = 4;
    } else {
        // Started before the export is called, since a modal report holds this thread until its
        // window closes and the steps have to run inside that window's loop.
        if (!steps.isEmpty()) {
            runner.closeWindowsWhenDone();
            runner.start();
        }
        report(nullptr, !options->modeless);
        if (!korvo::hostchannel::exportError().isEmpty()) {
            complain(
                QStringLiteral("the report export failed: ") + korvo::hostchannel::exportError());
            status = 4;
        } else if (options->modeless) {
            // The form lives on; the host's loop runs until its last window closes.
            QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
            app.exec();
        }
    }
    // Also reached when DBSync failed and the runner was never started; the message is printed
    // then, but the status stays 4.
    if (!runner.finished() && !steps.isEmpty()) {
        complain(QStringLiteral("the script did not run to its end"));
        status = status ? status : 5;
    }
    if (!runner.errors().isEmpty())
        status = status ? status : 5;
    if (!steps.isEmpty()) {
        // Every print or preview the script started must have printed a file
        // or shown pages; one that ended in an error or a refusal did not.
        const auto outcome = korvo::hostchannel::outcome();
        // A printed file counts only when it has content; QFileInfo gives size 0 for a file that
        // does not exist. With 3 actions, 1 preview and 2 printed files of which one is empty,
        // happened is 2, so 1 of 3 is reported.
        int happened = outcome.previews;
        for (const QString& pdf : outcome.printed)
            if (QFileInfo(pdf).size() > 0)
                ++happened;
        if (outcome.actions > happened) {
            complain(QStringLiteral(
                "%1 of the script's %2 print or preview actions printed or showed nothing")
                         .arg(outcome.actions - happened)
                         .arg(outcome.actions));
            status = status ? status : 6;
        }
    }

    // The order matters. LibExit is code of the module and must run before dlclose unmaps it, and
    // the connection the module was handed outlives both. detach() closes the host's queries
    // before the connection they use is destroyed.
    libExit();
    dlclose(module);
    database.detach();
    connection.reset();
    return status;
}
