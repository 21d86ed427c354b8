/*
 * Tests PhoneNames, which pairs each inventory phone's symbol, as the inventory file wrote it,
 * with the label built from its code. When no written symbols were kept, the label serves as the
 * symbol too.
 */
#include "phonecodes/PhoneNames.h"
#include "support/Tables.h"
#include "support/WrittenSymbols.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(PhoneNames, TheSymbolAsWrittenAndTheLabel) {
    Tables tables = test::ComposedInventory();
    const std::vector<PhoneName> names = PhoneNames(tables);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].symbol, "p");
    EXPECT_EQ(names[0].label, "p");
    // The inventory wrote nasal a precomposed, while the label spells it as base and mark.
    EXPECT_EQ(names[2].symbol, test::kComposedNasalA);
    EXPECT_EQ(names[2].label, test::kDecomposedNasalA);

    tables.WrittenSymbols.clear(); // tables built without reading an inventory
    EXPECT_EQ(PhoneNames(tables)[2].symbol, test::kDecomposedNasalA);
}

} // namespace
} // namespace tarnwick
