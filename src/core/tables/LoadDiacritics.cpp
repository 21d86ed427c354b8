#include "LoadDiacritics.h"

#include "TextCodec.h"
#include "fileops/CheckFile.h"

namespace tarnwick {
namespace {

std::vector<int> ReadValues(InputFile& file, int numFeatures, const std::string& expected) {
    std::vector<int> values(static_cast<std::size_t>(numFeatures) + 1, 0);
    for (int f = 1; f <= numFeatures; ++f)
        values[static_cast<std::size_t>(f)] = DiacriticValue(ReadFieldBefore(file, expected));
    return values;
}

} // namespace

int DiacriticValue(const std::string& token) {
    if (token == "None")
        return ValueNone;
    if (token == "+")
        return 1;
    if (token == "-")
        return -1;
    return 0;
}

bool LoadDiacritics(Tables& tables, const std::string& diacriticFile, Person& person) {
    if (CheckFile(diacriticFile, CheckMode::Required, person) != CheckResult::GoOn)
        return false;
    InputFile file(diacriticFile);
    ReadDiacritics(tables, file);
    return true;
}

void ReadDiacritics(Tables& tables, InputFile& file) {
    for (std::string name = ReadFieldBefore(file, kEndOfRequirements); name != kEndOfRequirements;
         name = ReadFieldBefore(file, kEndOfRequirements)) {
        DiacriticRec mark;
        mark.Name = name;
        const std::string inRecord = "the record of diacritic " + QuotedForMessage(name) + " is complete";
        mark.Symbol = ReadFieldBefore(file, inRecord);
        mark.Kind = ReadFieldBefore(file, inRecord);
        mark.Requirements = ReadValues(file, tables.NumFeatures(), inRecord);
        mark.Effects.assign(static_cast<std::size_t>(tables.NumFeatures()) + 1, 0);
        tables.Diacritics.push_back(std::move(mark));
    }

    for (int d = 1; d <= tables.NumDiacritics(); ++d) {
        DiacriticRec& mark = tables.Diacritics[static_cast<std::size_t>(d)];
        mark.Effects = ReadValues(file, tables.NumFeatures(),
                                  "the effect block of diacritic " + std::to_string(d) + " (" +
                                      QuotedForMessage(mark.Name) + ") is complete");
    }
}

} // namespace tarnwick
