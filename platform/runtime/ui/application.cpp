#include "platform/runtime/ui/application.h"

#include "platform/runtime/silent_abort.h"
#include "platform/runtime/ui/message_box.h"

#include <QCoreApplication>
#include <QWidget>
#include <stdexcept>

namespace platform::runtime {

Application::Application() { setObjectName(QStringLiteral("Application")); }

namespace {
    // A plain pointer, not a static object: nothing frees it behind the
    // module's back at process exit, when QApplication (and any widget it
    // would take along) is already gone. The module frees it in its tear-down.
    Application*& current()
    {
        static Application* app = nullptr;
        return app;
    }
} // namespace

Application& Application::instance()
{
    if (!current())
        current() = new Application;
    return *current();
}

void Application::destroyInstance()
{
    Application* app = current();
    if (!app)
        return;
    app->shutdown();
    current() = nullptr;
    delete app;
}

void Application::setExceptionHandler(ExceptionHandler handler) { m_handler = std::move(handler); }

void Application::handleException(QObject* sender, std::exception_ptr error) noexcept
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort&) {
        // The silent abort ends an action without a word.
    } catch (const std::exception& e) {
        deliver(sender, e);
    } catch (...) {
        const std::runtime_error unknown("Exceção desconhecida");
        deliver(sender, unknown);
    }
}

void Application::deliver(QObject* sender, const std::exception& error) noexcept
{
    try {
        if (m_handler) {
            // Copy: the handler may replace itself while it runs.
            auto handler = m_handler;
            handler(sender, error);
            return;
        }
    } catch (...) {
        // The handler failed; the original error must not be lost.
    }
    try {
        messageDlg(QString::fromUtf8(error.what()), MsgDlgType::Error, MsgButton::OK);
    } catch (...) { }
}

void Application::adopt(QObject* object)
{
    if (!object)
        return;
    m_owned.removeIf([](const QPointer<QObject>& p) { return p.isNull(); });
    m_owned.append(QPointer<QObject>(object));
}

void Application::release(QObject* object)
{
    if (object)
        object->deleteLater();
}

QList<QObject*> Application::ownedObjects() const
{
    QList<QObject*> alive;
    for (const auto& p : m_owned)
        if (p)
            alive.append(p.data());
    return alive;
}

void Application::shutdown()
{
    m_handler = nullptr;
    // Newest first, as an owner frees its components in reverse creation order.
    while (!m_owned.isEmpty()) {
        QPointer<QObject> p = m_owned.takeLast();
        delete p.data();
    }
}

} // namespace platform::runtime
