#pragma once
// A full disk without root or mounts: a process whose files may not grow past
// a size (RLIMIT_FSIZE), with SIGXFSZ ignored so that a write past it fails
// with EFBIG, as a write to a full disk fails with ENOSPC, instead of killing
// the process. The limit holds in a forked child (runWithFileSizeLimit, under
// ForkedChild.h's rule) or in a program the test starts
// (limitFileSizeOfThisProcess in a child modifier), never in the test process
// itself.

#include "tests/support/ForkedChild.h"

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace korvo::testing {

// For a child process only (after fork, before exec: async-signal-safe).
inline void limitFileSizeOfThisProcess(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Runs `work` in a forked child whose files cannot grow past `bytes`, and
// tells whether it threw and what, and whether a check inside it failed.
// Files the child wrote stay for the test to look at.
inline ChildRun runWithFileSizeLimit(rlim_t bytes, const std::function<void()>& work)
{
    return runInForkedChild(work, [bytes] {
        limitFileSizeOfThisProcess(bytes);
        return true;
    });
}

} // namespace korvo::testing
