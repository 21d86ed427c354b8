// TableFiles: which feature chart and diacritic table a command reads, and
// loading them for a calculation.
#pragma once

#include "Person.h"
#include "TableOptions.h"
#include "Tables.h"

#include <string>
#include <vector>

namespace tarnwick::cli {

// A table every command reads: what a person calls it, and the option that names another.
struct TableKind {
    const char* what;
    const char* option;
};

inline constexpr TableKind kFeatureChart{"feature chart", "--features"};
inline constexpr TableKind kDiacriticTable{"diacritic table", "--diacritics"};

// One table a command reads. A bundled one keeps its name below a place and
// the places it was looked for in, so that when it is missing the message
// names them all.
struct TableFile {
    std::string path;
    std::string bundledName;           // empty when its option named the file
    std::vector<std::string> lookedIn; // a bundled one found: its place
};

struct TableFiles {
    TableFile features;
    TableFile diacritics;
};

// The chart and the table named on the command line; either one not named is
// the one of the bundled chart --chart picks, from the first of the places
// the tables are looked for in that holds it. A bundled diacritic table comes
// from the place of the bundled chart it is read with.
TableFiles ChosenTables(const TableOptions& options, const Person& person);

// Stops with a FileError unless the file is there. A missing one is named with
// what to pass ("can't find the feature chart OLDFEAT.TXT (looked in A, B);
// name one with --features FILE"); a disk error is asked about as the desktop
// program does.
void RequireTable(const TableFile& table, const TableKind& kind, Person& person);

// The chart, then the table; throws FileError as RequireTable does, and when
// one is unreadable or cut short.
Tables LoadTables(const TableFiles& files, Person& person);

} // namespace tarnwick::cli
