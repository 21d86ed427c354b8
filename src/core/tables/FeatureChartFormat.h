// FeatureChartFormat: the feature chart's layout, markers and value tokens,
// the one walk over its fields that the loader and the check share, and the
// writer of a chart made from another table.
#pragma once

#include "tables/FieldCursor.h"
#include "tables/InputFile.h"
#include "tables/TextSink.h"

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
    int endLine = 0;           // the line of its last field, once complete
};

// The chart as its file holds it, each field with its place.
struct FeatureChartRecords {
    std::string fileName;
    std::vector<Field> featureNames;
    std::vector<SegmentRecord> segments;
    // Set when the file ends before NoMoreFeatures, NoMoreSegments or the end
    // of a record; the records read up to there are kept. In a chart laid out
    // a line a record, a record before the end that breaks the layout (a
    // field more or less on its line, a blank line) is named, at its place,
    // as the likely cause.
    std::optional<CutShort> cutShort;
};

// Reads the chart from its first field on: the feature names up to
// "NoMoreFeatures", then the segment records up to "NoMoreSegments"; nothing
// after it. Each marker counts only at its own place: a feature may be named
// NoMoreSegments, and either marker in a record's other fields is just text.
FeatureChartRecords ReadFeatureChartRecords(InputFile& file);

// A chart to write: the feature names, and per segment its symbol and one
// value (+1, -1 or 0) per feature.
struct ChartSegment {
    std::string symbol;
    std::vector<int> values;
};
struct FeatureChart {
    std::vector<std::string> featureNames;
    std::vector<ChartSegment> segments;
};

// Why a chart can't hold this feature name or segment symbol (empty, the
// marker that would end the names or the segments, a double quote, a line
// break); nothing when it can.
std::optional<std::string> FeatureNameProblem(const std::string& name);
std::optional<std::string> SegmentSymbolProblem(const std::string& symbol);

// Writes the chart as the loader reads it back: the feature names on one
// line, "NoMoreFeatures", one line per segment (its symbol, an empty
// description, its values, an empty last field), "NoMoreSegments"; lines
// end with CR LF. Throws std::invalid_argument for a name or symbol with a
// problem, or a segment without one value per feature.
void WriteFeatureChart(TextSink& sink, const FeatureChart& chart);

} // namespace tarnwick
