#include "phonecodes/FeatureBundle.h"

#include "phonecodes/PhoneFeatures.h"

namespace tarnwick {

std::vector<int> FeatureBundle(const Tables& tables, const PhoneCode& code) {
    std::vector<int> bundle(static_cast<std::size_t>(tables.NumFeatures()) + 1, 0);
    PhoneFeatures(tables, code, bundle);
    return bundle;
}

std::string_view ValueSign(int value) {
    return value > 0 ? "+" : value < 0 ? "-" : "0";
}

std::string BundleText(const Tables& tables, const std::vector<int>& bundle) {
    std::string text;
    for (int f = 1; f <= tables.NumFeatures(); ++f)
        if (const int value = bundle.at(static_cast<std::size_t>(f)); value != 0)
            ((text += text.empty() ? "" : " ") += ValueSign(value)) += tables.FeatureName(f);
    return text;
}

} // namespace tarnwick
