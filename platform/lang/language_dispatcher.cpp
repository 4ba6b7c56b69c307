/*
 * Holds the active language number and announces a change first to the plain callbacks, in the
 * order they were added, then through the Qt signal. The number is stored beforehand, so the first
 * callback already reads the new one from active().
 */
#include "platform/lang/language_dispatcher.h"

namespace platform::lang {

LanguageDispatcher::LanguageDispatcher(QObject* parent)
    : QObject(parent)
{ }

QStringList LanguageDispatcher::languageNames() const
{
    return { QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English") };
}

void LanguageDispatcher::setActive(int language)
{
    if (language == m_active)
        return;
    m_active = language;
    // A listener may remove itself (or others) while being told.
    const auto listeners = m_listeners;
    // A listener removed during this loop is still called if its turn comes later, because the
    // copy keeps it.
    for (const auto& [id, listener] : listeners)
        listener(language);
    emit activeChanged(language);
}

int LanguageDispatcher::addListener(std::function<void(int)> listener)
{
    const int id = m_nextId++;
    m_listeners.append({ id, std::move(listener) });
    return id;
}

void LanguageDispatcher::removeListener(int id)
{
    m_listeners.removeIf([id](const auto& entry) { return entry.first == id; });
}

} // namespace platform::lang
