// LoadFeatures: reads the feature chart into FeatureNames, SegmentNames and
// FeatureValues.
#pragma once

#include "InputFile.h"
#include "Person.h"
#include "Tables.h"

#include <string>

namespace tarnwick {

inline constexpr const char* kFeatureFileName = "OLDFEAT.TXT";
inline constexpr const char* kEndOfFeatures = "NoMoreFeatures";
inline constexpr const char* kEndOfSegments = "NoMoreSegments";

// Checks the file (asking the person about a missing file or a disk error) and
// reads it into empty tables. Returns false, with the tables unchanged, when
// the check says not to read it. Throws FileError when the file cannot be read
// or ends before its end marker.
bool LoadFeatures(Tables& tables, const std::string& featureFile, Person& person);

// Reads the chart from its first field on: the feature names up to
// "NoMoreFeatures", then one record per segment (symbol, a dropped field, one
// value per feature, a dropped field) up to "NoMoreSegments".
void ReadFeatureValues(Tables& tables, InputFile& file);

} // namespace tarnwick
