#pragma once

#include "platform/runtime/runtime_export.h"

#include <exception>

namespace platform::runtime {

// The silent abort: thrown to leave an operation without any message. The
// exception guard swallows it; it never reaches a module's exception handler.
struct PLATFORM_RUNTIME_EXPORT SilentAbort : std::exception
{
    const char* what() const noexcept override;
};

} // namespace platform::runtime
