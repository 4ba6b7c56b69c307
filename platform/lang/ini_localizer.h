#pragma once
// The grid pack's localizer: translations read from an ini file, one section
// per language ("[Name]" then "key=value" lines). The texts belong to pack
// controls this system does not have, so only loading, choosing a language
// and the active flag matter.
//
// The parser is lenient: blank lines, comments (';' or '#'), lines without
// '=' and text before the first section are skipped; a UTF-8 byte-order mark
// is ignored; invalid UTF-8 is read as Latin-1. A file that cannot be read or
// holds no section loads nothing, and an empty localizer never becomes
// active, so a damaged file leaves the built-in texts in place.

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform::lang {

class IniLocalizer
{
public:
    // Replaces the contents. False when the file cannot be read or holds no
    // language; the localizer is then empty.
    bool load(const QString& path);
    // The same from memory.
    bool loadFromData(const QByteArray& data);
    void clear();

    int count() const { return m_names.size(); }
    QStringList languageNames() const { return m_names; }

    // 0-based; below 0 selects the first language, past the last the last.
    void select(int index);
    int selected() const { return m_selected; }

    // Becomes active only when it holds at least one language.
    void setActive(bool on) { m_active = on && count() > 0; }
    bool active() const { return m_active; }

    // The selected language's text for `key`, or `fallback` while inactive
    // or when the language has no such key.
    QString text(const QString& key, const QString& fallback = {}) const;

private:
    QStringList m_names;
    QList<QHash<QString, QString>> m_texts;
    int m_selected = -1;
    bool m_active = false;
};

} // namespace platform::lang
