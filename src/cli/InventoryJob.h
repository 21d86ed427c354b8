// InventoryJob: one inventory of a calc command, read into its own copy of the
// tables, computed and written.
#pragma once

#include "Console.h"
#include "CorpusOutputs.h"
#include "ExitCodes.h"
#include "ProgressBoard.h"
#include "api/Chart.h"
#include "calc/RunCalculation.h"
#include "exports/Exports.h"

#include <array>
#include <string>
#include <vector>

namespace tarnwick::cli {

// What every inventory of a calc command is computed and written with.
struct JobSettings {
    RunOptions run;                              // the output folder, the class limit, the stop flag
    bool strict = false;                         // an unusable symbol or a warning fails the inventory
    std::array<bool, kExports.size()> exports{}; // which rows of kExports are also written
    bool cluster = false;                        // pictures in average-linkage order rather than inventory order
    bool similarPhones = false;                  // each phone's most similar phones, for stdout
    CorpusOutputs* corpus = nullptr;             // told how each inventory ended, when the run is recorded
};

struct JobOutcome {
    ExitCode exitCode = ExitCode::Success;
    std::vector<std::string> written;       // the files written, in order
    std::string summary;                    // "x.inv: 24 phones, 1234 classes"; empty when it failed
    std::vector<std::string> similarPhones; // a heading, then "  b: p 0.25, m 0.25" per phone, when asked for

    // An inventory that failed: nothing written, nothing to say.
    static JobOutcome Failed(ExitCode code) {
        JobOutcome outcome;
        outcome.exitCode = code;
        return outcome;
    }
};

// Runs the inventory at `path` (as the command line names it) against the
// loaded chart and table. Problems go to the console as they happen: unusable
// symbols as "FILE:LINE: ..." lines, phones listed twice or alike in features
// as "FILE:LINE: warning: ..." lines, a failure as "tarnwick: ..."; nothing is
// thrown. job: the inventory's place on the command line, for the board.
JobOutcome RunInventory(const Chart& chart, const std::string& path, std::size_t job, const JobSettings& settings,
                        Console& console, ProgressBoard& board);

} // namespace tarnwick::cli
