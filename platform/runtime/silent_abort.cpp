/*
 * Supplies the fixed text that a caught SilentAbort reports through std::exception.
 */
#include "platform/runtime/silent_abort.h"

namespace platform::runtime {

const char* SilentAbort::what() const noexcept { return "Operation aborted"; }

} // namespace platform::runtime
