#include "calc/BuildSpecMatrix.h"

#include "phonecodes/PhoneFeatures.h"

namespace tarnwick {

void BuildSpecMatrix(const Variables& tables, Calc& calc) {
    const int numFeatures = tables.NumFeatures;
    const auto numSpecs = 2 * static_cast<std::size_t>(numFeatures);
    calc.Specs.assign(numSpecs + 1, SpecRec{});
    for (int f = 1; f <= numFeatures; ++f) {
        const std::string& name = tables.FeatureNames[static_cast<std::size_t>(f)];
        calc.Specs[static_cast<std::size_t>(2 * f - 1)] = {"+" + name, f, 1, false};
        calc.Specs[static_cast<std::size_t>(2 * f)] = {"-" + name, f, -1, false};
    }

    const std::size_t phoneWords = WordsFor(static_cast<std::size_t>(tables.NumPhones));
    calc.SpecMatrix.assign(numSpecs + 1, std::vector<Word>(phoneWords, 0));
    // One table for every phone, not cleared between them: a phone with no base
    // keeps the values of the phone before it.
    std::vector<int> features(static_cast<std::size_t>(numFeatures) + 1, 0);
    for (int p = 1; p <= tables.NumPhones; ++p) {
        PhoneFeatures(tables, tables.Inventory[static_cast<std::size_t>(p)], features);
        const auto bit = static_cast<std::size_t>(p - 1);
        for (int f = 1; f <= numFeatures; ++f) {
            const int v = features[static_cast<std::size_t>(f)];
            if (v == 1)
                SetBit(calc.SpecMatrix[static_cast<std::size_t>(2 * f - 1)], bit);
            else if (v == -1)
                SetBit(calc.SpecMatrix[static_cast<std::size_t>(2 * f)], bit);
        }
    }

    calc.Classes.Reset(tables.NumPhones);
    calc.Skippables.Reset();
}

} // namespace tarnwick
