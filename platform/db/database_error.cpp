/*
 * Stores the message in the base exception and the numeric code beside it.
 */
#include "platform/db/database_error.h"

namespace platform::db {

DatabaseError::DatabaseError(const QString& message, int nativeCode)
    : Exception(message)
    , m_nativeCode(nativeCode)
{ }

DatabaseError::~DatabaseError() = default;

} // namespace platform::db
