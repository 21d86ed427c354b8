/*
 * Checks that SetBits walks a vector of Words and yields the index of every set bit, lowest first,
 * where bit i of word w counts as w * 64 + i. Each named case pairs the words with the indices
 * expected in order. PrintTo and CaseName make gtest report a case by that name.
 */
#include "calc/SetBits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tarnwick {
namespace {

struct SetBitsCase {
    const char* name;
    std::vector<Word> words;
    std::vector<std::size_t> indices;
};

// gtest finds this overload by argument-dependent lookup, so a failing case prints its name
// instead of the raw bytes of the struct.
void PrintTo(const SetBitsCase& c, std::ostream* out) {
    *out << c.name;
}

// gtest requires each case name to be unique and made of letters, digits and underscores only.
std::string CaseName(const testing::TestParamInfo<SetBitsCase>& info) {
    return info.param.name;
}

class SetBitsTest : public testing::TestWithParam<SetBitsCase> {};

TEST_P(SetBitsTest, VisitsEachSetBitLowestFirst) {
    std::vector<std::size_t> visited;
    // The indices are kept in the order they are visited, so the equality check tests the order as
    // well as the set.
    for (const std::size_t index : SetBits(GetParam().words))
        visited.push_back(index);
    EXPECT_EQ(visited, GetParam().indices);
}

// The shift is done on a Word, not an int literal, so that shifting by 63 stays in range.
constexpr Word kTop = Word{1} << 63;

INSTANTIATE_TEST_SUITE_P(Cases, SetBitsTest,
                         testing::Values(SetBitsCase{"NoWords", {}, {}}, SetBitsCase{"EmptyWords", {0, 0}, {}},
                                         SetBitsCase{"LowestBit", {1}, {0}},
                                         SetBitsCase{"SeveralInOneWord", {0b101100}, {2, 3, 5}},
                                         SetBitsCase{"TopBitOfAWord", {kTop}, {63}},
                                         SetBitsCase{"AcrossWords", {kTop, 1}, {63, 64}},
                                         SetBitsCase{"EmptyWordsBetween", {0b10, 0, 0, 0b1}, {1, 192}},
                                         SetBitsCase{"AllBitsOfAWord",
                                                     {~Word{0}},
                                                     [] {
                                                         // All 64 indices of a full word, built by a lambda
                                                         // called on the spot; in the case before, 0b1 in
                                                         // word 3 gives 3 * 64 = 192.
                                                         std::vector<std::size_t> all;
                                                         for (std::size_t i = 0; i < 64; ++i)
                                                             all.push_back(i);
                                                         return all;
                                                     }()}),
                         CaseName);

} // namespace
} // namespace tarnwick
