#pragma once
// A full disk without root or mounts: a process whose files may not grow past
// a size (RLIMIT_FSIZE), with SIGXFSZ ignored so that a write past it fails
// with EFBIG, as a write to a full disk fails with ENOSPC, instead of killing
// the process. The limit holds in a forked child (runWithFileSizeLimit) or in
// a program the test starts (limitFileSizeOfThisProcess in a child modifier),
// never in the test process itself.
//
// Why the forked child may run Qt code (render pages, write PDF files) though
// the test process holds a QApplication: a child of fork() has one thread,
// the one that forked, and inherits every lock exactly as it was. Had another
// thread held one (malloc's, Qt's, a thread pool's), nobody would release it
// in the child, and the child's first use of it would hang. With one thread
// in the process at fork time no lock is held by anyone else, and the child
// may do anything the parent could. The offscreen test programs start no
// thread of their own (no thread pool, no D-Bus), so runWithFileSizeLimit
// checks that and fails the test loudly, naming the threads, instead of
// forking into a possible deadlock.

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvo::testing {

// The threads of this process with their names ("1234 QThread"), from /proc.
inline std::vector<std::string> threadsOfThisProcess()
{
    std::vector<std::string> threads;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        threads.push_back(task.path().filename().string() + " " + name);
    }
    return threads;
}

// For a child process only (after fork, before exec: async-signal-safe).
inline void limitFileSizeOfThisProcess(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

struct LimitedRun
{
    bool threw = false; // the work ended in an exception
    std::string message; // its what(), or "crashed"/"exited N" when the child died
    bool checksFailed = false; // a check of the test failed inside the child
};

// Runs `work` in a forked child whose files cannot grow past `bytes`, and
// tells whether it threw and what, and whether a check inside it failed (the
// child's failures do not reach the test's own report). Files the child
// wrote stay for the test to look at.
inline LimitedRun runWithFileSizeLimit(rlim_t bytes, const std::function<void()>& work)
{
    if (const auto threads = threadsOfThisProcess(); threads.size() != 1) {
        std::string names;
        for (const std::string& thread : threads)
            names += (names.empty() ? "" : ", ") + thread;
        ADD_FAILURE() << "runWithFileSizeLimit needs a process of one thread to fork; this one has "
                      << threads.size() << ": " << names;
        return { true, "not run: more than one thread at fork time", true };
    }
    int channel[2];
    if (::pipe(channel) != 0)
        return { true, "pipe failed" };
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return { true, "fork failed" };
    if (child == 0) {
        ::close(channel[0]);
        limitFileSizeOfThisProcess(bytes);
        int code = 0;
        std::string message;
        try {
            work();
        } catch (const std::exception& e) {
            code = 1;
            message = e.what();
        } catch (...) {
            code = 1;
            message = "unknown exception";
        }
        if (::testing::Test::HasFailure())
            code += 4;
        if (!message.empty() && ::write(channel[1], message.data(), message.size()) < 0)
            code = 2;
        ::close(channel[1]);
        ::_exit(code); // no destructors or exit handlers of the parent's copy
    }
    ::close(channel[1]);
    LimitedRun run;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0)
            break;
        run.message.append(buffer, std::size_t(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) {
        run = { true, "crashed", true };
    } else if (WEXITSTATUS(status) == 2 || WEXITSTATUS(status) > 5) {
        run = { true, "exited " + std::to_string(WEXITSTATUS(status)), true };
    } else {
        run.threw = (WEXITSTATUS(status) & 1) != 0;
        run.checksFailed = (WEXITSTATUS(status) & 4) != 0;
    }
    return run;
}

} // namespace korvo::testing
