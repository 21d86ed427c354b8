#include "calc/BuildSpecMatrix.h"

#include "phonecodes/PhoneFeatures.h"

namespace tarnwick {

void BuildSpecMatrix(const Tables& tables, Calc& calc) {
    const int numFeatures = tables.NumFeatures();
    calc.Values.assign(1, FeatureValue{});
    for (int f = 1; f <= numFeatures; ++f) {
        calc.Values.push_back({"+" + tables.FeatureName(f), f, +1, false});
        calc.Values.push_back({"-" + tables.FeatureName(f), f, -1, false});
    }

    const std::size_t phoneWords = WordsFor(static_cast<std::size_t>(tables.NumPhones()));
    calc.ValueMatrix.assign(calc.Values.size(), std::vector<Word>(phoneWords, 0));
    // One table for every phone, not cleared between them: a phone with no base
    // keeps the values of the phone before it.
    std::vector<int> features(static_cast<std::size_t>(numFeatures) + 1, 0);
    for (int p = 1; p <= tables.NumPhones(); ++p) {
        PhoneFeatures(tables, tables.Phone(p), features);
        const auto bit = static_cast<std::size_t>(p - 1);
        // Row 2f - 1 holds +f, row 2f holds -f; any other value sets neither.
        for (std::size_t f = 1; f < features.size(); ++f) {
            if (features[f] == 1)
                SetBit(calc.ValueMatrix[2 * f - 1], bit);
            else if (features[f] == -1)
                SetBit(calc.ValueMatrix[2 * f], bit);
        }
    }

    calc.Classes.Reset(tables.NumPhones());
    calc.Skippables.Reset();
}

} // namespace tarnwick
