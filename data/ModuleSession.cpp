#include "data/ModuleSession.h"

namespace korvo::data {

namespace {
QString& moduleName()
{
    static QString name;
    return name;
}
} // namespace

void setModuleName(const QString& name)
{
    moduleName() = name;
}

platform::db::Session& moduleSession()
{
    // Without a name, the address of this module's copy keeps the prefix unique.
    static platform::db::Session session(QStringLiteral("Default"),
        (moduleName().isEmpty() ? QStringLiteral("module-%1").arg(quintptr(&moduleName()), 0, 16)
                                : moduleName())
            + QLatin1Char('/'));
    return session;
}

} // namespace korvo::data
