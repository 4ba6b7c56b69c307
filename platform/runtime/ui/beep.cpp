/*
 * Sounds the system beep, or calls the installed hook in its place; the hook lives in one
 * function-local static and starts out empty.
 */
#include "platform/runtime/ui/beep.h"

#include <QApplication>
#include <utility>

namespace platform::runtime {

namespace {
    std::function<void()>& hook()
    {
        static std::function<void()> h;
        return h;
    }
} // namespace

void beep()
{
    if (hook())
        hook()();
    else
        QApplication::beep();
}

std::function<void()> setBeepHook(std::function<void()> h)
{
    return std::exchange(hook(), std::move(h));
}

} // namespace platform::runtime
