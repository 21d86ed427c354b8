// FeatureGlosses: a short gloss of each feature name the bundled charts use
// ("delrel": "delayed release"), for a person who has not met the names.
#pragma once

#include <string_view>
#include <vector>

namespace tarnwick {

struct FeatureGloss {
    std::string_view name; // as a chart's first line writes it, case and all
    std::string_view gloss;
};

// Every gloss, each name once.
const std::vector<FeatureGloss>& FeatureGlosses();

// The gloss of a feature name; empty for a name no bundled chart uses.
std::string_view GlossOf(std::string_view feature);

} // namespace tarnwick
