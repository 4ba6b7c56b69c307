#pragma once
// A file system that is really full, where writes fail with ENOSPC: a small
// tmpfs mounted over a folder in a private mount namespace of a forked child,
// in which `work` runs (the test's checks inside it report there, and the
// mount goes with the child). Mounting needs root; without it the caller is
// told so and skips, a file size limit (FileSizeLimit.h) showing the same.

#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <sched.h> // unshare
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvo::testing {

enum class TmpfsRun {
    Passed, // `work` ran on the full tmpfs and every check in it held
    Failed, // a check failed in the child (its output is above) or the child died
    CannotMount, // not root: nothing ran
};

// Runs `work` with a tmpfs of `size` (mount's notation: "16k") over `folder`.
inline TmpfsRun runOnFullTmpfs(
    const std::string& folder, const std::string& size, const std::function<void()>& work)
{
    constexpr int cannotMount = 77;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return TmpfsRun::Failed;
    if (child == 0) {
        const std::string options = "size=" + size;
        if (::unshare(CLONE_NEWNS) != 0
            || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            ::_exit(cannotMount);
        work();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return TmpfsRun::Failed;
    if (WEXITSTATUS(status) == cannotMount)
        return TmpfsRun::CannotMount;
    return WEXITSTATUS(status) == 0 ? TmpfsRun::Passed : TmpfsRun::Failed;
}

} // namespace korvo::testing
