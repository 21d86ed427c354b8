#include "phonecodes/FeatureBundle.h"
#include "support/Tables.h"
#include "support/WrittenSymbols.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// The tilde turns a's -nasal into +nasal and leaves its voice.
TEST(FeatureBundle, IsTheBaseChangedByTheDiacriticsEffects) {
    Tables tables = test::ComposedInventory();
    const std::vector<int> base = FeatureBundle(tables, tables.Phone(2));
    const std::vector<int> nasal = FeatureBundle(tables, tables.Phone(3));
    EXPECT_EQ(base, (std::vector<int>{0, -1, 1}));
    EXPECT_EQ(nasal, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(BundleText(tables, base), "-nasal +voice");
    EXPECT_EQ(BundleText(tables, nasal), "+nasal +voice");
}

TEST(BundleText, LeavesOutFeaturesValuedZero) {
    const Tables tables = test::TablesFrom("f,g,h,NoMoreFeatures\r\nx,,0,+,0,\r\nNoMoreSegments\r\n");
    EXPECT_EQ(BundleText(tables, {0, 0, 1, 0}), "+g");
    EXPECT_EQ(BundleText(tables, {0, 0, 0, 0}), "");
    EXPECT_EQ(BundleText(tables, {0, -1, 0, 1}), "-f +h");
}

TEST(ValueSign, AsTheChartWritesIt) {
    EXPECT_EQ(ValueSign(1), "+");
    EXPECT_EQ(ValueSign(-1), "-");
    EXPECT_EQ(ValueSign(0), "0");
}

} // namespace
} // namespace tarnwick
