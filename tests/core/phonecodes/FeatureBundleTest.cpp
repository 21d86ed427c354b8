/*
 * Tests FeatureBundle, which gives one value per feature for a phone: its base segment's values
 * with its diacritics' effects laid over them. BundleText writes the nonzero values as signed
 * feature names, and PhoneValueTable lays every phone's bundle out in one flat array, by phone or
 * by feature. Bundles are indexed from 1, with slot 0 left 0.
 */
#include "phonecodes/FeatureBundle.h"
#include "support/Tables.h"
#include "support/WrittenSymbols.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// The tilde turns a's -nasal into +nasal and leaves its voice.
TEST(FeatureBundle, IsTheBaseChangedByTheDiacriticsEffects) {
    Tables tables = test::ComposedInventory();
    // Phones 2 and 3 of the composed inventory are a and nasal a, with features nasal and voice in
    // slots 1 and 2.
    const std::vector<int> base = FeatureBundle(tables, tables.Phone(2));
    const std::vector<int> nasal = FeatureBundle(tables, tables.Phone(3));
    EXPECT_EQ(base, (std::vector<int>{0, -1, 1}));
    EXPECT_EQ(nasal, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(BundleText(tables, base), "-nasal +voice");
    EXPECT_EQ(BundleText(tables, nasal), "+nasal +voice");
}

// Every phone's bundle after its diacritics, laid out either way round.
TEST(PhoneValueTable, EachPhonesBundleByPhoneOrByFeature) {
    const Tables tables = test::ComposedInventory();
    ASSERT_EQ(tables.NumFeatures(), 2);
    std::vector<signed char> byPhone;
    // Expected table built by hand: for each phone from 1 up, feature 1 then feature 2, skipping
    // slot 0.
    for (int p = 1; p <= tables.NumPhones(); ++p)
        for (const int value : {FeatureBundle(tables, tables.Phone(p))[1], FeatureBundle(tables, tables.Phone(p))[2]})
            byPhone.push_back(static_cast<signed char>(value));
    EXPECT_EQ(PhoneValueTable(tables), byPhone);
    const std::size_t phones = static_cast<std::size_t>(tables.NumPhones());
    std::vector<signed char> byFeature(byPhone.size());
    // Transposed: with P phones, feature f of phone p moves from p*2+f to f*P+p, so every phone's
    // first feature comes before any second one.
    for (std::size_t p = 0; p < phones; ++p)
        for (std::size_t f = 0; f < 2; ++f)
            byFeature[f * phones + p] = byPhone[p * 2 + f];
    EXPECT_EQ(PhoneValueTable(tables, ValueLayout::ByFeature), byFeature);
    // The nasal a (phone 3) has the tilde's +nasal, not its base's -nasal.
    EXPECT_EQ(PhoneValueTable(tables)[2 * 2], 1);
}

TEST(BundleText, LeavesOutFeaturesValuedZero) {
    // A chart of features f, g, h and one segment x; the bundles passed below stand alone, with
    // slot 0 first and ignored.
    const Tables tables = test::TablesFrom("f,g,h,NoMoreFeatures\r\nx,,0,+,0,\r\nNoMoreSegments\r\n");
    EXPECT_EQ(BundleText(tables, {0, 0, 1, 0}), "+g");
    EXPECT_EQ(BundleText(tables, {0, 0, 0, 0}), "");
    EXPECT_EQ(BundleText(tables, {0, -1, 0, 1}), "-f +h");
}

// Zero is written as the digit, not left blank.
TEST(ValueSign, AsTheChartWritesIt) {
    EXPECT_EQ(ValueSign(1), "+");
    EXPECT_EQ(ValueSign(-1), "-");
    EXPECT_EQ(ValueSign(0), "0");
}

} // namespace
} // namespace tarnwick
