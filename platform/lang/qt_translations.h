#pragma once
// Qt's own texts (the file dialog's labels, the standard buttons' "Cancel") in
// the language the forms speak: Qt's translation catalogues ("qtbase_pt_BR",
// "qtbase_es") from Qt's translations folder, installed on the application for
// the dispatcher's active language and replaced when it changes.
//
// The message boxes of the forms keep their own captions; they do not take
// their texts from Qt.

#include <QObject>
#include <QString>

#include <memory>

class QTranslator;

namespace platform::lang {

class LanguageDispatcher;

// The locale of Qt's catalogues for a dispatcher language: "pt_BR" for
// Portuguese and for any language the translation tables do not know (they
// then keep their Portuguese column), "es" for Spanish, empty for English,
// Qt's own language.
QString qtLocaleName(int language);

class QtTranslations : public QObject
{
    Q_OBJECT
public:
    // Applies the dispatcher's active language at once and follows its
    // changes; the catalogue is removed with this object.
    explicit QtTranslations(LanguageDispatcher& dispatcher, QObject* parent = nullptr);
    ~QtTranslations() override;

    // The catalogue installed now: "qtbase_pt_BR", ... or empty (English, no
    // application object, or a catalogue that is not installed, which leaves
    // Qt's texts in English).
    QString installed() const { return m_installed; }

private:
    void apply(int language);

    std::unique_ptr<QTranslator> m_translator;
    QString m_installed;
};

} // namespace platform::lang
