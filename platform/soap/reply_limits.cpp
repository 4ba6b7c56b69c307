/*
 * Looks up the reply size limit in the settings on each call, with the built-in default as the
 * fallback.
 */
#include "platform/soap/reply_limits.h"

#include "platform/runtime/settings.h"
#include "platform/soap/soap_wire.h"

namespace platform::soap {

qint64 maxReplyBytes()
{
    const QString key = QLatin1String(maxReplyBytesSetting);
    const auto value = platform::runtime::setting(key);
    if (!value || value->trimmed().isEmpty())
        return defaultMaxReplyBytes;
    bool ok = false;
    const qint64 bytes = value->trimmed().toLongLong(&ok);
    // Values such as 0, -5 or 32MB throw; only a blank one counts as unset.
    if (!ok || bytes <= 0)
        throw SoapError(QStringLiteral("%1 must be a positive whole number of bytes, not \"%2\"")
                            .arg(key, *value)
                            .toStdString());
    return bytes;
}

} // namespace platform::soap
