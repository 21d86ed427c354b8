/*
 * Checks that BuildSpecMatrix gives each feature a + value and a - value, and fills a bit row for
 * each value with the phones that have it. PhonesIn turns a row back into phone numbers from 1, so
 * the expected sets read as lists. The parametrized cases cover a 0 value, phones without a base
 * segment, and an empty inventory.
 */
#include "calc/BuildSpecMatrix.h"
#include "support/Fixtures.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// The phones (numbered from 1) whose bits are set in a row of the value matrix.
std::vector<int> PhonesIn(const std::vector<Word>& row) {
    std::vector<int> phones;
    // Bit b lives in word b/64 at position b%64, and bit 0 is phone 1; for example, bit 65 is word
    // 1, position 1, phone 66.
    for (std::size_t bit = 0; bit < row.size() * 64; ++bit)
        if ((row[bit / 64] >> (bit % 64)) & 1)
            phones.push_back(static_cast<int>(bit) + 1);
    return phones;
}

TEST(BuildSpecMatrix, NamesEachValueAfterItsFeature) {
    Calc calc;
    BuildSpecMatrix(test::VoiceNasalSonorant(), calc);
    ASSERT_EQ(calc.NumValues(), 6);
    const char* const names[] = {"+voice", "-voice", "+nasal", "-nasal", "+sonorant", "-sonorant"};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(calc.Value(k).Name, names[k - 1]);
        // Values come in pairs per feature: k 1 and 2 belong to feature 1, k 3 and 4 to feature 2,
        // which (k+1)/2 gives; odd k is the + sign.
        EXPECT_EQ(calc.Value(k).Feature, (k + 1) / 2) << names[k - 1];
        EXPECT_EQ(calc.Value(k).Sign, k % 2 == 1 ? 1 : -1) << names[k - 1];
        EXPECT_FALSE(calc.Value(k).Redundant) << names[k - 1];
    }
}

// A chart and inventory, with the phones that have each value. An empty
// symbol is a phone code without a base segment.
struct MatrixCase {
    const char* name;
    std::string chart;
    std::vector<std::string> inventory;
    std::vector<std::vector<int>> phonesWith; // per value, from value 1
};

class ValueMatrix : public testing::TestWithParam<MatrixCase> {};

TEST_P(ValueMatrix, HoldsThePhonesWithEachValue) {
    Tables tables = test::TablesFrom(GetParam().chart);
    // Slot 0 holds an empty code, so the phones appended after it are numbered from 1.
    tables.Inventory.assign(1, PhoneCode{});
    for (const std::string& symbol : GetParam().inventory) {
        // An all-zero code is a phone without a base segment. Otherwise the code comes from
        // setting a one-symbol inventory on a copy of the tables and taking its phone 1.
        PhoneCode code(tables.Diacritics.size(), 0); // slot 0 and one per diacritic
        if (!symbol.empty()) {
            Tables one = tables;
            test::SetInventory(one, {symbol});
            code = one.Phone(1);
        }
        tables.Inventory.push_back(code);
    }
    Calc calc;
    BuildSpecMatrix(tables, calc);
    std::vector<std::vector<int>> phonesWith;
    for (int k = 1; k <= calc.NumValues(); ++k)
        phonesWith.push_back(PhonesIn(calc.PhonesWith(k)));
    EXPECT_EQ(phonesWith, GetParam().phonesWith);
}

// With {"b", ""} phone 2 has b's +voice, -nasal and -sonorant, while a first phone without a base
// has none. With {"", "m"} only m, phone 2, is in +voice, +nasal and +sonorant. In
// ZeroValueSetsNeither, p's 0 sets neither +a nor -a.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueMatrix,
    testing::Values(
        MatrixCase{"StopsChart", test::kStopsChart, {"p", "b", "m"}, {{2, 3}, {1}, {3}, {1, 2}, {3}, {1, 2}}},
        MatrixCase{"ZeroValueSetsNeither", "a,NoMoreFeatures,p,,0,,q,,+,,NoMoreSegments", {"p", "q"}, {{2}, {}}},
        MatrixCase{"PhoneWithoutBaseRepeatsThePhoneBefore",
                   test::kStopsChart,
                   {"b", ""},
                   {{1, 2}, {}, {}, {1, 2}, {}, {1, 2}}},
        MatrixCase{"FirstPhoneWithoutBaseHasNoValue", test::kStopsChart, {"", "m"}, {{2}, {}, {2}, {}, {2}, {}}},
        MatrixCase{"NoPhone", test::kStopsChart, {}, {{}, {}, {}, {}, {}, {}}}),
    [](const testing::TestParamInfo<MatrixCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace tarnwick
