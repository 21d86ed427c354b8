// CalcCommand: "tarnwick calc" — the class report and the similarity table of
// each inventory, several inventories at once.
#pragma once

#include "Console.h"
#include "TableOptions.h"
#include "calc/RunCalculation.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace tarnwick::cli {

struct CalcOptions : TableOptions {
    std::string outputDir; // empty: beside each inventory
    unsigned jobs = 0;     // 0: one per core
    bool matrix = false;
    bool heatmap = false;
    bool cluster = false;
    bool classesTsv = false;
    bool quiet = false;
    bool strict = false;
    std::size_t maxClasses = RunOptions{}.maxClasses;
    std::vector<std::string> inventories;
};

// Adds the subcommand to app; parsing fills options.
CLI::App* AddCalcCommand(CLI::App& app, CalcOptions& options);

// Loads the chart and the table once, then computes the inventories on
// options.jobs threads. Prints each inventory's output paths on stdout in
// command-line order. Returns an exit status; throws FileError when the chart
// or the table can't be read.
// When Ctrl-C or a TERM signal stopped it, returns SignalExitStatus(signal).
int RunCalc(const CalcOptions& options, Console& console);

// The signal that stopped the last RunCalc; 0 when none did.
int InterruptingSignal();

} // namespace tarnwick::cli
