/*
 * Copies the base segment's chart row, then lets each non-zero diacritic slot overwrite the
 * features it sets.
 */
#include "phonecodes/PhoneFeatures.h"

namespace tarnwick {

void PhoneFeatures(const Tables& tables, const PhoneCode& code, std::vector<int>& features) {
    const int base = code.at(0);
    if (base <= 0)
        return;
    for (int f = 1; f <= tables.NumFeatures(); ++f)
        features[static_cast<std::size_t>(f)] = tables.FeatureValues(f, base);
    for (std::size_t d = 1; d < code.size(); ++d) {
        if (code[d] == 0)
            continue;
        const std::vector<int>& effects = tables.Diacritics.at(static_cast<std::size_t>(code[d])).Effects;
        // Also bounded by the effects vector, so a short one leaves later features as they were.
        // Any value but +1 or -1 changes nothing.
        for (int f = 1; f <= tables.NumFeatures() && static_cast<std::size_t>(f) < effects.size(); ++f) {
            const int e = effects[static_cast<std::size_t>(f)];
            if (e == 1 || e == -1)
                features[static_cast<std::size_t>(f)] = e;
        }
    }
}

} // namespace tarnwick
