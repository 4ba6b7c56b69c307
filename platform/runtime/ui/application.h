#pragma once
// The module's application object: owner of the module-wide objects, creator
// of forms and holder of the exception handler. Each report module links this
// library statically with hidden visibility, so every module gets its own
// instance, handler and registries even when two modules share one process.

#include <QList>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <utility>

namespace platform::runtime {

class Application : public QObject
{
    Q_OBJECT
public:
    // Receives every exception that leaves an event handler of the module's
    // screens, except the silent abort. `sender` is the object whose event was
    // running (may be null).
    using ExceptionHandler = std::function<void(QObject* sender, const std::exception& error)>;

    static Application& instance();

    void setExceptionHandler(ExceptionHandler handler);
    bool hasExceptionHandler() const { return static_cast<bool>(m_handler); }

    // Routes one caught exception: the silent abort is swallowed; anything
    // else goes to the handler, or to a plain error box while none is
    // installed (or when the handler itself fails). Never throws.
    void handleException(QObject* sender, std::exception_ptr error) noexcept;

    // Makes the application object the owner of `object`: it is deleted by
    // shutdown() unless it was deleted before.
    void adopt(QObject* object);

    // Creates a form (or any QObject) owned by the application object.
    template <class T, class... Args> T* createForm(Args&&... args)
    {
        T* form = new T(std::forward<Args>(args)...);
        adopt(form);
        return form;
    }

    // Deferred free: the object goes when control returns to the event loop.
    static void release(QObject* object);

    QList<QObject*> ownedObjects() const;

    // Module unload: deletes every owned object still alive and drops the
    // handler. Safe to call more than once.
    void shutdown();

    // The module's tear-down: shuts the instance down and frees it (an
    // unloaded module would otherwise lose it). A later instance() makes a
    // fresh one. Safe to call when there is none.
    static void destroyInstance();

private:
    Application();
    void deliver(QObject* sender, const std::exception& error) noexcept;

    ExceptionHandler m_handler;
    QList<QPointer<QObject>> m_owned;
};

} // namespace platform::runtime
