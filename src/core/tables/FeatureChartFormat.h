// FeatureChartFormat: the feature chart's layout, markers and value tokens,
// and the one walk over its fields that the loader and the check share.
#pragma once

#include "FieldCursor.h"
#include "InputFile.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

inline constexpr const char* kFeatureFileName = "OLDFEAT.TXT";
inline constexpr const char* kEndOfFeatures = "NoMoreFeatures";
inline constexpr const char* kEndOfSegments = "NoMoreSegments";

// What a value field stores: "+" 1, "-" -1, "0" 0; any other text (an empty
// field, "None", 1) stores nothing.
std::optional<int> FeatureValueOf(const std::string& token);
// "+, - or 0"
std::string FeatureValueTokens();

// A segment's record: its symbol, a dropped field, one value field per
// feature, a dropped field.
struct SegmentRecord {
    Field symbol;
    std::vector<Field> values; // features 1.. in order; fewer when the file ends inside the record
    bool complete = false;     // every field read, the last dropped one too
};

// The chart as its file holds it, each field with its place.
struct FeatureChartRecords {
    std::string fileName;
    std::vector<Field> featureNames;
    std::vector<SegmentRecord> segments;
    // Set when the file ends before NoMoreFeatures, NoMoreSegments or the end
    // of a record; the records read up to there are kept.
    std::optional<CutShort> cutShort;
};

// Reads the chart from its first field on: the feature names up to
// "NoMoreFeatures", then the segment records up to "NoMoreSegments"; nothing
// after it. Each marker counts only at its own place: a feature may be named
// NoMoreSegments, and either marker in a record's other fields is just text.
FeatureChartRecords ReadFeatureChartRecords(InputFile& file);

} // namespace tarnwick
