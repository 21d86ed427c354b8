#include "phonecodes/PhoneFeatures.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Features f1..f3; segment p (-,0,+), segment q beyond the extent of the values.
Tables EffectTables() {
    Tables tables;
    tables.FeatureNames = {"", "f1", "f2", "f3"};
    tables.SegmentNames = {"", "p", "q"};
    tables.FeatureValues.Reset(3);
    tables.FeatureValues.Set(1, 1, -1);
    tables.FeatureValues.Set(3, 1, 1);
    auto mark = [](std::vector<int> effects) { return DiacriticRec{"", "", "", {}, std::move(effects)}; };
    tables.Diacritics = {DiacriticRec{}, mark({0, 1, 9, 0}), mark({0, -1, 1, 9}), mark({0, 9, 9, -1})};
    return tables;
}

std::vector<int> Features(const Tables& tables, const PhoneCode& code, std::vector<int> start = {7, 7, 7, 7}) {
    PhoneFeatures(tables, code, start);
    return start;
}

TEST(PhoneFeatures, BaseValuesOverriddenByDiacriticsInOrder) {
    const Tables tables = EffectTables();
    const std::vector<std::pair<PhoneCode, std::vector<int>>> cases = {
        {{1, 0, 0, 0}, {7, -1, 0, 1}}, // the base alone; slot 0 untouched
        {{1, 1, 0, 0}, {7, 1, 0, 1}},  // +1 overrides -1; 9 and 0 leave values
        {{1, 1, 2, 0}, {7, -1, 1, 1}}, // the later diacritic wins
        {{1, 2, 1, 0}, {7, 1, 1, 1}},  {{1, 3, 0, 0}, {7, -1, 0, -1}},
        {{2, 0, 0, 0}, {7, 0, 0, 0}},                                // a segment with no values reads all 0
        {{2, 2, 0, 0}, {7, -1, 1, 0}}, {{0, 1, 0, 0}, {7, 7, 7, 7}}, // no base: the caller's table is left as it was
    };
    for (const auto& [code, features] : cases)
        EXPECT_EQ(Features(tables, code), features) << code[0] << "," << code[1] << "," << code[2];
}

} // namespace
} // namespace tarnwick
