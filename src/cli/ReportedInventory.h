// ReportedInventory: an inventory named on the command line, read into tables
// with its problems reported on the console the way every command reports
// them.
#pragma once

#include "Console.h"
#include "FileError.h"
#include "Person.h"
#include "Tables.h"

#include <string>

namespace tarnwick::cli {

struct InventoryProblems {
    int skipped = 0;  // symbols that can't be used, reported through the person and left out
    int warnings = 0; // phones listed twice or alike in features to an earlier one
};

// Reads the inventory at `path` (as the command line names it) into tables,
// whose InventoryDir it sets to the path's folder. Unusable symbols go to the
// person ("FILE:LINE: symbol 'X' can't be used: REASON"), repeated phones to
// the console as "PATH:LINE: warning: ..." lines. Throws FileError when the
// file can't be read.
InventoryProblems ReadReportedInventory(Tables& tables, const std::string& path, Console& console, Person& person);

// "none of its 3 symbols can be used as a phone"
std::string NoneUsable(int symbols);

// The error as a person reads it, naming the inventory as the command line
// did (`path`) where the error names it by its bare file name.
std::string Described(const FileError& error, const std::string& path);

} // namespace tarnwick::cli
