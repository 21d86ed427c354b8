#include "calc/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

TEST(ForEachPart, DoesEveryPartOnce) {
    for (const int threads : {1, 2, 3})
        for (const std::size_t parts : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{300}}) {
            std::vector<std::atomic<int>> done(parts);
            WorkerThreads workers(threads);
            ForEachPart(workers, parts, [&](std::size_t part) { ++done[part]; });
            for (std::size_t part = 0; part < parts; ++part)
                EXPECT_EQ(done[part], 1) << threads << " threads, part " << part << " of " << parts;
        }
}

TEST(ForEachPart, RethrowsWhatAPartThrew) {
    for (const int threads : {1, 3}) {
        WorkerThreads workers(threads);
        EXPECT_THROW(ForEachPart(workers, 100,
                                 [](std::size_t part) {
                                     if (part == 42)
                                         throw std::runtime_error("part 42");
                                 }),
                     std::runtime_error)
            << threads << " threads";
    }
}

// One set of threads serves round after round, as a search's passes use it:
// each thread once a round, and a round that failed leaves the next whole.
TEST(WorkerThreads, RunEachThreadOnceARound) {
    WorkerThreads workers(3);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::atomic<int>> ran(3);
        const auto work = [&](int thread) {
            ++ran[static_cast<std::size_t>(thread)];
            if (round % 10 == 3 && thread == round % 3)
                throw std::runtime_error("round " + std::to_string(round));
        };
        // Where no thread can be started, only the calling thread's throw is met.
        if (round % 10 == 3 && (kThreadsToBeHad || round % 3 == 0))
            EXPECT_THROW(workers.Run(work), std::runtime_error) << "round " << round;
        else
            workers.Run(work);
        // Where no thread can be started, the calling thread runs alone.
        const int expected = kThreadsToBeHad ? 1 : 0;
        EXPECT_EQ(ran[0], 1) << "round " << round;
        EXPECT_EQ(ran[1], expected) << "round " << round;
        EXPECT_EQ(ran[2], expected) << "round " << round;
    }
}

} // namespace
} // namespace tarnwick
