// TablePlaces: the bundled feature charts, where they are looked for, and the
// search that finds them there.
#pragma once

#include "base/FileError.h"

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

// The chart every front end reads when none is named.
inline constexpr const char* kDefaultChart = "default";

// Places searched for bundled tables, in order: the front end's own folder
// (the program's, or a package's), then $TARNWICK_DATA when set and
// non-empty, then installFolder when given (an installed program's
// share/tarnwick). A place listed already is not listed again.
std::vector<std::string> TablePlaces(const std::string& ownFolder,
                                     const std::optional<std::string>& installFolder = std::nullopt);

// Where an installed program's tables are: <programFolder>/../share/tarnwick,
// folded so that a message names the folder a person knows.
std::string InstalledTablesFolder(const std::string& programFolder);

// The bundled charts by name, in the order data/charts.txt lists them.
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

// Items joined by ", ".
std::string Listed(const std::vector<std::string>& items);

} // namespace tarnwick
