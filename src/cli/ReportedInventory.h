// ReportedInventory: an inventory named on the command line, read against the
// tables with its problems reported on the console the way every command
// reports them.
#pragma once

#include "Console.h"
#include "api/Chart.h"
#include "api/Compute.h"
#include "base/FileError.h"

#include <string>

namespace tarnwick::cli {

// Reads the inventory at `path` (as the command line names it). Unusable
// symbols go to the console as "PATH:LINE: symbol 'X' can't be used: REASON",
// repeated phones as "PATH:LINE: warning: ..." lines. Throws FileError when
// the file can't be read.
InventoryReading ReadReportedInventory(const Chart& chart, const std::string& path, Console& console);

// "2 unusable symbols", "1 warning" or both, joined by "and": what --strict
// refuses in the reading; empty when there is nothing.
std::string StrictCounts(const InventoryReading& reading);

// The error as a person reads it, naming the inventory as the command line
// did (`path`) where the error names it by its bare file name.
std::string Described(const FileError& error, const std::string& path);

} // namespace tarnwick::cli
