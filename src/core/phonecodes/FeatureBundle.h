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

// "+", "-" or "0", as the chart writes the value.
std::string_view ValueSign(int value);

// "+voice -nasal -sonorant": the features the bundle gives a value other than
// 0, in chart order, separated by single spaces.
std::string BundleText(const Tables& tables, const std::vector<int>& bundle);

} // namespace tarnwick
