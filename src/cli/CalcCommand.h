// CalcCommand: "tarnwick calc" — the class report and the similarity table of
// each inventory, and the exports asked for, several inventories at once.
#pragma once

#include "Console.h"
#include "CorpusOutputs.h"
#include "InventoryJob.h"
#include "TableOptions.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tarnwick::cli {

struct CalcOptions : TableOptions {
    JobSettings job;      // what every inventory is computed and written with
    CorpusOptions corpus; // what is recorded of the whole run
    unsigned jobs = 0;    // inventories computed at once; 0: one per core
    unsigned threads = 0; // threads each inventory may use; 0: the cores the inventories at once leave
    bool quiet = false;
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
