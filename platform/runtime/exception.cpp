/*
 * Stores the message in both forms when constructed, so neither accessor converts.
 */
#include "platform/runtime/exception.h"

namespace platform::runtime {

Exception::Exception(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{ }

Exception::~Exception() = default;

} // namespace platform::runtime
