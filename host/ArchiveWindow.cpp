/*
 * Shows a stored report in the preview window and turns the outcome into an exit status. Under a
 * script, the modal runner set here receives the window, prints its page count and runs the steps
 * inside its modal loop. Failed steps and errors from the window's own actions gather in separate
 * lists, and an entry in either gives status 5.
 */
#include "host/ArchiveWindow.h"

#include "framework/preview/TF_Preview.h"
#include "platform/report/viewer.h"
#include "platform/runtime/ui/application.h"

#include <cstdio>
#include <exception>

namespace korvo::host {

namespace {

    // Nobody sits at the screen under a script: a failure of the window's own
    // actions (printing the archive again, say) is written out, not shown.
    void reportErrorsToStandardOutput(QStringList& errors)
    {
        platform::runtime::Application::instance().setExceptionHandler(
            [&errors](QObject*, const std::exception& error) {
                std::fprintf(stdout, "MESSAGE error \"%s\"\n", error.what());
                std::fflush(stdout);
                errors << QString::fromUtf8(error.what());
            });
    }

} // namespace

int showArchive(const QString& fileName, const QList<ScriptStep>& steps, bool scripted)
{
    ScriptRunner runner(steps);
    QStringList errors;
    int pages = 0;
    if (scripted) {
        reportErrorsToStandardOutput(errors);
        TF_Preview::setModalRunner([&](TF_Preview& window) {
            pages = window.ppViewer1->pageCount();
            std::fprintf(stdout, "PREVIEW pages=%d\n", pages);
            std::fflush(stdout);
            // Both calls come before showModal, which blocks: start() only queues the first step,
            // and the modal loop then runs it.
            runner.closeWindowsWhenDone();
            runner.start();
            window.showModal();
        });
    }
    int status = 0;
    try {
        TF_Preview window;
        window.ExecuteArchive(fileName);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "korvo-host: %s\n", error.what());
        status = 2;
    }
    // The runner captured this function's locals by reference, so it must not stay installed after
    // the return.
    TF_Preview::setModalRunner({});
    platform::runtime::Application::destroyInstance();
    if (status == 0 && scripted) {
        if (!runner.finished()) {
            std::fprintf(stderr, "korvo-host: the script did not run to its end\n");
            status = 5;
        } else if (!runner.errors().isEmpty() || !errors.isEmpty()) {
            status = 5;
        }
    }
    return status;
}

} // namespace korvo::host
