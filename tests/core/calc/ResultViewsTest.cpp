// The views of a finished run: the matrix of counts, the clustering order and
// the class list with its filters.
#include "calc/BuildSpecMatrix.h"
#include "calc/ClassListing.h"
#include "calc/ClassSearch.h"
#include "calc/Clustering.h"
#include "calc/PairMatrix.h"
#include "calc/Similarities.h"
#include "support/ComputedRun.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(PairMatrix, AgreesWithTheTableLinesBothWaysRound) {
    Tables tables = test::VoiceNasalSonorant();
    test::SetInventory(tables, {"p", "b", "m", "b"});
    const Computation run = test::Computed(tables);
    const PairMatrix matrix(run.tables, run.calc);
    const std::vector<std::string> lines = test::SimilarityTableLines(run);
    std::size_t line = 0;
    for (int i = 1; i <= matrix.Size(); ++i)
        for (int j = i + 1; j <= matrix.Size(); ++j) {
            EXPECT_EQ(matrix.Line(i, j), lines.at(line));
            EXPECT_EQ(matrix.Line(j, i), lines.at(line++));
            EXPECT_EQ(matrix.Ratio(i, j), matrix.Ratio(j, i));
        }
    EXPECT_EQ(line, lines.size());
    EXPECT_EQ(matrix.Label(1), "p");
    EXPECT_EQ(matrix.Label(4), "b");
    EXPECT_EQ(matrix.Ratio(2, 2), 1.0);
    EXPECT_EQ(matrix.Ratio(2, 4), 1.0); // b and b
    EXPECT_EQ(matrix.Ratio(1, 2), 0.25);
    EXPECT_EQ(matrix.Shared(1, 2), 1);
    EXPECT_EQ(matrix.Total(1, 2), 4);
}

// Similarities chosen so that the average-linkage tree is known: a-b merge
// first, then c-d, then e joins c-d (0.7 < 0.75), then the two halves.
TEST(AverageLinkageOrder, KnownTree) {
    const std::vector<std::string> labels = {"a", "c", "b", "d", "e"};
    const int sharedOutOfTen[5][5] = {
        {10, 3, 9, 2, 1}, {3, 10, 3, 8, 1}, {9, 3, 10, 2, 1}, {2, 8, 2, 10, 5}, {1, 1, 1, 5, 10},
    };
    std::vector<int> shared, total;
    for (const auto& row : sharedOutOfTen)
        for (const int s : row) {
            shared.push_back(s);
            total.push_back(10);
        }
    EXPECT_EQ(AverageLinkageOrder(PairMatrix(labels, shared, total)), (std::vector<int>{1, 3, 2, 4, 5}));
}

TEST(AverageLinkageOrder, EdgeCases) {
    EXPECT_TRUE(AverageLinkageOrder(PairMatrix({}, {}, {})).empty());
    EXPECT_EQ(AverageLinkageOrder(PairMatrix({"x"}, {1}, {1})), (std::vector<int>{1}));
    // All pairs undefined (NaN): everything is equally far, inventory order stays.
    EXPECT_EQ(AverageLinkageOrder(PairMatrix({"x", "y", "z"}, std::vector<int>(9, 0), std::vector<int>(9, 0))),
              (std::vector<int>{1, 2, 3}));
}

TEST(ClassListing, ListsClassesAndFiltersByPhoneAndPair) {
    const Computation run = test::Computed(test::VoiceNasalSonorant());
    const std::vector<ClassEntry> classes = ListClasses(run.calc);
    ASSERT_EQ(classes.size(), 6u);
    EXPECT_EQ(classes[4].values, (std::vector<std::string>{"+voice", "-nasal"}));
    EXPECT_EQ(classes[4].members, (std::vector<int>{2}));
    EXPECT_EQ(classes[0].members, (std::vector<int>{2, 3})); // +voice: b and m
    EXPECT_TRUE(classes[5].members.empty());

    auto numbers = [&](auto keep) {
        std::vector<int> kept;
        for (const ClassEntry& entry : classes)
            if (keep(entry))
                kept.push_back(entry.number);
        return kept;
    };
    // p is 1, b is 2, m is 3, as the tables number them.
    EXPECT_EQ(numbers([](const ClassEntry& e) { return Holds(e, 2); }), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(numbers([](const ClassEntry& e) { return Keeps(e, 1, 2, PairFilter::Both); }), (std::vector<int>{4}));
    EXPECT_EQ(numbers([](const ClassEntry& e) { return Keeps(e, 1, 2, PairFilter::One); }),
              (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(numbers([](const ClassEntry& e) { return Keeps(e, 1, 2, PairFilter::Neither); }),
              (std::vector<int>{3, 6}));
}

// The class browsers' filter: no phone keeps every class, and the relation
// matters only when both boxes name a phone.
TEST(ClassListing, FilterKeepsByThePhonesChosen) {
    const Computation run = test::Computed(test::VoiceNasalSonorant());
    const std::vector<ClassEntry> classes = ListClasses(run.calc);
    struct Case {
        int first;
        int second;
        PairFilter relation;
        std::vector<int> kept;
    };
    // p is 1, b is 2, m is 3; the classes are those of the test above.
    const Case cases[] = {
        {kAnyPhone, kAnyPhone, PairFilter::Both, {1, 2, 3, 4, 5, 6}},
        {kAnyPhone, kAnyPhone, PairFilter::Neither, {1, 2, 3, 4, 5, 6}},
        {2, kAnyPhone, PairFilter::Neither, {1, 4, 5}},
        {kAnyPhone, 2, PairFilter::Both, {1, 4, 5}},
        {1, kAnyPhone, PairFilter::One, {2, 4}},
        {1, 2, PairFilter::Both, {4}},
        {1, 2, PairFilter::One, {1, 2, 5}},
        {2, 1, PairFilter::One, {1, 2, 5}},
        {1, 2, PairFilter::Neither, {3, 6}},
    };
    for (const Case& c : cases) {
        std::vector<int> kept;
        for (const ClassEntry& entry : classes)
            if (PassesFilter(entry, c.first, c.second, c.relation))
                kept.push_back(entry.number);
        EXPECT_EQ(kept, c.kept) << c.first << " " << c.second << " " << static_cast<int>(c.relation);
    }
}

} // namespace
} // namespace tarnwick
