// CheckCommand: "tarnwick check" — the chart, the diacritic table and
// inventories checked without computing anything.
#pragma once

#include "Console.h"
#include "TableOptions.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tarnwick::cli {

struct CheckOptions : TableOptions {
    bool quiet = false;   // problems only: no notes, no count
    bool verbose = false; // also the notes about the bundled chart and table, after the rest
    std::vector<std::string> inventories;
};

CLI::App* AddCheckCommand(CLI::App& app, CheckOptions& options);

// Prints one "FILE:LINE:COLUMN: message" line per finding on stdout; notes
// about a chart or table not named on the command line only with verbose, and
// then last. Returns
// the status of ExitCode::InputProblems when there is a problem (notes don't
// count), of ExitCode::FileError when an inventory can't be read; throws
// FileError when the chart or the table can't be read at all.
int RunCheck(const CheckOptions& options, Console& console);

} // namespace tarnwick::cli
