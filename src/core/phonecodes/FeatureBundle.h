// FeatureBundle: a phone's feature values once its diacritics have had their
// effects, and how they are written for a person.
#pragma once

#include "base/Tables.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The phone's value of every feature (slots 1..NumFeatures(); slot 0 unused):
// +1, -1 or 0, as PhoneFeatures works them out; all 0 for a phone without a
// base segment.
std::vector<int> FeatureBundle(const Tables& tables, const PhoneCode& code);

// How a table of every phone's values is laid out.
enum class ValueLayout {
    ByPhone,   // a phone's values side by side (row-major, phones as rows)
    ByFeature, // a feature's values side by side (column-major, as R stores a matrix)
};

// Every phone's bundle as one table of NumPhones() x NumFeatures() values
// (+1, -1, 0), phones in inventory order and features in chart order: what
// every front end shows as the phones' features.
std::vector<signed char> PhoneValueTable(const Tables& tables, ValueLayout layout = ValueLayout::ByPhone);

// "+", "-" or "0", as the chart writes the value.
std::string_view ValueSign(int value);

// "+voice -nasal -sonorant": the features the bundle gives a value other than
// 0, in chart order, separated by single spaces.
std::string BundleText(const Tables& tables, const std::vector<int>& bundle);

} // namespace tarnwick
