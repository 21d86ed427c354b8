#include "LoadFeatures.h"

#include "TextCodec.h"
#include "fileops/CheckFile.h"

namespace tarnwick {

bool LoadFeatures(Tables& tables, const std::string& featureFile, Person& person) {
    if (CheckFile(featureFile, CheckMode::Required, person) != CheckResult::GoOn)
        return false;
    InputFile file(featureFile);
    ReadFeatureValues(tables, file);
    return true;
}

void ReadFeatureValues(Tables& tables, InputFile& file) {
    for (std::string field = ReadFieldBefore(file, kEndOfFeatures); field != kEndOfFeatures;
         field = ReadFieldBefore(file, kEndOfFeatures))
        tables.FeatureNames.push_back(std::move(field));
    tables.FeatureValues.Reset(tables.NumFeatures());

    for (std::string symbol = ReadFieldBefore(file, kEndOfSegments); symbol != kEndOfSegments;
         symbol = ReadFieldBefore(file, kEndOfSegments)) {
        tables.SegmentNames.push_back(symbol);
        const int s = static_cast<int>(tables.SegmentNames.size()) - 1;
        const std::string inRecord = "the record of segment " + QuotedForMessage(symbol) + " is complete";
        ReadFieldBefore(file, inRecord);
        for (int f = 1; f <= tables.NumFeatures(); ++f) {
            const std::string value = ReadFieldBefore(file, inRecord);
            if (value == "+")
                tables.FeatureValues.Set(f, s, 1);
            else if (value == "-")
                tables.FeatureValues.Set(f, s, -1);
            else if (value == "0")
                tables.FeatureValues.Set(f, s, 0);
        }
        ReadFieldBefore(file, inRecord);
    }
}

} // namespace tarnwick
