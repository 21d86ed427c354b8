// InventoryJob: one inventory of a calc command, read into its own copy of the
// tables, computed and written.
#pragma once

#include "Console.h"
#include "ProgressBoard.h"
#include "Tables.h"
#include "calc/RunCalculation.h"

#include <atomic>
#include <string>
#include <vector>

namespace tarnwick::cli {

struct JobSettings {
    std::string outputDir;   // empty: beside the inventory
    bool strict = false;     // an unusable symbol fails the inventory
    bool matrix = false;     // also write NAME.csv
    bool heatmap = false;    // also write NAME.svg
    bool cluster = false;    // the heat map in average-linkage order rather than inventory order
    bool classesTsv = false; // also write NAME.classes.tsv
    const std::atomic<bool>* cancel = nullptr;
    std::size_t maxClasses = RunOptions{}.maxClasses; // the search stops with an error past this
};

struct JobOutcome {
    int exitCode = 0;                 // an ExitCode
    std::vector<std::string> written; // the files written, in order
    std::string summary;              // "x.inv: 24 phones, 1234 classes"; empty when it failed
};

// Runs the inventory at `path` (as the command line names it) against the
// loaded chart and table. Problems go to the console as they happen: unusable
// symbols as "FILE:LINE: ..." lines, a failure as "tarnwick: ..."; nothing is
// thrown. job: the inventory's place on the command line, for the board.
JobOutcome RunInventory(const Tables& tables, const std::string& path, std::size_t job, const JobSettings& settings,
                        Console& console, ProgressBoard& board);

} // namespace tarnwick::cli
