/*
 * Turns ini bytes into one key-to-text hash per section and answers lookups from the selected
 * section. Names and hashes sit in two parallel lists under the same index. Each load starts by
 * dropping the earlier texts, also when it then fails. Success selects the first section but
 * leaves the active flag off, so setActive must follow a load before text returns translations.
 */
#include "platform/lang/ini_localizer.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm> // std::clamp

namespace platform::lang {

static QString decode(const QByteArray& data)
{
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder knows of an error only after converting, and one bad sequence makes the whole
    // text Latin-1.
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

bool IniLocalizer::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        clear();
        return false;
    }
    return loadFromData(data);
}

bool IniLocalizer::loadFromData(const QByteArray& data)
{
    clear();
    const QString text = decode(data);
    QHash<QString, QString>* current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))
            || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // An empty "[]" closes the section before it: lines are skipped until the next named
            // one.
            if (name.isEmpty()) {
                current = nullptr;
                continue;
            }
            m_names.append(name);
            m_texts.append(QHash<QString, QString>());
            // Taken again after each append, because growing the list may move the hashes.
            current = &m_texts.last();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // "=x" has no key and is dropped; "a=b=c" gives key "a" with text "b=c". A repeated key
        // keeps its last text.
        if (!current || eq <= 0)
            continue;
        current->insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    if (m_names.isEmpty())
        return false;
    m_selected = 0;
    return true;
}

void IniLocalizer::clear()
{
    m_names.clear();
    m_texts.clear();
    m_selected = -1;
    m_active = false;
}

void IniLocalizer::select(int index)
{
    if (m_names.isEmpty()) {
        m_selected = -1;
        return;
    }
    // With three languages, -1 selects 0 and 7 selects 2.
    m_selected = std::clamp(index, 0, int(m_names.size()) - 1);
}

QString IniLocalizer::text(const QString& key, const QString& fallback) const
{
    if (!m_active || m_selected < 0)
        return fallback;
    return m_texts[m_selected].value(key, fallback);
}

} // namespace platform::lang
