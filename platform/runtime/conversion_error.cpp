/*
 * Defines the conversion exception, which hands its message unchanged to Exception.
 */
#include "platform/runtime/conversion_error.h"

namespace platform::runtime {

ConversionError::ConversionError(const QString& message)
    : Exception(message)
{ }

ConversionError::~ConversionError() = default;

} // namespace platform::runtime
