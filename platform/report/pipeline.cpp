/*
 * Reads a field by name in two steps, fieldIndex() and then value(int), and throws when the index
 * is negative.
 */
#include "pipeline.h"

#include "platform/runtime/exception.h"

namespace platform::report {

platform::runtime::Value Pipeline::value(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw platform::runtime::Exception(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return value(index);
}

} // namespace platform::report
