#include "data/ModuleSession.h"

namespace korvo::data {

namespace {
    QString& storedModuleName()
    {
        static QString name;
        return name;
    }
} // namespace

void setModuleName(const QString& name) { storedModuleName() = name; }

QString moduleName()
{
    return storedModuleName().isEmpty() ? QStringLiteral("module") : storedModuleName();
}

platform::db::Session& moduleSession()
{
    // Without a name, the address of this module's copy keeps the prefix unique.
    static platform::db::Session session(QStringLiteral("Default"),
        (storedModuleName().isEmpty()
                ? QStringLiteral("module-%1").arg(quintptr(&storedModuleName()), 0, 16)
                : storedModuleName())
            + QLatin1Char('/'));
    return session;
}

} // namespace korvo::data
