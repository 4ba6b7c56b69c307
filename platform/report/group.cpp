/*
 * Builds a group from the name of its break field.
 */
#include "group.h"

namespace platform::report {

Group::Group(const QString& fieldName)
    : m_fieldName(fieldName)
{ }

} // namespace platform::report
