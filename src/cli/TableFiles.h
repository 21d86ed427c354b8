// TableFiles: which feature chart and diacritic table a command reads, and
// loading them for a calculation.
#pragma once

#include "Person.h"
#include "Tables.h"
#include "tables/DiacriticTableFormat.h"
#include "tables/FeatureChartFormat.h"

#include <string>

namespace tarnwick::cli {

// A table every command reads: what a person calls it, the option that names
// another, and the name of the bundled one in the program's folder.
struct TableKind {
    const char* what;
    const char* option;
    const char* bundledName;
};

inline constexpr TableKind kFeatureChart{"feature chart", "--features", kFeatureFileName};
inline constexpr TableKind kDiacriticTable{"diacritic table", "--diacritics", kDiacriticFileName};

struct TablePaths {
    std::string features;
    std::string diacritics;
};

// The chart and the table named on the command line; either one not named is
// the bundled one in the program's own folder.
TablePaths ChosenTables(const std::string& features, const std::string& diacritics, const Person& person);

// Stops with a FileError unless the file is there. A missing one is named with
// what to pass ("can't find the feature chart OLDFEAT.TXT (looked in DIR);
// name one with --features FILE"); a disk error is asked about as the desktop
// program does.
void RequireTable(const std::string& path, const TableKind& kind, Person& person);

// The chart, then the table; throws FileError as RequireTable does, and when
// one is unreadable or cut short.
Tables LoadTables(const TablePaths& paths, Person& person);

} // namespace tarnwick::cli
