#pragma once
// The guard every slot, event override and timer callback of the system runs
// through. No exception may cross Qt's event loop (and a module cannot
// override QApplication::notify), so each entry point catches here: the
// silent abort is swallowed, anything else goes to the module's handler.

#include "platform/runtime/ui/application.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace platform::runtime {

// Runs `f` and routes whatever it throws. Never throws itself.
template <class F> void runGuarded(QObject* sender, F&& f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        Application::instance().handleException(sender, std::current_exception());
    }
}

namespace detail {

    template <class F, class Tuple, std::size_t... I>
    constexpr bool invocableWith(std::index_sequence<I...>)
    {
        return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>;
    }

    // Calls `f` with the longest prefix of the arguments it accepts, as Qt does
    // for a slot that takes fewer arguments than the signal.
    template <std::size_t N, class F, class Tuple> void callWithPrefix(F& f, Tuple&& args)
    {
        if constexpr (invocableWith<F, std::remove_reference_t<Tuple>>(
                          std::make_index_sequence<N> {})) {
            [&]<std::size_t... I>(std::index_sequence<I...>)
            {
                f(std::get<I>(std::forward<Tuple>(args))...);
            }
            (std::make_index_sequence<N> {});
        } else {
            static_assert(N > 0, "the slot accepts none of the signal's argument lists");
            if constexpr (N > 0)
                callWithPrefix<N - 1>(f, std::forward<Tuple>(args));
        }
    }

} // namespace detail

// Wraps a callable for QObject::connect. The wrapper accepts the signal's
// arguments and passes `f` as many of them as it takes.
template <class F> auto safeSlot(QObject* sender, F f)
{
    return [sender = QPointer<QObject>(sender), f = std::move(f)](auto&&... args) mutable -> void {
        runGuarded(sender.data(), [&] {
            detail::callWithPrefix<sizeof...(args)>(
                f, std::forward_as_tuple(std::forward<decltype(args)>(args)...));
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
template <class F> void guardedSingleShot(int msec, QObject* context, F f)
{
    QTimer::singleShot(msec, context, safeSlot(context, std::move(f)));
}

} // namespace platform::runtime
