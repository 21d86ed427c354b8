#include "calc/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace tarnwick {
namespace {

TEST(ForEachPart, DoesEveryPartOnce) {
    for (const int threads : {1, 2, 3})
        for (const std::size_t parts : {0, 1, 5, 300}) {
            std::vector<std::atomic<int>> done(parts);
            ForEachPart(threads, parts, [&](std::size_t part) { ++done[part]; });
            for (std::size_t part = 0; part < parts; ++part)
                EXPECT_EQ(done[part], 1) << threads << " threads, part " << part << " of " << parts;
        }
}

TEST(ForEachPart, RethrowsWhatAPartThrew) {
    for (const int threads : {1, 3})
        EXPECT_THROW(ForEachPart(threads, 100,
                                 [](std::size_t part) {
                                     if (part == 42)
                                         throw std::runtime_error("part 42");
                                 }),
                     std::runtime_error)
            << threads << " threads";
}

// Parts are taken in order, each from its slot once made, with never more
// than the window made and not yet taken.
TEST(MakeAndTakeInOrder, TakesEveryPartInOrderWithinTheWindow) {
    for (const int threads : {1, 2, 3})
        for (const std::size_t window : {1, 3}) {
            constexpr std::size_t kParts = 200;
            std::vector<std::size_t> slots(window);
            std::vector<std::size_t> taken;
            std::atomic<int> ahead{0};
            std::atomic<int> mostAhead{0};
            MakeAndTakeInOrder(
                threads, kParts, window,
                [&](std::size_t part, std::size_t slot) {
                    const int now = ++ahead;
                    for (int most = mostAhead; now > most && !mostAhead.compare_exchange_weak(most, now);) {
                    }
                    slots[slot] = part;
                },
                [&](std::size_t part, std::size_t slot) {
                    EXPECT_EQ(slots[slot], part);
                    taken.push_back(part);
                    --ahead;
                });
            std::vector<std::size_t> expected(kParts);
            for (std::size_t part = 0; part < kParts; ++part)
                expected[part] = part;
            EXPECT_EQ(taken, expected) << threads << " threads, window " << window;
            EXPECT_LE(mostAhead, static_cast<int>(window)) << threads << " threads";
        }
}

// An error in a part made on any thread, or in one taken, ends the whole
// and comes back to the caller; no part after it is taken.
TEST(MakeAndTakeInOrder, StopsAtAnErrorAndRethrowsIt) {
    for (const int threads : {1, 2, 3})
        for (const bool inMake : {true, false}) {
            std::size_t lastTaken = 0;
            EXPECT_THROW(MakeAndTakeInOrder(
                             threads, 500, 4,
                             [&](std::size_t part, std::size_t) {
                                 if (inMake && part == 77)
                                     throw std::runtime_error("made");
                             },
                             [&](std::size_t part, std::size_t) {
                                 if (!inMake && part == 77)
                                     throw std::runtime_error("taken");
                                 lastTaken = part;
                             }),
                         std::runtime_error)
                << threads << " threads";
            // A part made after the failing one is never taken; one before it may not be either.
            if (inMake) {
                EXPECT_LT(lastTaken, 77u) << threads << " threads";
            } else {
                EXPECT_EQ(lastTaken, 76u) << threads << " threads";
            }
        }
}

} // namespace
} // namespace tarnwick
