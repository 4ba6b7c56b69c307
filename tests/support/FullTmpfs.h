#pragma once
// A file system that is really full, where writes fail with ENOSPC: a small
// tmpfs mounted over a folder in a private mount namespace of a forked child
// (ForkedChild.h), in which `work` runs; the test's checks inside it report
// there, and the mount goes with the child. Mounting needs root; without it
// the caller is told so and skips, a file size limit (FileSizeLimit.h)
// showing the same.

#include "tests/support/ForkedChild.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <sched.h> // unshare
#include <sys/mount.h>

namespace korvo::testing {

enum class TmpfsRun {
    Passed, // `work` ran on the full tmpfs and every check in it held
    Failed, // a check failed in the child (its output is above), or it threw or died
    CannotMount, // not root: nothing ran
};

// Runs `work` with a tmpfs of `size` (mount's notation: "16k") over `folder`.
inline TmpfsRun runOnFullTmpfs(
    const std::string& folder, const std::string& size, const std::function<void()>& work)
{
    const ChildRun run = runInForkedChild(work, [&] {
        const std::string options = "size=" + size;
        return ::unshare(CLONE_NEWNS) == 0
            && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    });
    switch (run.end) {
    case ChildRun::End::Refused:
        return TmpfsRun::CannotMount;
    case ChildRun::End::Returned:
        return run.checksFailed ? TmpfsRun::Failed : TmpfsRun::Passed;
    case ChildRun::End::Threw:
        ADD_FAILURE() << "the work on the full tmpfs threw: " << run.message;
        return TmpfsRun::Failed;
    case ChildRun::End::Lost:
        break; // the test has failed already
    }
    return TmpfsRun::Failed;
}

} // namespace korvo::testing
