#pragma once
// The module's language dispatcher: three languages, one active; translation
// tables listen to it and re-apply their column when the active one changes.

#include <QObject>
#include <QStringList>
#include <functional>

namespace platform::lang {

class LanguageDispatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int Portuguese = 1;
    static constexpr int Spanish = 2;
    static constexpr int English = 3;

    explicit LanguageDispatcher(QObject* parent = nullptr);

    // {"Portuguese", "Spanish", "English"}: language n is entry n-1.
    QStringList languageNames() const;
    int languageCount() const { return 3; }

    int active() const { return m_active; }
    // Any value is stored as given (a host may send a language the tables do
    // not know; they then keep their first column). Listeners hear of real
    // changes only.
    void setActive(int language);

    // Plain callbacks for code that is not a QObject; the id removes one.
    int addListener(std::function<void(int language)> listener);
    void removeListener(int id);

signals:
    void activeChanged(int language);

private:
    int m_active = Portuguese;
    int m_nextId = 1;
    QList<std::pair<int, std::function<void(int)>>> m_listeners;
};

} // namespace platform::lang
