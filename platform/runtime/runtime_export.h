#pragma once

// The runtime is one shared library used by the host and by every module, so
// its classes (and the typeinfo of its exceptions) must be visible across them.
#define PLATFORM_RUNTIME_EXPORT __attribute__((visibility("default")))
