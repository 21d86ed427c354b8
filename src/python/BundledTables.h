// BundledTables: where the module finds the charts and diacritic tables it
// ships, for a call that names no files of its own.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::python {

struct TablePaths {
    std::string features;
    std::string diacritics;
};

// The names a call may give as chart=: "default" and the charts shipped in
// folders of their own.
std::vector<std::string> BundledChartNames();

// The places looked in, in order: the package's own folder, then the folder
// named by $TARNWICK_DATA when it is set.
std::vector<std::string> BundledTablePlaces(const std::string& packageFolder);

// The chart and table of that name from the first place that has its chart:
// "default" is OLDFEAT.TXT and DIACRITICS.TXT in the place itself, any other
// chart the two files in the place's folder of that name. Throws FileError
// (file not found) naming the places when none has it.
TablePaths FindBundledTables(const std::string& chart, const std::vector<std::string>& places);

} // namespace tarnwick::python
