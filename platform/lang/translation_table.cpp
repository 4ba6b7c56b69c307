/*
 * Stores rows of texts in three languages and pushes the matching column into a form's widgets. A
 * dispatcher's signal leads to apply, which sets captions, then hints, then the message words, and
 * last records the language. Texts added with addText are not pushed: the form's code fetches them
 * through text(), which reads that recorded language.
 */
#include "platform/lang/translation_table.h"

#include "platform/lang/language_dispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace platform::lang {

const QString& Translated::in(int language) const
{
    switch (TranslationTable::column(language)) {
    case 1:
        return spanish;
    case 2:
        return english;
    default:
        return portuguese;
    }
}

TranslationTable::TranslationTable(QWidget* form)
    : QObject(form)
    , m_form(form)
{
    setObjectName(QStringLiteral("TranslationTable"));
}

int TranslationTable::column(int language)
{
    // Languages 1, 2 and 3 give columns 0, 1 and 2; 0 or 7 gives column 0.
    return language >= 1 && language <= 3 ? language - 1 : 0;
}

// Only stores the row: one added after a dispatcher is attached shows at the next apply.
void TranslationTable::addCaption(const QString& key, const Translated& text)
{
    m_captions.append({ key, text });
}

void TranslationTable::addHint(const QString& key, const Translated& text)
{
    m_hints.append({ key, text });
}

void TranslationTable::addText(const QString& key, const Translated& text)
{
    m_texts.insert(key, text);
}

QString TranslationTable::text(const QString& key) const
{
    const auto found = m_texts.constFind(key);
    return found == m_texts.constEnd() ? QString() : found->in(m_applied);
}

void TranslationTable::setMessageWords(const std::array<platform::runtime::MessageWords, 3>& words)
{
    m_words = words;
    m_hasWords = true;
}

void TranslationTable::setDispatcher(LanguageDispatcher* dispatcher)
{
    // Dropped first so that the table never follows two dispatchers. Detaching with null leaves
    // the texts last applied in place.
    disconnect(m_connection);
    m_dispatcher = dispatcher;
    if (!dispatcher)
        return;
    m_connection = connect(dispatcher, &LanguageDispatcher::activeChanged, this,
        [this](int language) { apply(language); });
    apply(dispatcher->active());
}

static QString shortClassName(const QObject* o)
{
    // Qt reports the name with its namespaces, while caption keys are compared without them:
    // "a::b::Form" becomes "Form".
    const QString name = QString::fromLatin1(o->metaObject()->className());
    const int colons = name.lastIndexOf(QStringLiteral("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

void TranslationTable::setCaption(const QString& key, const QString& text)
{
    if (!m_form)
        return;
    const bool formClass
        = m_formClassCheck ? m_formClassCheck(m_form, key) : key == shortClassName(m_form);
    // Tested before the child search, so a key that matches the form's class never reaches a child
    // of the same name.
    if (formClass) {
        m_form->setWindowTitle(text);
        return;
    }
    // Searches children at all depths; a key without a match is skipped, so a table may hold rows
    // for widgets the form lacks.
    QObject* target = m_form->findChild<QObject*>(key);
    if (!target)
        return;
    // Each kind of target has its own setter for the visible text. A plain widget takes a caption
    // only when it is a window.
    if (auto* b = qobject_cast<QAbstractButton*>(target))
        b->setText(text);
    else if (auto* a = qobject_cast<QAction*>(target))
        a->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(target))
        l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(target))
        g->setTitle(text);
    else if (auto* w = qobject_cast<QWidget*>(target); w && w->isWindow())
        w->setWindowTitle(text);
}

void TranslationTable::setHint(const QString& key, const QString& text)
{
    if (!m_form)
        return;
    QObject* target = m_form->findChild<QObject*>(key);
    // The cast gives null for a null target, so an unknown key falls through both branches.
    if (auto* w = qobject_cast<QWidget*>(target))
        w->setToolTip(text);
    else if (auto* a = qobject_cast<QAction*>(target))
        a->setToolTip(text);
}

void TranslationTable::apply(int language)
{
    for (const auto& [key, text] : m_captions)
        setCaption(key, text.in(language));
    for (const auto& [key, text] : m_hints)
        setHint(key, text.in(language));
    if (m_hasWords)
        platform::runtime::setMessageWords(m_words[column(language)]);
    // From here text() answers in the new language. The number is kept as given, even outside
    // 1..3, and mapped to a column at each lookup.
    m_applied = language;
}

} // namespace platform::lang
