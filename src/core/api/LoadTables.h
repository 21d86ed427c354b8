// LoadTables: the chosen feature chart and diacritic table, looked up and
// read into tables the way every front end reads them, with messages that
// say which table was used and what to pass instead.
#pragma once

#include "api/TableChoice.h"
#include "base/Person.h"
#include "base/Tables.h"
#include "tables/TableLint.h"

#include <vector>

namespace tarnwick {

struct LoadedTables {
    Tables tables; // the chart and the table; no inventory yet
    ChosenTables chosen;
    std::vector<Finding> warnings; // value fields that store nothing, which the person likely meant otherwise
};

// Reads the chart, then the table. A file is looked up first; a missing one
// stops with a FileError that names where a bundled one was looked for, or
// which option named it, and what to pass ("can't find the feature chart
// OLDFEAT.TXT (looked in A, B); name one with --features FILE"). A disk error
// is asked about through the person, as the desktop program asks. Also throws
// FileError when a table is unreadable or cut short, and when the diacritic
// table was made for another number of features, saying which table that was
// and why it was read. Every value field of either file that stores nothing
// (read as no value, as specified) is a warning, worded as the check words it.
LoadedTables LoadTables(const ChosenTables& chosen, Person& person, const TableOptionNames& names = {});

enum class TableRole { Features, Diacritics };

// One chosen table looked up and opened as LoadTables opens it, for a reader
// of its own (the check); throws the same errors.
InputFile OpenTable(const ChosenTable& table, TableRole role, Person& person, const TableOptionNames& names = {});

} // namespace tarnwick
