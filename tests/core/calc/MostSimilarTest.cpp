#include "calc/MostSimilar.h"
#include "support/ComputedRun.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

std::vector<int> Phones(const std::vector<SimilarPhone>& ranked) {
    std::vector<int> phones;
    for (const SimilarPhone& other : ranked)
        phones.push_back(other.phone);
    return phones;
}

// e and a have no value of the one feature, so no class holds either: their
// pair has no ratio (NaN), which ranks after every ratio, 0 too, whatever the
// inventory order. p ties with a and e alike (0), and they keep inventory order.
TEST(MostSimilarPhones, HighestFirstThenInventoryOrderWithNaNLast) {
    Tables tables = test::TablesFrom("voice,NoMoreFeatures\r\np,,-,\r\nb,,+,\r\ne,,0,\r\na,,0,\r\nNoMoreSegments\r\n");
    test::SetInventory(tables, {"e", "p", "a", "b"});
    const Computation run = test::Computed(tables);
    const auto ranked = MostSimilarPhones(run.calc, 4, 3);
    ASSERT_EQ(ranked.size(), 4u);
    EXPECT_EQ(Phones(ranked[0]), (std::vector<int>{2, 4, 3})); // e: p 0, b 0, then a NaN
    EXPECT_EQ(ranked[0][2].total, 0);
    EXPECT_EQ(Phones(ranked[1]), (std::vector<int>{1, 3, 4})); // p: e 0, a 0, b 0
    EXPECT_EQ(Phones(ranked[2]), (std::vector<int>{2, 4, 1})); // a: p 0, b 0, then e NaN
}

TEST(MostSimilarPhones, KeepsAtMostCountOthers) {
    const Computation run = test::Computed(test::VoiceNasalSonorant());
    for (const std::size_t count : {0u, 1u, 2u, 5u}) {
        const auto ranked = MostSimilarPhones(run.calc, 3, count);
        ASSERT_EQ(ranked.size(), 3u);
        for (const auto& others : ranked)
            EXPECT_EQ(others.size(), std::min<std::size_t>(count, 2)) << count;
    }
    const auto best = MostSimilarPhones(run.calc, 3, 1);
    EXPECT_EQ(best[2][0].phone, 2); // m: b (1/4) before p (0/4)
    EXPECT_EQ(best[2][0].shared, 1);
    EXPECT_EQ(best[2][0].total, 4);
}

// A near tie: phone 1 shares 4140 of 4141 classes with phone 2 and 4141 of
// 4142 with phone 3. In single precision both ratios are 0.9997585; in
// double precision, as the exports write them, phone 3 is the more similar.
TEST(MostSimilarPhones, NearTieRankedByTheDoubleRatio) {
    Calc calc;
    calc.Classes.Reset(3);
    const std::vector<int> values{1};
    const std::vector<std::pair<Word, int>> classes = {{0b111, 4140}, {0b101, 1}, {0b100, 1}};
    for (const auto& [members, count] : classes)
        for (int c = 0; c < count; ++c)
            calc.Classes.Add(values, std::vector<Word>{members});
    const auto ranked = MostSimilarPhones(calc, 3, 2);
    ASSERT_EQ(ranked[0].size(), 2u);
    EXPECT_EQ(ranked[0][0].phone, 3);
    EXPECT_EQ(ranked[0][0].shared, 4141);
    EXPECT_EQ(ranked[0][0].total, 4142);
    EXPECT_EQ(ranked[0][1].phone, 2);
    EXPECT_EQ(ranked[0][1].shared, 4140);
    EXPECT_EQ(ranked[0][1].total, 4141);
}

} // namespace
} // namespace tarnwick
