#pragma once
// The guard every slot, event override and timer callback of the system runs
// through. No exception may cross Qt's event loop (and a module cannot
// override QApplication::notify), so each entry point catches here: the
// silent abort is swallowed, anything else goes to the module's handler.

#include "platform/runtime/ui/application.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <type_traits>
#include <utility>

namespace platform::runtime {

// Runs `f` and routes whatever it throws. Never throws itself.
template <class F>
void runGuarded(QObject* sender, F&& f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        Application::instance().handleException(sender, std::current_exception());
    }
}

// Wraps a callable for QObject::connect. The wrapper accepts the signal's
// arguments and passes them on when `f` takes them, or calls `f()` otherwise.
template <class F>
auto safeSlot(QObject* sender, F f)
{
    return [sender = QPointer<QObject>(sender), f = std::move(f)](auto&&... args) mutable {
        runGuarded(sender.data(), [&] {
            if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                f(std::forward<decltype(args)>(args)...);
            else
                f();
        });
    };
}

// connect() with the guard: `context` owns the connection and is reported as
// the sender of a routed exception.
template <class Sender, class Signal, class F>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context, F f)
{
    return QObject::connect(sender, signal, context, safeSlot(sender, std::move(f)));
}

// A single-shot timer whose callback runs guarded; it is dropped when
// `context` dies first.
template <class F>
void guardedSingleShot(int msec, QObject* context, F f)
{
    QTimer::singleShot(msec, context, safeSlot(context, std::move(f)));
}

} // namespace platform::runtime
