// LoadFeatures: reads the feature chart into FeatureNames, SegmentNames and
// FeatureValues.
#pragma once

#include "base/Person.h"
#include "base/Tables.h"
#include "tables/FeatureChartFormat.h"
#include "tables/InputFile.h"

#include <string>

namespace tarnwick {

// Checks the file (asking the person about a missing file or a disk error) and
// reads it into empty tables. Returns false, with the tables unchanged, when
// the check says not to read it. Throws FileError when the file cannot be read
// or ends before its end marker.
bool LoadFeatures(Tables& tables, const std::string& featureFile, Person& person);

// Reads the chart from its first field on: the feature names up to
// "NoMoreFeatures", then one record per segment (symbol, a dropped field, one
// value per feature, a dropped field) up to "NoMoreSegments".
void ReadFeatureValues(Tables& tables, InputFile& file);

// Stores a chart read from its file into empty tables: names and symbols as
// written, and a feature value wherever a value field holds a value token.
// Throws the FileError of a chart cut short (input past end of file, 62), and
// then stores nothing.
void StoreFeatureChart(Tables& tables, const FeatureChartRecords& chart);

} // namespace tarnwick
