/*
 * Keeps at most one Qt catalogue installed on the application, chosen by the dispatcher's active
 * language. The old catalogue goes before the next is looked for, so each early return in apply
 * leaves this object with none and installed() empty.
 */
#include "platform/lang/qt_translations.h"

#include "platform/lang/language_dispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform::lang {

QString qtLocaleName(int language)
{
    switch (language) {
    case LanguageDispatcher::English:
        return {};
    case LanguageDispatcher::Spanish:
        return QStringLiteral("es");
    default:
        return QStringLiteral("pt_BR");
    }
}

QtTranslations::QtTranslations(LanguageDispatcher& dispatcher, QObject* parent)
    : QObject(parent)
{
    connect(&dispatcher, &LanguageDispatcher::activeChanged, this,
        [this](int language) { apply(language); });
    // The signal reports only later changes, so the current language is applied here.
    apply(dispatcher.active());
}

QtTranslations::~QtTranslations() = default; // QTranslator removes itself from the application

void QtTranslations::apply(int language)
{
    // Destroying the translator also takes it out of the application.
    m_translator.reset();
    m_installed.clear();
    const QString locale = qtLocaleName(language);
    if (locale.isEmpty() || !QCoreApplication::instance())
        return;
    const QString catalogue = QStringLiteral("qtbase_") + locale;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning("Qt's own texts stay in English: %s.qm is not in %s", qPrintable(catalogue),
            qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        return;
    }
    // The application does not take ownership: the translator must live on in m_translator, and a
    // refused one is destroyed on return.
    if (!QCoreApplication::installTranslator(translator.get()))
        return;
    m_translator = std::move(translator);
    m_installed = catalogue;
}

} // namespace platform::lang
