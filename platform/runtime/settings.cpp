/*
 * Looks the key up afresh on each call, in the environment and then line by line in the file, so
 * changes show on the next lookup.
 */
#include "platform/runtime/settings.h"

#include <QFile>
#include <QTextStream>

namespace platform::runtime {

std::optional<QString> setting(const QString& key)
{
    const QByteArray envKey = key.toLocal8Bit();
    // A variable set to an empty string still wins over the file.
    if (qEnvironmentVariableIsSet(envKey.constData()))
        return qEnvironmentVariable(envKey.constData());

    const QString configPath = qEnvironmentVariable("KORVO_CONFIG");
    if (configPath.isEmpty())
        return std::nullopt;
    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        // The first matching line wins, and its value may itself contain '='.
        if (line.left(eq).trimmed() == key)
            return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace platform::runtime
