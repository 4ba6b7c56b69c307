#pragma once
// Work run in a forked child of the test process, for what the test process
// itself must not go through: a file size limit, a private mount namespace, a
// kill in the middle of a write. Every such child follows one rule:
//
// - The process has one thread when it forks, or nothing forks and the test
//   fails, naming the threads (below: why).
// - The child runs the work and nothing else. Every exception is caught in
//   the child and reported, and the child always ends with _exit: it never
//   returns into GoogleTest, which would run the rest of the suite a second
//   time in the child, nor runs the destructors and exit handlers of the
//   parent's copy.
// - The parent learns how the work ended: it returned, threw (and what), or
//   the child's set-up refused; and whether a check of the test failed inside
//   the child (its output is the child's). A child that ends any other way,
//   a crash or an exit of its own, fails the test.
//
// Why the child may run Qt code (render pages, write PDF files) though the
// test process holds a QApplication: a child of fork() has one thread, the
// one that forked, and inherits every lock exactly as it was. Had another
// thread held one (malloc's, Qt's, a thread pool's), nobody would release it
// in the child, and the child's first use of it would hang. With one thread
// in the process at fork time no lock is held by anyone else, and the child
// may do anything the parent could. The offscreen test programs start no
// thread of their own (no thread pool, no D-Bus); a test that does cannot
// fork, and is told so instead of forking into a possible deadlock.

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// How the work of a forked child ended.
struct ChildRun
{
    enum class End {
        Returned, // the work ran to its end
        Threw, // the work ended in an exception: `message` is its what()
        Refused, // the child's set-up refused; the work did not run
        Lost, // nothing forked, or the child ended otherwise (`message` says how); the test failed
    };
    End end = End::Lost;
    std::string message;
    bool checksFailed = false; // a check of the test failed inside the child

    bool threw() const { return end == End::Threw; }
};

namespace detail {

    // Failed parts of the running test (or, outside a test, of the program) so far.
    inline int failedParts()
    {
        const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
        const ::testing::TestInfo* test = unit.current_test_info();
        const ::testing::TestResult& result = test ? *test->result() : unit.ad_hoc_test_result();
        int failed = 0;
        for (int i = 0; i < result.total_part_count(); ++i)
            failed += result.GetTestPartResult(i).failed() ? 1 : 0;
        return failed;
    }

    // The child's side: runs set-up and work, writes the report, never returns.
    [[noreturn]] inline void runChild(
        int report, const std::function<bool()>& setUp, const std::function<void()>& work)
    {
        const int failedBefore = failedParts();
        char end = 'R';
        std::string message;
        try {
            if (setUp && !setUp())
                end = 'S';
            else
                work();
        } catch (const std::exception& e) {
            end = 'T';
            message = e.what();
        } catch (...) {
            end = 'T';
            message = "an exception that is not a std::exception";
        }
        const std::string record
            = std::string { end, failedParts() > failedBefore ? '1' : '0' } + message;
        for (std::size_t written = 0; written < record.size();) {
            const ssize_t n = ::write(report, record.data() + written, record.size() - written);
            if (n <= 0)
                ::_exit(3); // no report: the parent calls the child lost
            written += std::size_t(n);
        }
        ::close(report);
        std::fflush(nullptr); // the child's check failures, when ctest reads a pipe
        ::_exit(0);
    }

} // namespace detail

// A forked child running `work` (after `setUp`, when given, which returns
// false to refuse). The parent waits for it, or kills it.
class ForkedChild
{
public:
    explicit ForkedChild(const std::function<void()>& work, const std::function<bool()>& setUp = {})
    {
        if (const auto threads = threadsOfThisProcess(); threads.size() != 1) {
            std::string names;
            for (const std::string& thread : threads)
                names += (names.empty() ? "" : ", ") + thread;
            lose("not forked: the process has " + std::to_string(threads.size())
                + " threads, and a child may only be forked from one: " + names);
            return;
        }
        int channel[2];
        if (::pipe(channel) != 0) {
            lose("not forked: no pipe");
            return;
        }
        std::fflush(nullptr); // or the child would print the parent's buffered output again
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(channel[0]);
            detail::runChild(channel[1], setUp, work);
        }
        ::close(channel[1]);
        if (m_pid < 0) {
            ::close(channel[0]);
            lose("not forked: fork failed");
            return;
        }
        m_report = channel[0];
    }
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;
    ~ForkedChild()
    {
        if (m_pid > 0 && !m_reaped)
            kill(); // a child nobody waited for
        if (m_report >= 0)
            ::close(m_report);
    }

    // Whether the child still runs (without waiting for it).
    bool running()
    {
        if (m_pid <= 0 || m_reaped)
            return false;
        m_reaped = ::waitpid(m_pid, &m_status, WNOHANG) == m_pid;
        return !m_reaped;
    }

    // Kills the child now; true when the kill is what ended it (it had not
    // ended by itself first). The caller wanted it dead: nothing is reported,
    // and wait() tells the child lost.
    bool kill()
    {
        if (m_pid <= 0 || m_done)
            return false;
        m_done = true;
        m_run = { ChildRun::End::Lost, "killed", false };
        if (m_reaped)
            return false;
        ::kill(m_pid, SIGKILL);
        m_reaped = ::waitpid(m_pid, &m_status, 0) == m_pid;
        return m_reaped && WIFSIGNALED(m_status) && WTERMSIG(m_status) == SIGKILL;
    }

    // Waits for the child to end and tells how its work ended.
    ChildRun wait()
    {
        if (m_pid <= 0 || m_done)
            return m_run;
        m_done = true;
        std::string record;
        char buffer[512];
        for (ssize_t n; (n = ::read(m_report, buffer, sizeof buffer)) != 0;) {
            if (n < 0)
                break;
            record.append(buffer, std::size_t(n));
        }
        if (!m_reaped)
            m_reaped = ::waitpid(m_pid, &m_status, 0) == m_pid;
        const bool ended = m_reaped && WIFEXITED(m_status) && WEXITSTATUS(m_status) == 0;
        if (!ended || record.size() < 2) {
            if (!m_reaped)
                lose("the child was not reaped");
            else if (WIFSIGNALED(m_status))
                lose("the child died of signal " + std::to_string(WTERMSIG(m_status)));
            else
                lose("the child exited " + std::to_string(WEXITSTATUS(m_status))
                    + " without reporting how its work ended");
            return m_run;
        }
        m_run.end = record[0] == 'R' ? ChildRun::End::Returned
            : record[0] == 'T'       ? ChildRun::End::Threw
                                     : ChildRun::End::Refused;
        m_run.checksFailed = record[1] == '1';
        m_run.message = record.substr(2);
        return m_run;
    }

private:
    void lose(const std::string& how)
    {
        ADD_FAILURE() << "forked child: " << how;
        m_run = { ChildRun::End::Lost, how, false };
    }

    pid_t m_pid = -1;
    int m_report = -1;
    int m_status = 0;
    bool m_reaped = false;
    bool m_done = false; // waited for or killed: m_run holds the outcome
    ChildRun m_run;
};

// Runs `work` in a forked child (after `setUp`) and tells how it ended.
inline ChildRun runInForkedChild(
    const std::function<void()>& work, const std::function<bool()>& setUp = {})
{
    return ForkedChild(work, setUp).wait();
}

} // namespace korvo::testing
