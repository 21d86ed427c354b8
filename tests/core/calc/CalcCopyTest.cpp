// The copy of a run the result window keeps: every class with its number,
// values and members, every skippable, and nothing shared with the original.
#include "calc/Calc.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// classesOfSize[n - 1] classes of size n, with made-up values and members
// that differ from class to class; a skippable after every third class.
Calc MadeUpRun(int phones, const std::vector<int>& classesOfSize) {
    // Nine value slots with slot 0 unused. Each of values 1 to 8 is named by its sign and
    // FeatureOfValue, and its row has only bit k of word 0 set, so every row differs.
    Calc calc;
    calc.Values.resize(9);
    calc.ValueMatrix.assign(9, std::vector<Word>(WordsFor(static_cast<std::size_t>(phones)), Word{0}));
    for (int k = 1; k <= 8; ++k) {
        calc.Value(k).Name = (k % 2 == 1 ? "+f" : "-f") + std::to_string(FeatureOfValue(k));
        calc.ValueMatrix[static_cast<std::size_t>(k)][0] = Word{1} << k;
    }
    calc.Classes.Reset(phones);
    int number = 0;
    for (int size = 1; size <= static_cast<int>(classesOfSize.size()); ++size)
        for (int c = 0; c < classesOfSize[static_cast<std::size_t>(size - 1)]; ++c) {
            ++number;
            std::vector<int> values;
            for (int v = 0; v < size; ++v)
                values.push_back(1 + (number + v) % 8);
            std::sort(values.begin(), values.end());
            std::vector<Word> members(WordsFor(static_cast<std::size_t>(phones)), Word{0});
            for (int p = 0; p < phones; ++p)
                if ((p + number) % 3 == 0)
                    SetBit(members, static_cast<std::size_t>(p));
            calc.Classes.Add(values, members);
            // Classes 3, 6, 9 and so on each add a skippable made of the class number and
            // 1+number%8.
            if (number % 3 == 0)
                calc.Skippables.Add(number, 1 + number % 8);
        }
    return calc;
}

std::vector<int> Values(const Calc& calc, int c) {
    const auto values = calc.Classes.Values(c);
    return {values.begin(), values.end()};
}

std::vector<Word> Members(const Calc& calc, int c) {
    const auto members = calc.Classes.Members(c);
    return {members.begin(), members.end()};
}

struct CopyCase {
    std::string name;
    int phones;
    std::vector<int> classesOfSize;
};

class CalcCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(CalcCopy, CopiesTheWholeRun) {
    const int phones = GetParam().phones;
    const std::vector<int>& classesOfSize = GetParam().classesOfSize;
    Calc original = MadeUpRun(phones, classesOfSize);

    // Made by Calc's copy constructor, which the rest of the test compares against the original
    // field by field.
    const Calc copy = original;

    ASSERT_EQ(copy.NumValues(), original.NumValues());
    for (int k = 1; k <= original.NumValues(); ++k) {
        EXPECT_EQ(copy.Value(k).Name, original.Value(k).Name);
        EXPECT_EQ(copy.PhonesWith(k), original.PhonesWith(k));
    }
    ASSERT_EQ(copy.NumClasses(), original.NumClasses());
    for (int c = 1; c <= original.NumClasses(); ++c) {
        EXPECT_EQ(copy.Classes.Size(c), original.Classes.Size(c));
        EXPECT_EQ(Values(copy, c), Values(original, c));
        EXPECT_EQ(Members(copy, c), Members(original, c));
    }
    for (int n = 1; n <= static_cast<int>(classesOfSize.size()); ++n)
        EXPECT_EQ(copy.SizeCount(n), classesOfSize[static_cast<std::size_t>(n - 1)]);
    ASSERT_EQ(copy.NumSkippables(), original.NumSkippables());
    for (int s = 1; s <= original.NumSkippables(); ++s) {
        EXPECT_EQ(copy.Skippables.Base(s), original.Skippables.Base(s));
        EXPECT_EQ(copy.Skippables.Added(s), original.Skippables.Added(s));
    }

    // The next run empties the original; the copy keeps its classes.
    const int classes = original.NumClasses();
    // Resetting the original must leave the copy's classes and skippables in place.
    original.Classes.Reset(phones);
    original.Skippables.Reset();
    EXPECT_EQ(copy.NumClasses(), classes);
    if (classes > 0) {
        // Compared against a freshly made run, since the original no longer holds its classes.
        EXPECT_EQ(Values(copy, classes), Values(MadeUpRun(phones, classesOfSize), classes));
    }
}

// MembersInTwoWords uses 70 phones, more than the 64 bits of the first word of each member row.
INSTANTIATE_TEST_SUITE_P(Runs, CalcCopy,
                         testing::Values(CopyCase{"NoClass", 4, {}}, CopyCase{"AFewClassesOfThreeSizes", 4, {3, 2, 1}},
                                         CopyCase{"MoreThanOneBlockOfASize", 10, {40, 5}},
                                         CopyCase{"MembersInTwoWords", 70, {4, 4}}),
                         test::CaseName());

} // namespace
} // namespace tarnwick
