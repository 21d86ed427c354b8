#include "tables/LoadFeatures.h"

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
    StoreFeatureChart(tables, ReadFeatureChartRecords(file));
}

void StoreFeatureChart(Tables& tables, const FeatureChartRecords& chart) {
    if (chart.cutShort)
        throw chart.cutShort->Error();
    for (const Field& name : chart.featureNames)
        tables.FeatureNames.push_back(name.text);
    tables.FeatureValues.Reset(tables.NumFeatures());
    for (const SegmentRecord& segment : chart.segments) {
        tables.SegmentNames.push_back(segment.symbol.text);
        // Entries grow only when a value is stored, so the table ends at the
        // last segment with a token; a later one reads as all 0 (FeatureTable).
        for (std::size_t f = 0; f < segment.values.size(); ++f)
            if (const std::optional<int> value = FeatureValueOf(segment.values[f].text))
                tables.FeatureValues.Set(static_cast<int>(f) + 1, tables.NumSegments(), *value);
    }
}

} // namespace tarnwick
