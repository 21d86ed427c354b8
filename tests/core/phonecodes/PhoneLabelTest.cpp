#include "phonecodes/PhoneLabel.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Diacritics A and B are subscript, C is not.
Tables PlacedMarkTables() {
    Tables tables;
    tables.SegmentNames = {"", "n"};
    tables.Diacritics = {DiacriticRec{}, DiacriticRec{"", "A", "subscript", {}, {}},
                         DiacriticRec{"", "B", "subscript", {}, {}}, DiacriticRec{"", "C", "superscript", {}, {}},
                         DiacriticRec{"", "D", "Subscript", {}, {}}};
    return tables;
}

TEST(PhoneLabel, SpaceOnlyBetweenNeighbouringSubscripts) {
    const Tables tables = PlacedMarkTables();
    const std::vector<std::pair<PhoneCode, std::string>> cases = {
        {{1, 0, 0, 0, 0}, "n"},      {{1, 1, 0, 0, 0}, "nA"}, // never a space after the base
        {{1, 1, 2, 0, 0}, "nA B"},   {{1, 1, 3, 2, 0}, "nACB"}, {{1, 3, 1, 2, 0}, "nCA B"},
        {{1, 1, 2, 1, 0}, "nA B A"}, {{1, 1, 4, 0, 0}, "nAD"}, // the kind is compared exactly
        {{1, 1, 0, 2, 0}, "nAB"},                              // an empty slot between them is no subscript
        {{0, 0, 0, 0, 0}, ""},
    };
    for (const auto& [code, label] : cases)
        EXPECT_EQ(PhoneLabel(tables, code), label);
}

TEST(PhoneLabels, OnePerPhoneInInventoryOrder) {
    Tables tables = PlacedMarkTables();
    tables.SegmentNames.push_back("t");
    tables.Inventory = {PhoneCode{}, {2, 0, 0, 0, 0}, {1, 1, 2, 0, 0}, {2, 3, 0, 0, 0}, {1, 0, 0, 0, 0}};
    EXPECT_EQ(PhoneLabels(tables), (std::vector<std::string>{"t", "nA B", "tC", "n"}));
    tables.Inventory.resize(1);
    EXPECT_TRUE(PhoneLabels(tables).empty());
}

} // namespace
} // namespace tarnwick
