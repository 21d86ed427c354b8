// TableFiles: which feature chart and diacritic table a command reads, and
// loading them for a calculation.
#pragma once

#include "Person.h"
#include "Tables.h"

#include <string>

namespace tarnwick::cli {

struct TablePaths {
    std::string features;
    std::string diacritics;
};

// The chart and the table named on the command line; either one not named is
// the bundled one in the program's own folder.
TablePaths ChosenTables(const std::string& features, const std::string& diacritics, const Person& person);

// Stops with a FileError unless the file is there (after asking the person,
// as the desktop program does). what: "feature chart"; option: "--features".
void RequireTable(const std::string& path, const std::string& what, const std::string& option, Person& person);

// The chart, then the table; throws FileError when one is missing, unreadable
// or cut short.
Tables LoadTables(const TablePaths& paths, Person& person);

} // namespace tarnwick::cli
