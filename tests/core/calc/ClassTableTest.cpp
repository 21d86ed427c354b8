/*
 * Checks ClassTable, which numbers classes from 1 in the order Add receives them and keeps each
 * class's values and member bits. Added in ascending size, each size takes a contiguous run of
 * numbers that FirstOfSize, LastOfSize and CountOfSize report. The tests fill a table, then clear
 * it with Reset or compact it with ShrinkToFit, and check that the contents survive and that Add
 * still works afterwards.
 */
#include "calc/Calc.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Classes of sizes 1, 1, 2, 2, 2, 4 over one phone.
ClassTable SizesOneOneTwoTwoTwoFour() {
    ClassTable table;
    table.Reset(1);
    const std::vector<Word> members = {1};
    // A class's size is its number of values, so these six sets give classes 1-2 of size 1, 3-5 of
    // size 2 and 6 of size 4.
    for (const std::vector<int>& values : std::vector<std::vector<int>>{{1}, {3}, {1, 3}, {1, 5}, {3, 5}, {1, 3, 5, 7}})
        table.Add(values, members);
    return table;
}

TEST(ClassTable, NumbersTheClassesOfEachSizeInARow) {
    const ClassTable table = SizesOneOneTwoTwoTwoFour();
    ASSERT_EQ(table.Count(), 6);
    struct Range {
        int size, first, last;
    };
    // A size with no classes reports first as the number after the classes so far and last as one
    // less, so CountOfSize gives 0: size 0 gives 1..0, size 3 gives 6..5 and size 5 gives 7..6.
    for (const Range& r :
         {Range{0, 1, 0}, Range{1, 1, 2}, Range{2, 3, 5}, Range{3, 6, 5}, Range{4, 6, 6}, Range{5, 7, 6}}) {
        EXPECT_EQ(table.FirstOfSize(r.size), r.first) << "size " << r.size;
        EXPECT_EQ(table.LastOfSize(r.size), r.last) << "size " << r.size;
        EXPECT_EQ(table.CountOfSize(r.size), r.last - r.first + 1) << "size " << r.size;
    }
    EXPECT_EQ(table.Size(6), 4);
    // Class 4 is the second class of size 2, {1, 5}.
    EXPECT_EQ(std::vector<int>(table.Values(4).begin(), table.Values(4).end()), (std::vector<int>{1, 5}));
}

TEST(ClassTable, ResetLeavesNoClassOfAnySize) {
    ClassTable table = SizesOneOneTwoTwoTwoFour();
    table.Reset(1);
    EXPECT_EQ(table.Count(), 0);
    for (int size = 0; size <= 5; ++size) {
        // Once cleared, every size is empty and starts at class 1.
        EXPECT_EQ(table.FirstOfSize(size), 1) << "size " << size;
        EXPECT_EQ(table.CountOfSize(size), 0) << "size " << size;
    }
}

TEST(ClassTable, ShrinkingKeepsEveryClassAndGivesBackTheRoom) {
    // 40 classes of size 2 fill more than one block; each has its own members.
    ClassTable table;
    table.Reset(70);
    // Each class gets a two-word member vector with one distinct bit set, so classes whose members
    // got mixed up would show.
    const auto add = [&](std::vector<int> values, int member) {
        std::vector<Word> members(2, 0);
        SetBit(members, static_cast<std::size_t>(member));
        table.Add(values, members);
    };
    add({1}, 0);
    for (int c = 0; c < 40; ++c)
        add({1, c + 2}, c + 1);
    // The copy keeps the contents for comparison after shrinking, and its spare capacity shows
    // there is room to give back.
    const ClassTable before = table;
    ASSERT_GT(table.Capacity(), table.Count());

    table.ShrinkToFit();
    EXPECT_EQ(table.Capacity(), table.Count());
    // Adding after an exact fit forces the table to grow again, and the 41 earlier classes must
    // survive that growth.
    add({1, 2, 3}, 69);
    for (int c = 1; c <= before.Count(); ++c) {
        EXPECT_EQ(std::vector<int>(table.Values(c).begin(), table.Values(c).end()),
                  std::vector<int>(before.Values(c).begin(), before.Values(c).end()))
            << "class " << c;
        EXPECT_EQ(std::vector<Word>(table.Members(c).begin(), table.Members(c).end()),
                  std::vector<Word>(before.Members(c).begin(), before.Members(c).end()))
            << "class " << c;
    }
    EXPECT_EQ(table.Count(), 42);
    // Member 69 lands in word 1 at bit 5 (69 = 64 + 5) of class 42, the one just added.
    EXPECT_EQ(table.Members(42)[1], Word{1} << 5);
}

} // namespace
} // namespace tarnwick
