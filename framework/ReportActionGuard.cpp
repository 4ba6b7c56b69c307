/*
 * Runs one report action at a time, with a flag per guard object and one start listener shared by
 * the guards.
 */
#include "framework/ReportActionGuard.h"

#include "platform/runtime/silent_abort.h"
#include "platform/runtime/ui/form.h"

namespace framework {

namespace {
    std::function<void()>& startedListener()
    {
        static std::function<void()> listener;
        return listener;
    }
} // namespace

void ReportActionGuard::setStartedListener(std::function<void()> listener)
{
    startedListener() = std::move(listener);
}

void ReportActionGuard::run(platform::runtime::Form& form, QObject* sender, const Handler& handler)
{
    // Comes before the flag test, so a refused click also takes the focus from the control.
    form.clearActiveControl();
    if (m_running)
        throw platform::runtime::SilentAbort();
    m_running = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset { m_running };
    // The reset is already armed, so an exception from the listener clears the flag and skips the
    // handler.
    if (startedListener())
        startedListener()();
    if (handler)
        handler(sender);
}

} // namespace framework
