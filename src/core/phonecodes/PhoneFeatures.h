// PhoneFeatures: a phone's value for every feature, from its base segment and
// the effects of its diacritics.
#pragma once

#include "base/Tables.h"

#include <vector>

namespace tarnwick {

// Sets features[1..NumFeatures()] (features must have NumFeatures + 1 slots) to
// the base segment's values, overridden in slot order by every diacritic
// effect of +1 or -1. Leaves features untouched when the base index is not
// above 0. A segment with no entries in FeatureValues reads as all 0.
void PhoneFeatures(const Tables& tables, const PhoneCode& code, std::vector<int>& features);

} // namespace tarnwick
