/*
 * Builds a phone's feature vector by zeroing one slot per feature plus the unused slot 0 and
 * letting PhoneFeatures fill it. It flattens the vectors of the whole inventory into one
 * signed-char table in either orientation, and writes a bundle's non-zero values as sign-prefixed
 * feature names.
 */
#include "phonecodes/FeatureBundle.h"

#include "phonecodes/PhoneFeatures.h"

namespace tarnwick {

std::vector<int> FeatureBundle(const Tables& tables, const PhoneCode& code) {
    // Zeroed first because PhoneFeatures leaves the vector untouched for a phone whose base is not
    // above 0, so such a phone reads as all 0.
    std::vector<int> bundle(static_cast<std::size_t>(tables.NumFeatures()) + 1, 0);
    PhoneFeatures(tables, code, bundle);
    return bundle;
}

std::vector<signed char> PhoneValueTable(const Tables& tables, ValueLayout layout) {
    const auto phones = static_cast<std::size_t>(tables.NumPhones());
    const auto features = static_cast<std::size_t>(tables.NumFeatures());
    std::vector<signed char> values(phones * features);
    for (std::size_t p = 0; p < phones; ++p) {
        const std::vector<int> bundle = FeatureBundle(tables, tables.Phone(static_cast<int>(p) + 1));
        // ByPhone keeps each phone's features together at p * features + f; otherwise each
        // feature's row holds every phone. With 3 phones, p = 1 and f = 2 land at 2 * 3 + 1 = 7.
        // bundle[f + 1] skips the unused slot 0.
        for (std::size_t f = 0; f < features; ++f)
            values[layout == ValueLayout::ByPhone ? p * features + f : f * phones + p] =
                static_cast<signed char>(bundle[f + 1]);
    }
    return values;
}

std::string_view ValueSign(int value) {
    return value > 0 ? "+" : value < 0 ? "-" : "0";
}

std::string BundleText(const Tables& tables, const std::vector<int>& bundle) {
    std::string text;
    // at() throws std::out_of_range when the bundle has fewer than NumFeatures() + 1 slots.
    for (int f = 1; f <= tables.NumFeatures(); ++f)
        if (const int value = bundle.at(static_cast<std::size_t>(f)); value != 0)
            ((text += text.empty() ? "" : " ") += ValueSign(value)) += tables.FeatureName(f);
    return text;
}

} // namespace tarnwick
