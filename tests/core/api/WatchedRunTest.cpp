#include "api/WatchedRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace tarnwick {
namespace {

struct Interrupted : std::runtime_error {
    Interrupted() : std::runtime_error("interrupted") {}
};

// A WebAssembly build without threads can't start the work's thread.
bool HaveThreads() {
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// The work runs until told to stop, or gives up after a while: only a cancel
// set before the work is waited for can end it told.
TEST(RunWatched, APollThatThrowsStopsTheWorkAndItsExceptionGoesOn) {
    if (!HaveThreads())
        GTEST_SKIP() << "this build has no threads";
    std::atomic<bool> cancel{false};
    std::atomic<int> polls{0};
    bool workWasTold = false;
    const auto work = [&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!cancel && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        workWasTold = cancel;
    };
    const auto poll = [&] {
        if (++polls == 3)
            throw Interrupted();
    };
    EXPECT_THROW(RunWatched(work, cancel, poll), Interrupted);
    EXPECT_TRUE(workWasTold);
    EXPECT_EQ(polls, 3);
}

TEST(RunWatched, TheWorksOwnExceptionGoesOnAndCancelStaysUnset) {
    if (!HaveThreads())
        GTEST_SKIP() << "this build has no threads";
    std::atomic<bool> cancel{false};
    EXPECT_THROW(RunWatched([] { throw std::invalid_argument("bad input"); }, cancel, [] {}), std::invalid_argument);
    EXPECT_FALSE(cancel);
}

// The poll runs on the calling thread while the work runs on another: a
// binding's interpreter may be called only from its own thread.
TEST(RunWatched, PollsOnTheCallingThreadWhileTheWorkRunsElsewhere) {
    if (!HaveThreads())
        GTEST_SKIP() << "this build has no threads";
    std::atomic<bool> cancel{false};
    std::atomic<bool> polledTwice{false};
    std::atomic<int> polls{0};
    std::thread::id workThread;
    bool pollsOnCaller = true;
    const std::thread::id caller = std::this_thread::get_id();
    const auto work = [&] {
        workThread = std::this_thread::get_id();
        while (!polledTwice)
            std::this_thread::yield();
    };
    const auto poll = [&] {
        pollsOnCaller = pollsOnCaller && std::this_thread::get_id() == caller;
        if (++polls >= 2)
            polledTwice = true;
    };
    RunWatched(work, cancel, poll);
    EXPECT_TRUE(pollsOnCaller);
    EXPECT_NE(workThread, caller);
    EXPECT_FALSE(cancel);
}

} // namespace
} // namespace tarnwick
