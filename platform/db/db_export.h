#pragma once

// platform/db is one shared library used by the host and by both modules.
#define PLATFORM_DB_EXPORT __attribute__((visibility("default")))
