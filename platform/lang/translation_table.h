#pragma once
// A form's translation table: captions, hints and the words of the standard
// message boxes in the dispatcher's three languages. It follows a dispatcher:
// attached, it applies the active column at once and again on every change.
//
// Keys name children of the form by object name. A caption keyed by a class
// name is the form's own caption, and applies only to a form of exactly that
// class: a descendant keeps the caption it gives itself.
//
// A language outside 1..3 selects the first (design) column.

#include "platform/runtime/ui/message_box.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class QWidget;

namespace platform::lang {

class LanguageDispatcher;

// One entry in the three languages, in dispatcher order.
struct Translated
{
    QString portuguese;
    QString spanish;
    QString english;

    const QString& in(int language) const;
};

class TranslationTable : public QObject
{
    Q_OBJECT
public:
    explicit TranslationTable(QWidget* form);

    void addCaption(const QString& key, const Translated& text);
    void addHint(const QString& key, const Translated& text);
    // A text the form's code asks for (a message), by key.
    void addText(const QString& key, const Translated& text);
    // The text of `key` in the language last applied (the design column
    // before any); empty for an unknown key.
    QString text(const QString& key) const;
    // Without message words the table leaves the message boxes alone.
    void setMessageWords(const std::array<platform::runtime::MessageWords, 3>& words);

    // Decides whether the form is exactly the class a caption row names.
    // The default compares the class name Qt reports, which a descendant
    // without Q_OBJECT shares with its base; a form can give a stricter test.
    using FormClassCheck = std::function<bool(const QWidget* form, const QString& className)>;
    void setFormClassCheck(FormClassCheck check) { m_formClassCheck = std::move(check); }

    // Follows `dispatcher` from now on (null detaches).
    void setDispatcher(LanguageDispatcher* dispatcher);
    LanguageDispatcher* dispatcher() const { return m_dispatcher; }

    void apply(int language);
    int appliedLanguage() const { return m_applied; }

    static int column(int language);

private:
    void setCaption(const QString& key, const QString& text);
    void setHint(const QString& key, const QString& text);

    QPointer<QWidget> m_form;
    FormClassCheck m_formClassCheck;
    QPointer<LanguageDispatcher> m_dispatcher;
    QMetaObject::Connection m_connection;
    QList<std::pair<QString, Translated>> m_captions;
    QList<std::pair<QString, Translated>> m_hints;
    QHash<QString, Translated> m_texts;
    bool m_hasWords = false;
    std::array<platform::runtime::MessageWords, 3> m_words;
    int m_applied = 0;
};

} // namespace platform::lang
