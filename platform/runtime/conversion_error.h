#pragma once

#include "platform/runtime/exception.h"

namespace platform::runtime {

// Raised when a value cannot be converted to the requested type, for example
// the text "abc" read as a Boolean or a number.
class PLATFORM_RUNTIME_EXPORT ConversionError : public Exception
{
public:
    explicit ConversionError(const QString& message);
    ~ConversionError() override;
};

} // namespace platform::runtime
