// TablePlaces: where the bundled feature charts and diacritic tables are looked
// for, and the search that finds them there.
#pragma once

#include "FileError.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// A feature chart and the diacritic table read with it.
struct TablePaths {
    std::string features;
    std::string diacritics;
};

// The environment variable naming one more place to look in.
inline constexpr const char* kDataVariable = "TARNWICK_DATA";

// Places searched for bundled tables, in order: the program's folder,
// <programFolder>/../share/tarnwick (an installed program's tables), then
// $TARNWICK_DATA when set and non-empty. The program's folder is kept as given;
// a place listed already is not listed again.
std::vector<std::string> TablePlaces(const std::string& programFolder);

// The bundled charts by name, for --chart: "default" (OLDFEAT.TXT and
// DIACRITICS.TXT at a place's top) and "phoible" (the same names under phoible/).
std::vector<std::string> BundledChartNames();

// The named chart's two files as a place holds them ("phoible/OLDFEAT.TXT").
// Throws FileError (52) listing the names when no chart is called that.
TablePaths BundledChartFiles(const std::string& chart);

// The first of places that holds name (a file below a place, as
// BundledChartFiles gives it); nothing when none does.
std::optional<std::string> FirstPlaceHolding(const std::string& name, const std::vector<std::string>& places);

// The path of name below place.
std::string PathInPlace(const std::string& place, const std::string& name);

// FileError 53 for a bundled file none of the places holds:
// "can't find the feature chart OLDFEAT.TXT (looked in A, B)".
FileError NotInPlaces(const std::string& what, const std::string& name, const std::vector<std::string>& places);

// The named chart's two files in the first place that holds its chart file.
// The diacritic table is that place's, there or not: a table is read against
// the features of the chart it came with. Throws NotInPlaces when no place
// holds the chart, and FileError 52 for an unknown name.
TablePaths FindBundledTables(const std::string& chart, const std::vector<std::string>& places);

} // namespace tarnwick
