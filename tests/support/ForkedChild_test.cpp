// Work in a forked child ends in the child: an exception comes back to the
// parent as a result instead of reaching GoogleTest in the child (which would
// run the rest of the program's tests there a second time), checks that fail
// in the child are reported, and a child that dies, or could not be forked
// safely, fails the test.
#include "tests/support/ForkedChild.h"

#include <gtest/gtest-spi.h>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <thread>

using korvo::testing::ChildRun;
using korvo::testing::runInForkedChild;

namespace {

TEST(ForkedChild, AnExceptionComesBackWithItsMessage)
{
    const ChildRun run = runInForkedChild([] { throw std::runtime_error("disco cheio"); });
    EXPECT_EQ(run.end, ChildRun::End::Threw);
    EXPECT_EQ(run.message, "disco cheio");
    EXPECT_FALSE(run.checksFailed);

    const ChildRun other = runInForkedChild([] { throw 42; });
    EXPECT_EQ(other.end, ChildRun::End::Threw);
    EXPECT_EQ(other.message, "an exception that is not a std::exception");
}

TEST(ForkedChild, ChecksThatFailInTheChildAreReported)
{
    const ChildRun passed = runInForkedChild([] { EXPECT_EQ(1 + 1, 2); });
    EXPECT_EQ(passed.end, ChildRun::End::Returned);
    EXPECT_FALSE(passed.checksFailed);

    const ChildRun failed = runInForkedChild([] {
        std::freopen("/dev/null", "w", stdout); // the failure is meant: keep the log clean
        EXPECT_EQ(1 + 1, 3);
    });
    EXPECT_EQ(failed.end, ChildRun::End::Returned);
    EXPECT_TRUE(failed.checksFailed);
}

TEST(ForkedChild, ASetUpThatRefusesRunsNoWork)
{
    const ChildRun run
        = runInForkedChild([] { throw std::logic_error("ran"); }, [] { return false; });
    EXPECT_EQ(run.end, ChildRun::End::Refused);
    EXPECT_EQ(run.message, "");
}

ChildRun lastRun;

TEST(ForkedChild, AChildThatDiesOrLeavesByItselfFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        lastRun = runInForkedChild([] { ::kill(::getpid(), SIGKILL); }), "died of signal 9");
    EXPECT_EQ(lastRun.end, ChildRun::End::Lost);
    EXPECT_NONFATAL_FAILURE(lastRun = runInForkedChild([] { ::_exit(0); }),
        "exited 0 without reporting how its work ended");
    EXPECT_EQ(lastRun.end, ChildRun::End::Lost);
}

// A second thread might hold a lock the child would wait for forever.
TEST(ForkedChild, NothingForksBesideASecondThread)
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread second([&] {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return finished; });
    });
    EXPECT_NONFATAL_FAILURE(lastRun = runInForkedChild([] {}),
        "not forked: the process has 2 threads, and a child may only be forked from one");
    EXPECT_EQ(lastRun.end, ChildRun::End::Lost);
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_one();
    second.join();
}

} // namespace
